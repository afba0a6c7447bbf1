/*
 * A mining order enters through MineGold, which remembers the mine and starts a swing; OnMineEvent
 * then moves gold from the nearest mine into goldInBag, and the physics step pays the bag in near
 * the side's wall. Capacity and swing speed rest on bagSize and miningRate, which Init restores
 * and upgrades for each life and ApplyTypeOverrides may scale afterwards. The gold rush is never
 * stored in them: it is worked out at each use, so its effect ends with the spell.
 */
#include "game/units/miner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ai/miner_ai.h"
#include "game/core/achievement_services.h"
#include "game/core/battle_events.h"
#include "game/core/campaign_progress.h"
#include "game/core/data_limits.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/mine.h"
#include "game/core/sound_manager.h"
#include "game/core/store_services.h"
#include "game/core/team.h"
#include "game/core/unit_overrides.h"
#include "game/units/skin_attachment.h"
#include "game/units/spell_boosts.h"

namespace game {

namespace {
float Now() { return eng::Time::time(); }

// A pooled effect on the battlefield layer, when its template is registered.
void SpawnBattlefieldEffect(const std::string& name, eng::Vector3 at) {
  if (GamePool::GetEffectPrefab(name)) GameController::SpawnEffect(name, at, "Stage");
}

float WallX(const Team* t) { return t && t->wall ? t->wall->transform()->position().x : 0.f; }
}  // namespace

void Miner::ReadFields(eng::FieldReader& r) {
  Unit::ReadFields(r);
  // The two gold amounts are read against the limits 0 and kMaxGoldAmount, as they feed integer
  // sums; the float factors below have no limits here.
  r.ReadInRange("amountMinedPerHit", amountMinedPerHit, 0, kMaxGoldAmount);
  r.ReadInRange("bagSize", bagSize, 0, kMaxGoldAmount);
  r.Read("userControlledMiningMultiplier", userControlledMiningMultiplier);
  r.Read("minerBagUpgradePercentagePerLevel", minerBagUpgradePercentagePerLevel);
  r.Read("minerMiningRateUpgradePercentagePerLevel", minerMiningRateUpgradePercentagePerLevel);
  r.ReadRef("hustleParticleEffect", hustleParticleEffect);
  r.Read("miningRate", miningRate);
  r.Read("mineAnimations", mineAnimations);
  r.ReadRef("goldCollectedBar", goldCollectedBar);
  r.ReadRef("goldBar", goldBar);
}

// ---- life cycle -----------------------------------------------------------------------------

void Miner::Init(Team* t) {
  // The first Init saves the template's values and each later one puts them back, so the upgrades
  // below start from the base and do not pile up over the lives of a pooled miner.
  if (!initialised) {
    baseBagSize = bagSize;
    baseMiningRate = miningRate;
  } else {
    bagSize = baseBagSize;
    miningRate = baseMiningRate;
  }
  // The previous life's AI gives its spot back before a fresh AI replaces it.
  if (auto* previous = dynamic_cast<MinerAi*>(ai.get()); previous && previous->assignedMine)
    previous->assignedMine->RelinquishSpotForMiner(this);

  Unit::Init(t);
  // A new AI object also means that no mine assignment is carried over from the previous life.
  ai.reset(new MinerAi(this));

  // Level modifiers of other sides come through the spawn (ApplyTypeOverrides), once.
  if (IsFriendlyTeam(t)) {
    const auto bagLevel = static_cast<float>(CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::MINER_BAG));
    const auto pickLevel = static_cast<float>(CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::MINER_PICKAXE));
    // Each level adds the same share of the base bag: 100 with 0.3 per level is 0.3 * 100 * 2 +
    // 100 = 160 at level 2. A fraction is rounded down, since gold is counted in whole units.
    bagSize = static_cast<int>(std::floor(minerBagUpgradePercentagePerLevel * static_cast<float>(bagSize) * bagLevel +
                                          static_cast<float>(bagSize)));
    // Linear as well, but the fraction stays: a rate of 1 with 0.3 per level becomes 1.6 at level
    // 2.
    miningRate = miningRate + miningRate * minerMiningRateUpgradePercentagePerLevel * pickLevel;
  }

  if (eng::GameObject* bar = goldCollectedBar.get()) {
    // The canvas may sit on an inactive child, hence the true; the meter itself stays hidden until
    // OnPhysicsStep finds the miner selected.
    if (auto* canvas = bar->GetComponentInChildren<eng::Canvas>(true)) canvas->set_worldCamera(eng::Camera::main());
    bar->SetActive(false);
  }
  // Gold still carried when the last life ended is dropped here and paid to nobody.
  goldInBag = 0;
}

