/*
 * Renders strings to white textures and hands them out from a cache keyed by text, size, style,
 * wrap width and alignment. Get looks in the cache first and turns to Font on a miss; Font starts
 * SDL_ttf and opens font handles when first needed. EndFrame advances the frame counter that Get
 * stamps on entries, and drops old ones by that stamp. Textures stay owned by the cache, so a
 * caller must not keep one past EndFrame.
 */
#include "engine/desktop/text_renderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"

namespace eng {

namespace {
// The check runs every 60th frame, so a texture really goes 181 to 240 frames after its last use.
constexpr unsigned kKeepFrames = 180;      // a texture unused this long goes
constexpr size_t kMaxEntries = 1024;       // past this the least recently used half goes
}  // namespace

// A variable that is set but empty counts as not set.
std::string DefaultFontPath() {
  const char* env = std::getenv("SIEGELINE_FONT");
  return env && *env ? std::string(env) : std::string(kDejaVuSansPath);
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(fontPath.empty() ? DefaultFontPath() : std::move(fontPath)) {}

// Fonts must be closed before TTF_Quit. The textures belong to the renderer, so this object has to
// be destroyed while the renderer still exists.
TextRenderer::~TextRenderer() {
  for (auto& [key, e] : cache_) Drop(e);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

// Probes by opening the font at 16 pixels; that handle stays in fonts_ for later use.
bool TextRenderer::available() { return Font(16, 0) != nullptr; }

void TextRenderer::Drop(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  e.texture = nullptr;
}

// Keeps one handle per size and style pair, since the style is set on the handle itself; the
// handles live until the destructor. The first failure at any size sets failed_, which stops
// further attempts and repeated log lines. Texts already in the cache are still served, because
// Get looks there before it asks for a font.
TTF_Font* TextRenderer::Font(int pixelSize, int style) {
  if (failed_) return nullptr;
  auto key = std::make_pair(pixelSize, style);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      LogError("desktop: the font library did not start ({}); texts are not drawn", TTF_GetError());
      failed_ = true;
      return nullptr;
    }
    ttfStarted_ = true;
  }
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (!f) {
    LogError("desktop: cannot open the font '{}' ({}); texts are not drawn", fontPath_, TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  int s = TTF_STYLE_NORMAL;
  if (style & kBold) s |= TTF_STYLE_BOLD;
  if (style & kItalic) s |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(f, s);
  fonts_[key] = f;
  return f;
}

TextRenderer::Rendered TextRenderer::Get(std::string_view text, int pixelSize, int style, int wrapWidth,
                                         TextAlign align) {
  if (text.empty() || pixelSize < kMinPixelSize) return {};
  // Clamped before the key is built, so requests for 300 and 400 pixels share the entry for 256.
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  wrapWidth = std::max(0, wrapWidth);
  // Bold "Hi" at 20 pixels, unwrapped and left aligned, gives "Hi", the separator character, then
  // "20/1/0/0". Whatever changes the picture has to be in this key, or one text would be shown
  // with another's look.
  key_.clear();
  key_.append(text);
  key_.push_back('\x1f');
  key_.append(std::to_string(pixelSize));
  key_.push_back('/');
  key_.append(std::to_string(style));
  key_.push_back('/');
  key_.append(std::to_string(wrapWidth));
  key_.push_back('/');
  key_.push_back(static_cast<char>('0' + static_cast<int>(align)));
  if (auto it = cache_.find(key_); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return {it->second.texture, it->second.width, it->second.height};
  }
  TTF_Font* font = Font(pixelSize, style);
  if (!font) return {};
  // The alignment is state of the shared handle, so it is set again before each rendering.
  TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
  // A string_view need not end in a zero, which the C call relies on.
  text_.assign(text);
  const SDL_Color white{255, 255, 255, 255};
  Entry e;
  e.lastUsed = frame_;
  // A wrap width of 0 breaks lines at newlines alone.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, static_cast<Uint32>(wrapWidth));
  if (surface) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.width = surface->w;
    e.height = surface->h;
    SDL_FreeSurface(surface);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  }
  if (!e.texture) {
    // Remembered as empty, so a text that cannot be drawn is not retried every frame.
    LogWarning("desktop: cannot draw the text \"{}\": {}", text_, SDL_GetError());
  }
  cache_.emplace(key_, e);
  return {e.texture, e.width, e.height};
}

void TextRenderer::EndFrame() {
  ++frame_;
  if (frame_ % 60 == 0) {
    for (auto it = cache_.begin(); it != cache_.end();) {
      // Unsigned subtraction keeps the age right even after the frame counter wraps around.
      if (frame_ - it->second.lastUsed > kKeepFrames) {
        Drop(it->second);
        it = cache_.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (cache_.size() > kMaxEntries) {
    std::vector<unsigned> ages;
    ages.reserve(cache_.size());
    for (auto& [k, e] : cache_) ages.push_back(e.lastUsed);
    // Puts the median stamp in the middle without a full sort.
    std::nth_element(ages.begin(), ages.begin() + static_cast<std::ptrdiff_t>(ages.size() / 2), ages.end());
    unsigned cut = ages[ages.size() / 2];
    for (auto it = cache_.begin(); it != cache_.end();) {
      // Strictly older than the median goes. Entries stamped in the latest frame hold the highest
      // value and stay, so the cache can remain above the limit while that many texts are in use.
      if (it->second.lastUsed < cut) {
        Drop(it->second);
        it = cache_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace eng
