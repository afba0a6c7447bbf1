#include "engine/desktop/world_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/world.h"
#include "engine/desktop/text_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace eng {

namespace {

// Smallest dot a particle shrinks to, in pixels, so sparks stay visible.
constexpr float kMinDotPixels = 2.f;

float AxisScale(float x, float y) { return std::sqrt(x * x + y * y); }

void DrawLine(DrawBatch& batch, const LineRenderer& line, const Affine2D& worldToPixels) {
  const int n = line.positionCount();
  if (n < 2) return;
  const Affine2D local = line.transform()->localToWorld();
  const auto& pts = line.positions();
  auto world = [&](int i) {
    Vector3 p = pts[static_cast<size_t>(i)];
    return line.useWorldSpace() ? Vector2(p) : Vector2(local.Apply(p));
  };
  const Color tint = line.material().color;
  const int segments = line.loop() ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    int j = (i + 1) % n;
    float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
    float t1 = line.loop() && j == 0 ? 1.f : static_cast<float>(j) / static_cast<float>(n - 1);
    SDL_Color c0 = ToSdlColor(Multiply(line.ColorAt(t0), tint));
    SDL_Color c1 = ToSdlColor(Multiply(line.ColorAt(t1), tint));
    // Round joints hide the gaps between segments of a bent line.
    batch.ThickLine(worldToPixels, world(i), world(j), line.WidthAt(t0), line.WidthAt(t1), c0, c1, n > 2);
  }
}

void DrawParticles(DrawBatch& batch, const ParticleSystem& ps, const Affine2D& worldToPixels) {
  const auto& particles = ps.particles();
  if (particles.empty()) return;
  const bool worldSpace = ps.main().simulationSpace == ParticleSystemSimulationSpace::World;
  const Affine2D local = ps.transform()->localToWorld();
  const Affine2D m = worldSpace ? worldToPixels : worldToPixels * local;
  const float scale = std::sqrt(std::fabs(m.determinant()));
  const Color tint = ps.color();
  for (const auto& p : particles) {
    SDL_Color c = ToSdlColor(Multiply(p.color, tint));
    if (c.a == 0) continue;
    Vector3 centre = m.Apply(p.position);
    float size = std::max(kMinDotPixels, p.size * scale);
    float h = size / 2;
    if (size <= 6) {
      batch.Triangle({centre.x - h, centre.y - h}, {centre.x + h, centre.y - h}, {centre.x + h, centre.y + h}, c);
      batch.Triangle({centre.x - h, centre.y - h}, {centre.x + h, centre.y + h}, {centre.x - h, centre.y + h}, c);
    } else {
      batch.Circle(Affine2D{}, {centre.x, centre.y}, h, c);
    }
  }
}

void DrawTextMesh(DrawBatch& batch, TextRenderer& text, const TextMesh& tm, const Affine2D& worldToPixels) {
  if (tm.text().empty()) return;
  SDL_Color c = ToSdlColor(tm.color());
  if (c.a == 0) return;
  const Affine2D m = worldToPixels * tm.transform()->localToWorld();
  // Pixel height of one line: the local y axis's length on screen.
  const int px = static_cast<int>(std::lround(tm.lineHeight() * AxisScale(m.c, m.d)));
  TextAlign align = tm.alignment() == TextAlignment::Center  ? TextAlign::Center
                    : tm.alignment() == TextAlignment::Right ? TextAlign::Right
                                                             : TextAlign::Left;
  TextRenderer::Rendered r = text.Get(tm.text(), px, 0, 0, align);
  if (!r.texture) return;
  Vector3 anchor = m.Apply({0, 0, 0});
  int a = static_cast<int>(tm.anchor());
  int column = a % 3, row = a / 3;
  float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
  float x = column == 0 ? anchor.x : (column == 1 ? anchor.x - w / 2 : anchor.x - w);
  float y = row == 0 ? anchor.y : (row == 1 ? anchor.y - h / 2 : anchor.y - h);
  batch.Texture(r.texture, SDL_FRect{std::round(x), std::round(y), w, h}, c);
}

}  // namespace

void WorldPainter::Collect(const Camera* camera) {
  items_.clear();
  uint32_t seq = 0;
  for (const auto& owned : World::Get().objects()) {
    const GameObject* go = owned.get();
    if (go->destroyed() || !go->activeInHierarchy()) continue;
    if (camera && camera->Culls(go->layer())) continue;
    bool keyed = false;
    float z = 0;
    for (const auto& c : go->components()) {
      if (!c->alive() || !c->enabled()) continue;
      const std::string* layer = nullptr;
      int order = 0;
      bool skeleton = false;
      if (auto* r = dynamic_cast<const Renderer*>(c.get())) {
        layer = &r->sortingLayerName();
        order = r->sortingOrder();
      } else if (auto* s = dynamic_cast<const SkeletonAnimation*>(c.get()); s && s->meshRendererEnabled()) {
        layer = &s->sortingLayerName();
        order = s->sortingOrder();
        skeleton = true;
      } else {
        continue;
      }
      if (!keyed) {
        z = go->transform()->position().z;
        keyed = true;
      }
      items_.push_back({SortingLayers::DrawIndexOf(*layer), order, z, seq++, skeleton, c.get()});
    }
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });
}

void WorldPainter::CollectDrawOrder(const Camera* camera, std::vector<const Component*>& out) {
  Collect(camera);
  out.clear();
  for (const Item& i : items_) out.push_back(i.component);
}

void WorldPainter::Draw(const Camera& camera, const Affine2D& worldToPixels, WorldDrawStats& stats) {
  Collect(&camera);
  for (const Item& item : items_) DrawItem(item, worldToPixels, stats);
}

void WorldPainter::DrawItem(const Item& item, const Affine2D& worldToPixels, WorldDrawStats& stats) {
  const Component* c = item.component;
  if (item.skeleton) {
    auto* s = static_cast<const SkeletonAnimation*>(c);
    const Skeleton* skeleton = s->skeleton();
    if (!skeleton) return;
    DrawSkeleton(batch_, *skeleton, worldToPixels * s->transform()->localToWorld(), Color::white());
    ++stats.skeletons;
    return;
  }
  if (auto* sr = dynamic_cast<const SpriteRenderer*>(c)) {
    if (!sr->sprite()) return;
    Affine2D m = worldToPixels * sr->transform()->localToWorld();
    // Flipping mirrors the picture about its pivot.
    Affine2D flip;
    flip.a = sr->flipX() ? -1.f : 1.f;
    flip.d = sr->flipY() ? -1.f : 1.f;
    DrawSprite(batch_, *sr->sprite(), m * flip, sr->drawColor(), scratch_);
    ++stats.sprites;
  } else if (auto* line = dynamic_cast<const LineRenderer*>(c)) {
    DrawLine(batch_, *line, worldToPixels);
    ++stats.lines;
  } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c)) {
    DrawParticles(batch_, *ps, worldToPixels);
    stats.particles += ps->particleCount();
  } else if (auto* tm = dynamic_cast<const TextMesh*>(c)) {
    DrawTextMesh(batch_, text_, *tm, worldToPixels);
    ++stats.texts;
  }
}

}  // namespace eng