// Scales the present values, so a second call would compound with the first until Init restores
// the base. A bag of 25 with a multiplier of 1.5 becomes 37, and with 0.01 it becomes 1.
void Miner::SetMiningOverrides(float bagMultiplier, float rateMultiplier) {
  // Truncated to whole numbers (1.5 on a rate of 1 stays 1), but never to an empty bag or a
  // standing pick.
  if (bagMultiplier != 0) bagSize = std::max(1, static_cast<int>(static_cast<float>(bagSize) * bagMultiplier));
  if (rateMultiplier != 0) miningRate = std::max(1.f, std::trunc(miningRate * rateMultiplier));
}

// Has to follow Init: applied earlier, the factors would be lost on a pooled miner, whose base
// values are restored, and saved as the base on a new one. The test for 1 matters for a rate of
// 1.6, which would otherwise drop to 1.
void Miner::ApplyTypeOverrides(const UnitOverrides& o) {
  // A factor of 1 is a record that says nothing about mining: it must not truncate a rate that
  // an upgrade made fractional.
  SetMiningOverrides(o.minerBagSizeMultiplier == 1 ? 0 : o.minerBagSizeMultiplier,
                     o.minerMiningRateMultiplier == 1 ? 0 : o.minerMiningRateMultiplier);
}

void Miner::Kill(bool headshot, int direction, bool bySpear) {
  Unit::Kill(headshot, direction, bySpear);
  // OnPhysicsStep returns early for a dead miner and no longer updates these two, so they would
  // stay visible over the body if they were not switched off here.
  if (goldCollectedBar) goldCollectedBar->SetActive(false);
  if (hustleParticleEffect) hustleParticleEffect->SetActive(false);
}

// ---- mining ---------------------------------------------------------------------------------

bool Miner::TeamHasGoldRush() const {
  // A true result also proves that GetTeam is not null, which BagCapacity and MineGold rely on
  // when they fetch the spell.
  const Team* t = GetTeam();
  return t && t->HasSpell(ItemType::MINER_GOLD_RUSH);
}

// The increase is a fraction added on top of the bag: with 0.5, a bag of 160 holds 240. When the
// spell ends, the capacity can drop below what is already in the bag.
int Miner::BagCapacity() const {
  if (!TeamHasGoldRush()) return bagSize;
  const float increase = GoldRushBoostOf(GetTeam()->GetSpell(ItemType::MINER_GOLD_RUSH)).miningBagCapacityIncrease;
  const auto size = static_cast<float>(bagSize);
  return static_cast<int>(std::floor(size * increase + size));
}

bool Miner::CanMine(Mine* mine) {
  if (!mine) return false;
  // Measured from the drawn skeleton when there is one. The distance is not only horizontal, so a
  // difference in height uses up part of the 1.5 reach.
  const eng::Vector3 at = skeletonRenderer ? skeletonRenderer->transform()->position() : transform()->position();
  return eng::Vector3::Distance(mine->transform()->position(), at) <= 1.5f;
}

// Only the first 90 percent of the animation counts as mining. In the tail the miner already
// counts as free, so CanRun lets it walk off.
bool Miner::IsMining() {
  if (!GetSkeleton()) return false;
  eng::TrackEntry* e = CurrentEntry(0);
  return e && IsOneOf(mineAnimations, e->animation().name()) &&
         e->animationTime() < 0.9f * e->animationEnd();
}

