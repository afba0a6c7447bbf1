/*
 * Shows a number that flies, slows and fades. Show finds the component on an effect object and
 * hands the request to init, which sets text, colour, speed, size and clock afresh; Update then
 * moves the number and fades it in the last fifth of its lifetime.
 */
#include "game/spells/health_tick.h"

#include <algorithm>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"

namespace game {

void HealthTick::ReadFields(eng::FieldReader& r) {
  r.ReadRef("text", text);
  r.ReadRefs("shadowTexts", shadowTexts);
  r.Read("healingColor", healingColor);
  r.Read("initialUpSpeed", initialUpSpeed);
  r.ReadInRange("lifeTime", lifeTime, 0.f, 60.f);
  r.ReadInRange("bigHitGrowth", bigHitGrowth, 0.f, 10.f);
}

eng::Color HealthTick::ColorOf(DisplayType kind) const {
  switch (kind) {
    case DisplayType::NORMAL: return {1, 0, 0, 1};
    case DisplayType::FIRE: return {1, 0.647f, 0, 1};
    case DisplayType::POISON: return {0, 1, 0, 1};
    case DisplayType::CRIT: return {1, 0.92f, 0.016f, 1};
    case DisplayType::HEALING: return healingColor;
  }
  // Reached only by a value outside the enum, which is shown in the red of a normal blow.
  return {1, 0, 0, 1};
}

void HealthTick::init(int direction, eng::Vector3 position, const std::string& value, DisplayType kind,
                      float sizeFraction) {
  const float r1 = eng::Random::value(), r2 = eng::Random::value();
  // The 0.8 scales both axes. With initialUpSpeed 6 and direction 1, the sideways speed is 0 to
  // 1.2 and the upward speed 4.8 to 5.6, so numbers shown together spread out.
  velocity = eng::Vector3{r1 * 1.5f * static_cast<float>(direction), initialUpSpeed + r2, 0} * 0.8f;
  transform()->set_position(position - eng::Vector3{0, 0, 5});
  elapsed = 0;
  displayType = kind;
  const std::string shown = kind == DisplayType::HEALING ? "+" + value : value;
  if (text) {
    text->set_text(shown);
    text->set_color(ColorOf(kind));
  }
  for (auto& s : shadowTexts) {
    if (!s) continue;
    s->set_text(shown);
    eng::Color c = s->color();
    c.a = 1;  // a reused number starts opaque again
    s->set_color(c);
  }
  // A fraction of 0.5 with bigHitGrowth 0.5 gives a scale of 1.25. The scale is written on each
  // use, so a reused number does not keep the size of an earlier big blow.
  const float scale = 1 + bigHitGrowth * std::clamp(sizeFraction, 0.f, 1.f);
  transform()->set_localScale({scale, scale, 1});
}

void HealthTick::Update() {
  const float dt = eng::Time::deltaTime();
  elapsed += dt;
  if (elapsed >= 0.8f * lifeTime) {
    auto fade = [dt](eng::TextMesh* t) {
      if (!t) return;
      eng::Color c = t->color(), clear = c;
      clear.a = 0;
      // Takes a share of the remaining alpha each frame, 6 % at a step of 0.02 s, so the fade is
      // quick at first and then slows. Only alpha differs between the two colours, so the hue
      // stays.
      t->set_color(eng::Color::Lerp(c, clear, 3 * dt));
    };
    fade(text.get());
    for (auto& s : shadowTexts) fade(s.get());
  }
  switch (displayType) {
    case DisplayType::NORMAL:
    case DisplayType::FIRE:
    case DisplayType::POISON:
    case DisplayType::CRIT:
      // Blow numbers are pulled down and lightly damped; heal numbers have no pull and only lose
      // speed.
      velocity += eng::Vector3{0, -6, 0} * dt;
      velocity *= 0.98f;
      break;
    case DisplayType::HEALING: velocity *= 0.95f; break;
  }
  transform()->set_position(transform()->position() + velocity * dt);
}

void HealthTick::Show(eng::GameObject* effect, const Unit::HealthTickRequest& request) {
  if (!effect) return;
  auto* tick = effect->GetComponent<HealthTick>();
  if (!tick) {
    eng::LogWarning("effect '{}' has no HealthTick to show the number {}", effect->name(), request.text);
    return;
  }
  tick->init(request.direction, request.position, request.text, request.kind, request.sizeFraction);
}

}  // namespace game
