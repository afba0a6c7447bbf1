#pragma once
// Draws one frame of the engine's render and interface models with an SDL renderer: the
// world through the main camera into the viewport (cleared to the camera's background),
// then the canvases. The bars around a letterboxed viewport are black.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/desktop/draw_batch.h"
#include "engine/desktop/ui_painter.h"
#include "engine/desktop/viewport.h"
#include "engine/desktop/world_painter.h"

namespace eng {

class Camera;
class TextRenderer;

struct FrameDrawStats {
  WorldDrawStats world;
  UiDrawStats ui;
  DrawCounters draw;
  bool camera = false;  // a camera was found and the world drawn
};

class Renderer2D {
 public:
  Renderer2D(SDL_Renderer* renderer, std::string fontPath = {});
  ~Renderer2D();
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  // Draws into `viewport` (output pixels of the window). The engine's Screen should have the
  // viewport's size, as the cameras and canvases lay themselves out by it.
  void DrawFrame(const Viewport& viewport);

  const FrameDrawStats& lastFrame() const { return stats_; }
  TextRenderer& text() { return *text_; }
  WorldPainter& world() { return world_; }
  UiPainter& ui() { return ui_; }

  // The camera the world is drawn through: the main camera, else the first enabled one.
  static Camera* ViewCamera();

 private:
  SDL_Renderer* renderer_;
  std::unique_ptr<TextRenderer> text_;
  DrawBatch batch_;
  WorldPainter world_;
  UiPainter ui_;
  FrameDrawStats stats_;
  bool warnedScreen_ = false;
};

}  // namespace eng
