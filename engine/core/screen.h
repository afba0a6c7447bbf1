#pragma once
// Size of the screen (window) in pixels. Screen coordinates have their origin at the
// bottom-left corner, y up. Headless runs keep the default 1280x720 unless told otherwise.
namespace eng {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int width() { return width_; }
  static int height() { return height_; }
  // Sizes below one pixel are raised to one.
  static void SetResolution(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
  }
  static void set_width(int w) { SetResolution(w, height_); }
  static void set_height(int h) { SetResolution(width_, h); }
  static void Reset() { SetResolution(kDefaultWidth, kDefaultHeight); }

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
};

}  // namespace eng
