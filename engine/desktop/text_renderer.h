#pragma once
// Text through SDL_ttf: one font file at any pixel size, rendered white and tinted when
// drawn. Rendered strings are kept as textures while they are in use, so a steady HUD costs
// no font work per frame.
#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace eng {

inline constexpr const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// $SIEGELINE_FONT when set, else DejaVu Sans from the system fonts.
std::string DefaultFontPath();

enum class TextAlign { Left, Center, Right };

class TextRenderer {
 public:
  static constexpr int kBold = 1;
  static constexpr int kItalic = 2;
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;

  // An empty path means DefaultFontPath().
  TextRenderer(SDL_Renderer* renderer, std::string fontPath = {});
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False when the font file could not be opened (logged once); texts are then skipped.
  bool available();

  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // A white texture of the text; lines break at '\n' and, with a wrap width, at that many
  // pixels. Empty (null texture) for an empty text or when it cannot be made.
  Rendered Get(std::string_view text, int pixelSize, int style = 0, int wrapWidth = 0, TextAlign align = TextAlign::Left);

  // Forgets textures unused for a while; call once per frame.
  void EndFrame();
  size_t cachedCount() const { return cache_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    unsigned lastUsed = 0;
  };
  TTF_Font* Font(int pixelSize, int style);
  void Drop(Entry& e);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  bool ttfStarted_ = false;
  bool failed_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> cache_;
  std::string key_;  // reused lookup key
  std::string text_;  // reused zero-terminated copy of the text
  unsigned frame_ = 0;
};

}  // namespace eng