void Miner::MineGold(Mine* mine) {
  if (!mine) return;
  // Stored before the checks below, so the order is remembered even when the bag is full and no
  // swing starts.
  targetMine = mine;
  // The AI turns the miner towards the mine; under player control the facing is left alone.
  if (!IsUserControlled()) FaceDirection(eng::Mathf::Sign(mine->transform()->position().x - x()));
  if (IsBagFull() || mineAnimations.empty()) return;

  const std::string& a =
      mineAnimations[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(mineAnimations.size())))];
  // The gold rush adds a share of the miner's own rate, then selection multiplies the sum: rate 1,
  // increase 0.5 and factor 1.5 give 1.5 * 1.5 = 2.25.
  float rate = miningRate;
  if (TeamHasGoldRush())
    rate += miningRate * GoldRushBoostOf(GetTeam()->GetSpell(ItemType::MINER_GOLD_RUSH)).miningSpeedIncrease;
  const float speed = rate * (IsTeamSelected() ? userControlledMiningMultiplier : 1.f);

  eng::TrackEntry* current = CurrentEntry(0);
  // If the chosen animation is the one already playing, the new speed reaches the running swing at
  // once.
  if (current && current->animation().name() == a) current->set_timeScale(speed);
  // IsMining ends at 0.9 of the animation, so this branch covers only the stretch between 0.85 and
  // 0.9: for an animation of 1 second, the times from 0.85 to 0.9.
  if (current && current->animationTime() > 0.85f * current->animationEnd() && IsMining()) {
    // Late in a swing: the next one follows straight after it.
    PlayAnimation(a, false, speed);
    PlayAnimation(a, false, speed, 0, true);
    return;
  }
  PlayAnimation(a, false, speed);
}

void Miner::OnMineEvent() {
  Mine* chosen = targetMine.get();
  if (!chosen) return;
  // The strike lands on the nearest mine, which need not be the one the miner was sent to.
  const eng::Vector3 at = skeletonRenderer ? skeletonRenderer->transform()->position() : transform()->position();
  // Squared distances are enough to compare and need no root. The strict comparison below keeps
  // the ordered mine on a tie, and without a game controller it stays the only candidate.
  float best = (chosen->transform()->position() - at).sqrMagnitude();
  if (GameController* gc = GameController::instance) {
    for (const auto& ref : gc->mines) {
      Mine* m = ref.get();
      if (!m) continue;
      const float d2 = (m->transform()->position() - at).sqrMagnitude();
      if (d2 < best) {
        chosen = m;
        best = d2;
      }
    }
  }
  const float d = eng::Mathf::Sign(chosen->transform()->position().x - x());
  // Tested after the choice: when the nearest mine is out of reach, the others are too. Such a
  // strike makes no sound, no spark and takes no gold.
  if (!CanMine(chosen)) return;

  const eng::Vector3 pos = transform()->position();
  SoundManager::PlayRandomSound("PickAxe", pos, 0.3f, true, 200, SoundManager::MixerGroup::DUCK3);
  SpawnBattlefieldEffect("Mine Spark", pos + eng::Vector3{0.8f * d, 0, 0});

  // A bag whose capacity fell below its content (the gold rush ended) takes nothing.
  const int n = std::min(amountMinedPerHit, BagCapacity() - goldInBag);
  // The bag grows by what ExtractGold returns, not by n. With 25 per hit, a capacity of 100 and 90
  // in the bag, n is 10.
  if (n > 0) goldInBag += chosen->ExtractGold(n);
}

void Miner::DropOffGold() {
  Team* t = GetTeam();
  const eng::Vector3 pos = transform()->position();
  SpawnBattlefieldEffect("Gold Drop Off", pos + eng::Vector3{0, 0.5f, 0});
  const int amount = goldInBag;
  if (t) {
    // Added before the event fires, so a listener that reads the side's gold sees the new total.
    t->gold += amount;
    if (BattleEvents::goldMined) BattleEvents::goldMined(*t, amount);
  }
  SoundManager::PlayRandomSound("CashGold", pos, 0.4f, true, 200, SoundManager::MixerGroup::DUCK3);
  if (IsFriendlyTeam(t)) ShowGoldIncome(amount);
  goldInBag = 0;
  if (IsUserControlled()) AchievementServices::Unlock(AchievementKind::DROP_OFF_GOLD);
}

void Miner::ShowGoldIncome(int amount) {
  if (!GamePool::GetEffectPrefab("GoldIncome")) return;
  eng::GameObject* fx = GamePool::GetEffect("GoldIncome");
  if (!fx) return;
  GameController* gc = GameController::instance;
  if (gc && gc->screenSpaceCanvas) fx->transform()->SetParent(gc->screenSpaceCanvas->transform(), false);
  const eng::Bounds b = skeletonRenderer ? skeletonRenderer->bounds() : eng::Bounds(transform()->position(), {});
  // Starts above the middle of the body: with extents.y at 0.9 the offset is 0.5. Without a
  // skeleton renderer the bounds have no size and the label starts at the unit's own position.
  eng::Vector3 at = b.center + eng::Vector3{0, b.extents.y / 1.8f, 0};
  // On a screen-space canvas positions are pixels: the miner's head as the camera sees it.
  eng::Camera* cam = eng::Camera::main();
  if (gc && gc->screenSpaceCanvas && gc->screenSpaceCanvas->isScreenSpace() && cam) at = cam->WorldToScreenPoint(at);
  // Only x and y are taken over; the label keeps its own depth.
  fx->transform()->set_position({at.x, at.y, fx->transform()->position().z});
  if (eng::Text* text = fx->GetComponentInChildren<eng::Text>(true)) text->set_text("+" + std::to_string(amount));
}

