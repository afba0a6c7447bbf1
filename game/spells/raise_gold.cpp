/*
 * Places a mine on cast, hides its rocks and pile at zero scale, then brings them back from the
 * saved scales. OnCast saves before it zeroes, LateUpdate scales by elapsed time, and SettleMine
 * writes the final state. That last step is reached from LateUpdate when the animation ends, or
 * from OnDestroy when it was cut short, and settled_ keeps it from running twice.
 */
#include "game/spells/raise_gold.h"

#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "game/core/game_controller.h"
#include "game/core/mine.h"
#include "game/core/team.h"

namespace game {

void RaiseGold::ReadFields(eng::FieldReader& r) {
  Spell::ReadFields(r);
  r.Read("minDistanceFromBase", minDistanceFromBase);
  r.Read("maxDistanceFromBase", maxDistanceFromBase);
  r.Read("animationLength", animationLength);
  r.Read("shakeFrequency", shakeFrequency);
  r.Read("shakeAmplitude", shakeAmplitude);
}

eng::Vector3 RaiseGold::PickSpot() const {
  const Team* t = Side();
  const float e = t ? t->HomeX() : 0;
  const auto dir = static_cast<float>(t ? t->direction : 1);
  // The direction's sign turns the band toward the field: with distances 3 and 15, home -20 and
  // direction 1 give -17 to -5, while home 20 and direction -1 give 17 to 5, the first bound then
  // being the larger.
  const float x = eng::Random::Range(e + minDistanceFromBase * dir, e + maxDistanceFromBase * dir);
  const float y = eng::Random::Range(GameController::BATTLEFIELD_TOP, GameController::BATTLEFIELD_BOTTOM);
  return {x, y, 0};
}

void RaiseGold::OnCast() {
  GameController* gc = GameController::instance;
  eng::GameObject* go = gc ? gc->InitMine(PickSpot(), Side()) : nullptr;
  Mine* m = go ? go->GetComponent<Mine>() : nullptr;
  mine = m;
  if (!m) return;  // the controller has said why
  if (m->rocksSprite) {
    // One number stands for all three axes, so the rocks come back uniformly scaled by their x.
    rocksScale = m->rocksSprite->transform()->localScale().x;
    m->rocksSprite->transform()->set_localScale({0, 0, 0});
  }
  if (m->goldToScale) {
    eng::Transform* pile = m->goldToScale->transform();
    pileScale_ = pile->localScale();
    pilePosition_ = pile->localPosition();
    pile->set_localScale({0, 0, 0});
  }
}

void RaiseGold::LateUpdate() {
  Mine* m = mine.get();
  // Without a mine nothing animates, and the spell stays until the base Update expires it.
  if (!WasCast() || settled_ || !m) return;
  if (m->rocksSprite) {
    const float s = rocksScale * eng::Mathf::Clamp01(elapsed / 0.1f);
    m->rocksSprite->transform()->set_localScale({s, s, s});
  }
  if (m->goldToScale) {
    // A length of zero counts as fully grown, which avoids dividing by zero. At 0.5 s of 2 s,
    // grown is 0.25 and the shake reaches at most 0.08 * 0.75 = 0.06.
    const float grown = animationLength > 0 ? eng::Mathf::Clamp01(elapsed / animationLength) : 1;
    eng::Transform* pile = m->goldToScale->transform();
    pile->set_localScale(pileScale_ * grown);
    // Side to side, dying down as the pile comes up.
    const float shake = std::sin(elapsed * shakeFrequency) * shakeAmplitude * (1 - grown);
    pile->set_localPosition(pilePosition_ + eng::Vector3{-shake, 0, 0});
  }
  if (elapsed > animationLength) {
    SettleMine();
    eng::Destroy(gameObject());
  }
  elapsed += eng::Time::deltaTime();
}

void RaiseGold::SettleMine() {
  settled_ = true;
  Mine* m = mine.get();
  if (!m) return;
  if (m->rocksSprite) m->rocksSprite->transform()->set_localScale({rocksScale, rocksScale, rocksScale});
  if (m->goldToScale) {
    // The mine measures its pile against the scale it found at its start, which may have been
    // the raise's zero.
    m->initialGoldScale = pileScale_.x;
    // Gold may have been dug during the raise: 900 left of 1000 gives 0.9 of the pile's width and
    // height, with z untouched.
    const float left = m->initialGold > 0 ? static_cast<float>(m->gold) / static_cast<float>(m->initialGold) : 1.f;
    eng::Transform* pile = m->goldToScale->transform();
    pile->set_localScale({pileScale_.x * left, pileScale_.y * left, pileScale_.z});
    pile->set_localPosition(pilePosition_);
  }
}

void RaiseGold::OnDestroy() {
  // Cut short (the spell's time ran out first, or the scene ends): the mine stays as a
  // finished one rather than half raised.
  if (WasCast() && !settled_) SettleMine();
  Spell::OnDestroy();
}

}  // namespace game
