/*
 * Turns the attack cycle into healing: Attack starts the swing with its glow and sound, and Hit
 * heals the AI's target. Hit and OnFrame work through the AI object that Init creates anew for
 * each life. Kill hides the skeleton, which Init has to undo.
 */
#include "game/units/ruruz.h"

#include <algorithm>

#include "engine/anim/track_entry.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "game/ai/healer_ai.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"

namespace game {

namespace {
float Now() { return eng::Time::time(); }
}  // namespace

void Ruruz::ReadFields(eng::FieldReader& r) {
  Unit::ReadFields(r);
  r.Read("healAmount", healAmount);
  r.Read("healCooldown", healCooldown);
  r.Read("healingAnimation", healingAnimation);
}

void Ruruz::Init(Team* t) {
  Unit::Init(t);
  // A healer that died vanished; the pool hands it out visible again.
  if (skeletonRenderer) skeletonRenderer->set_enabled(true);
  ai.reset(new HealerAi(this));
  spawnTime = Now();
}

// ---- healing --------------------------------------------------------------------------------

bool Ruruz::IsCastingHeal() {
  // With no healing animation set, only the attack animations count as a swing.
  if (healingAnimation.empty()) return false;
  eng::TrackEntry* e = CurrentEntry(0);
  return e && e->animation().name() == healingAnimation && e->animationTime() < 0.9f * e->animationEnd();
}

bool Ruruz::IsAttacking(bool /*early*/) {
  // An attack animation counts for 80 percent of its length, the healing one for 90; an animation
  // that is both gets the longer limit.
  if (eng::TrackEntry* e = CurrentEntry(0);
      e && IsOneOf(attackAnimations, e->animation().name()) && e->animationTime() < 0.8f * e->animationEnd())
    return true;
  return IsCastingHeal();
}

// The fraction is cut off: a healAmount of 25 gives 37 under player control, not 37.5.
int Ruruz::HealAmountNow() const {
  const float amount = IsUserControlled() ? healAmount * USER_CONTROLLED_HEAL_MULTIPLIER : healAmount;
  return static_cast<int>(amount);
}

void Ruruz::Hit() {
  Unit* patient = ai ? ai->target.get() : nullptr;
  if (!patient) return;
  // The patient may have died or changed sides since the swing began.
  const Team* side = GetTeam();
  if (patient->IsDead() || !side || !side->IsMember(patient)) return;
  patient->Heal(HealAmountNow(), true);
}

void Ruruz::Attack() {
  // Tested before Unit::Attack starts the swing; afterwards IsAttacking would see the new swing
  // and suppress its own glow.
  if (CanAttack() && !IsAttacking(false) && Now() - spawnTime > QUIET_TIME_AFTER_SPAWN) {
    const eng::Vector3 at = transform()->position();
    SoundManager::PlayRandomSound(strikeSound, at, 0.4f, false, 128, SoundManager::MixerGroup::DEFAULT);
    if (eng::GameObject* fx = GamePool::TryGetEffect("RuruzHeal")) {
      // A negative facing mirrors the effect, the x scale then being -3.
      fx->transform()->set_localScale(eng::Vector3{directionFacing, 1, 1} * 3);
      fx->transform()->set_position(at + eng::Vector3{directionFacing * 1.15f, 2, 0});
      GameController::SetRenderLayer(fx, gameObject());
    }
  }
  // Called in any case; the conditions above concern only glow and sound.
  Unit::Attack();
}

// ---- every frame ----------------------------------------------------------------------------

void Ruruz::OnFrame() {
  // The player moves the healer and presses attack; the AI still picks the patient.
  if (IsUserControlled() && ai) ai->ChooseTarget();
  Unit::OnFrame();
}

void Ruruz::Kill(bool headshot, int direction, bool bySpear) {
  if (eng::GameObject* fx = GamePool::TryGetEffect("RuruzDeath")) {
    fx->transform()->set_position(transform()->position());
    GameController::SetRenderLayer(fx, gameObject());
  }
  if (skeletonRenderer) skeletonRenderer->set_enabled(false);
  Unit::Kill(headshot, direction, bySpear);
}

}  // namespace game