// ---- every physics step ---------------------------------------------------------------------

void Miner::OnPhysicsStep() {
  Unit::OnPhysicsStep();
  Team* t = GetTeam();
  // The base step has already run by now, for a dead miner too; only the effects, the meter and
  // the payment are skipped.
  if (!t || IsDead()) return;

  if (eng::GameObject* fx = hustleParticleEffect.get()) {
    const bool on = TeamHasGoldRush();
    if (fx->activeSelf() != on) fx->SetActive(on);
    // Repeated on each step while the effect shows, so that it keeps up with a change of the
    // miner's own layer.
    if (on) GameController::SetRenderLayer(fx, gameObject());
  }

  if (eng::GameObject* bar = goldCollectedBar.get()) {
    if (IsTeamSelected()) {
      if (!bar->activeSelf()) bar->SetActive(true);
      const int capacity = BagCapacity();
      // The meter shows the filled share, 60 of 160 being 0.375; the capacity test avoids a
      // division by zero.
      if (goldBar)
        goldBar->set_fillAmount(capacity > 0 ? static_cast<float>(goldInBag) / static_cast<float>(capacity) : 0);
      GameController::SetRenderLayer(bar, gameObject());
    } else if (bar->activeSelf()) {
      bar->SetActive(false);
    }
  }

  // Whatever the miner carries is paid in whenever it passes its wall.
  if (goldInBag != 0 && t->wall && std::fabs(x() - WallX(t)) < 1) DropOffGold();
}

bool Miner::CanRun() {
  if (IsStunned() || IsDead()) return false;
  // Without a skeleton or a current track entry there is no swing to wait for.
  if (!GetSkeleton() || !CurrentEntry(0)) return true;
  if (IsAttacking(false)) return false;
  if (!IsMining()) return true;
  // A swing goes on until its end, unless the side is called back.
  const Team* t = GetTeam();
  // The garrison order lets an AI miner break off its swing; one under player control still
  // finishes it.
  return t && t->command == Team::ArmyCommand::GARRISON && !IsUserControlled();
}

// The time since the last run decides: under 0.1 seconds the running or blocking drag, up to 1
// second the stopping drag, then the static one. A selected miner runs with three quarters of the
// running drag, and a blockingDrag of 0 counts as not set.
void Miner::UpdateDrag() {
  const float now = Now();
  float drag;
  if (now - lastRunTime < 0.1f)
    drag = IsBlocking() && blockingDrag != 0 ? blockingDrag : runningDrag * (IsTeamSelected() ? 0.75f : 1.f);
  else
    drag = now - lastRunTime > 1 ? staticDrag : stoppingDrag;
  if (rigidbody2d) rigidbody2d->set_drag(drag);
}

// ---- skins ----------------------------------------------------------------------------------

void Miner::SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& s, int level) {
  SetSlot(graphic, SLOT_WEAPON, SkinAttachment(Skin::SkinUnit::MINER, s.name, SLOT_WEAPON, level).value_or(""));
  SetSlot(graphic, SLOT_BAG, SkinAttachment(Skin::SkinUnit::MINER, s.name, SLOT_BAG, level).value_or(""));
}

// The pick axe and the bag each follow their own upgrade here, while the store preview dresses
// both at one level.
void Miner::SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) {
  const Skin s = StoreServices::CurrentSkin(type);
  const int pick = CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::MINER_PICKAXE);
  const int bag = CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::MINER_BAG);
  SetSlot(renderer, SLOT_WEAPON, SkinAttachment(Skin::SkinUnit::MINER, s.name, SLOT_WEAPON, pick).value_or(""));
  SetSlot(renderer, SLOT_BAG, SkinAttachment(Skin::SkinUnit::MINER, s.name, SLOT_BAG, bag).value_or(""));
}

}  // namespace game
