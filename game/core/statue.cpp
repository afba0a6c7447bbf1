/*
 * Gives a statue its health, health bar, hurt effect and steady gold, and adds crowns, growth and
 * a sash for the main statue. After the data fields are read, Init applies the campaign's health
 * upgrade, attaches the bar and stamps the income clock. Each physics step then compares the clock
 * with that stamp and pays the owning team when the period has passed. The main statue keeps two
 * further stamps, for sash gold and sash healing, and handles them before the base step. Upgrade
 * levels are looked up in the campaign progress whenever they are needed, not stored here.
 */
#include "game/core/statue.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/data_error.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ai/statue_ai.h"
#include "game/core/data_limits.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/health_bar.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/core/campaign_progress.h"
#include "game/core/store_services.h"

namespace game {

namespace {
// Anchor for the health bar and the hurt effect; the transform's position stands in when there is
// no collider, so callers need no test.
eng::Vector3 ColliderCentre(const Unit* u) {
  if (u->collider2d) return u->collider2d->bounds().center;
  return u->transform()->position();
}
}  // namespace

void Statue::ReadFields(eng::FieldReader& r) {
  Unit::ReadFields(r);
  r.ReadRef("statusRenderer", statusRenderer);
  r.ReadRef("towerPowerAnimator", towerPowerAnimator);
  r.ReadInRange("passiveIncomePerSecond", passiveIncomePerSecond, 0.f, static_cast<float>(kMaxGoldAmount));
  r.ReadInRange("passiveIncomeUpgradePerLevel", passiveIncomeUpgradePerLevel, 0.f, static_cast<float>(kMaxGoldAmount));
  // The period is also a factor of the award, so a longer one brings gold less often in larger
  // sums, not less gold per second.
  r.ReadInRange("passiveIncomeAwardPeriod", passiveIncomeAwardPeriod, 0, 3600);
  r.Read("isPassiveIncomeEnabled", isPassiveIncomeEnabled);
  r.Read("statueHealthUpgradePercentagePerLevel", statueHealthUpgradePercentagePerLevel);
}

// Does its setup without calling Unit::Init, so the AI, team, colliders, type and the initialised
// flag are all set here.
void Statue::Init(Team* t) {
  ai.reset(new StatueAi(this));
  team = t;
  set_enabled(true);
  if (!collider2d) collider2d = GetComponentInChildren<eng::Collider2D>(true);
  if (!boxCollider2d) boxCollider2d = GetComponentInChildren<eng::BoxCollider2D>(true);
  initialised = true;
  const int level = CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::STATUE_HEALTH);
  // Adds a fraction of the loaded maximum per level: 1000 health at 0.1 and level 3 becomes 1300.
  // The field is scaled in place, so it must still hold the unscaled value when Init runs.
  maxHealth += maxHealth * statueHealthUpgradePercentagePerLevel * static_cast<float>(level);
  health = maxHealth;
  type = Type::STATUE;
  if (statusRenderer) {
    statusRenderer->set_enabled(true);
    statusRenderer->gameObject()->SetActive(true);
    GameController::SetRenderLayer(statusRenderer->gameObject(), gameObject());
  }
  if (!healthBar) CreateHealthBar();
  if (healthBar) {
    // A lower y sorts further to the front, so y - 1 draws the bar over the statue and over the
    // crowns, which use y - 0.1.
    GameController::SetRenderLayer(healthBar->gameObject(), transform()->position().y - 1);
    healthBar->SetColor(t && t->direction == 1 ? healthBar->goodColor : healthBar->badColor);
  }
  // Starting from the present clock makes the first award wait a full period after Init.
  lastIncomeTime = eng::Time::time();
}

// Places the bar above the statue but no higher than the lower edge of the HUD, so tall statues do
// not push it behind the interface. With the top at 3 the bar wants 3.65; a HUD edge at 3.2 brings
// it down to 3.2.
void Statue::CreateHealthBar() {
  if (!healthBarTemplate) healthBarTemplate = eng::Resources::Load("Prefab/HealthBarCanvas");
  eng::GameObject* templ = healthBarTemplate.get();
  if (!templ) return;  // logged by the loader
  eng::GameObject* bar = eng::Instantiate(templ, gameObject());
  const float top = statusRenderer ? statusRenderer->bounds().max().y : transform()->position().y;
  float y = top + 0.65f;
  GameController* gc = GameController::instance;
  if (gc && gc->hudBoundary) {
    eng::Vector3 corners[4];
    gc->hudBoundary->GetWorldCorners(corners);
    eng::Vector3 bottom = corners[0];
    // On a screen-space canvas the corners are pixels: the bottom edge as the camera sees it.
    const eng::Canvas* canvas = gc->hudBoundary->canvas();
    if (canvas && canvas->isScreenSpace()) {
      if (eng::Camera* cam = eng::Camera::main()) {
        bottom = cam->ScreenToWorldPoint({bottom.x, bottom.y, 0});
      } else {
        eng::LogWarning("statue '{}': no camera to place its health bar under the HUD", gameObject()->name());
        // Without a camera the corner is still in pixels and cannot be compared with world units;
        // copying y makes the minimum below leave the bar at its wanted height.
        bottom.y = y;
      }
    }
    y = std::fmin(y, bottom.y);
  }
  bar->transform()->set_position({ColliderCentre(this).x, y, 0});
  healthBar = bar->GetComponent<HealthBar>();
  if (!healthBar) healthBar = bar->GetComponentInChildren<HealthBar>(true);
  if (healthBar) healthBar->Hide();
}

void Statue::Damage(float amount, float direction, Unit* attacker, bool headshot, bool blockable, DamageKind kind) {
  Unit::Damage(amount, direction, attacker, headshot, blockable, kind);
  // One hurt effect at a time: while the last one is still active, further hits cost health but
  // show nothing new.
  if (hurtEffect && hurtEffect->activeInHierarchy()) return;
  if (!GamePool::GetEffectPrefab("StatueHurt")) return;
  eng::GameObject* fx = GamePool::GetEffect("StatueHurt");
  if (!fx) return;
  const eng::Vector3 c = ColliderCentre(this);
  // The z repeats the y value, so the effect's depth follows its height on the field.
  fx->transform()->set_position({c.x, c.y, c.y});
  fx->SetActive(true);
  hurtEffect = fx;
}

// Ignores how the blow fell. Leaving the team goes through Team::RemoveUnit, which counts the loss
// and reports it to the battle events.
void Statue::Kill(bool, int, bool) {
  if (Team* t = GetTeam()) t->RemoveUnit(this);
  if (healthBar) healthBar->Hide();
  set_enabled(false);
  SoundManager::PlayRandomSound("StatueDestroy", transform()->position(), 1, false, 128,
                                SoundManager::MixerGroup::DEFAULT);
}

void Statue::OnFrame() {
  if (IsDead()) {
    if (healthBar) healthBar->Hide();
  } else {
    UpdateHealthBar();
  }
}

void Statue::OnPhysicsStep() {
  if (!isPassiveIncomeEnabled) return;
  const float now = eng::Time::time();
  // The stamp later moves to the present time, not on by one period, so a long gap pays a single
  // award and the time beyond the period is dropped.
  if (!(now - lastIncomeTime > static_cast<float>(passiveIncomeAwardPeriod))) return;
  // With the default rates of 1 and 1, a period of 5 and upgrade level 2, the award is (1 + 1 * 2)
  // * 5 = 15 gold.
  const int level = CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::STATUE_INCOME);
  // In double and bounded: the saved upgrade level is not the data's to bound.
  const double award = std::floor((static_cast<double>(passiveIncomePerSecond) +
                                   static_cast<double>(passiveIncomeUpgradePerLevel) * std::max(level, 0)) *
                                  passiveIncomeAwardPeriod);
  // The cap comes before the cast because converting a double outside the range of int is
  // undefined.
  const int income = static_cast<int>(std::min(award, static_cast<double>(kMaxGoldAmount)));
  // Both sides earn this gold; ShowIncome filters out the enemy's display.
  if (Team* t = GetTeam()) t->gold += income;
  lastIncomeTime = now;
  ShowIncome("GoldIncome", income, 0);
}

void Statue::ShowIncome(const char* effect, int amount, float raise) {
  Team* t = GetTeam();
  if (!t || !t->IsFriendly() || !GamePool::GetEffectPrefab(effect)) return;
  eng::GameObject* fx = GamePool::GetEffect(effect);
  if (!fx) return;
  GameController* gc = GameController::instance;
  if (gc && gc->screenSpaceCanvas) fx->transform()->SetParent(gc->screenSpaceCanvas->transform(), true);
  // Without a collider the bounds have no size, so the text starts from the transform's position.
  const eng::Bounds b = collider2d ? collider2d->bounds() : eng::Bounds(transform()->position(), {});
  eng::Vector3 at{b.center.x + 0.3f, b.max().y + raise, 0};
  // On a screen-space canvas positions are pixels: the statue's top as the camera sees it.
  eng::Camera* cam = eng::Camera::main();
  // Converted just when the effect hangs on a screen-space canvas and a camera exists; otherwise
  // the world position is used as it is.
  if (gc && gc->screenSpaceCanvas && gc->screenSpaceCanvas->isScreenSpace() && cam) at = cam->WorldToScreenPoint(at);
  fx->transform()->set_position({at.x, at.y, fx->transform()->position().z});
  if (eng::Text* text = fx->GetComponentInChildren<eng::Text>(true)) text->set_text("+" + std::to_string(amount));
}

// Call it after Init, which would otherwise scale the given value by the health upgrade.
void Statue::SetHealth(int value) {
  health = static_cast<float>(value);
  maxHealth = static_cast<float>(value);
}

// ---- the main statue ----------------------------------------------------------------------------

void MainStatue::ReadFields(eng::FieldReader& r) {
  Statue::ReadFields(r);
  r.ReadRefs("crowns", crowns);
  r.Read("scalePerHealthLevel", scalePerHealthLevel);
  r.ReadInRange("passiveSashIncomeAwardPeriod", passiveSashIncomeAwardPeriod, 0, 3600);
  r.ReadInRange("sashHealPeriod", sashHealPeriod, 0, 3600);
  if (!r.Has("sashSkins")) return;
  const auto& list = r.Raw("sashSkins");
  if (!list.is_array()) r.Fail("sashSkins", "expected an array of {name, sprite}");
  // Replaces the whole list, so entries from an earlier read do not linger; without the field the
  // list stays as it was.
  sashSkins.assign(list.size(), SashSkin{});
  for (size_t i = 0; i < list.size(); ++i) {
    // The indexed path, such as sashSkins[2], goes to the nested reader so that an error can point
    // to the entry.
    const std::string where = r.Where("sashSkins") + "[" + std::to_string(i) + "]";
    if (!list[i].is_object()) throw eng::DataError(r.file(), where, "expected {name, sprite}");
    eng::FieldReader entry(list[i], r.file(), where, r.resolver());
    entry.Read("name", sashSkins[i].name);
    entry.ReadRef("sprite", sashSkins[i].sprite);
  }
}

void MainStatue::Init(Team* t) {
  Statue::Init(t);
  SetUpgrades(true);
  // Direction 1 is the player's side here; the other side keeps hasSash at its default of false.
  if (t && t->direction == 1) SetupSkinSash();
  lastSashIncomeTime = 3;
  lastSashHealTime = 1.5f;
}

// The sash timers come before the base step and do not depend on isPassiveIncomeEnabled, which
// makes the base step return early.
void MainStatue::OnPhysicsStep() {
  const float now = eng::Time::time();
  if (hasSash && now - lastSashIncomeTime > static_cast<float>(passiveSashIncomeAwardPeriod)) {
    if (Team* t = GetTeam()) t->gold += SASH_INCOME;
    lastSashIncomeTime = now;
    ShowIncome("GoldIncomeSash", SASH_INCOME, 0.2f);
  }
  // The stamp moves only on an actual heal, so time at full health counts: last healed at 20 and
  // hurt at 40, the statue heals on the next step.
  if (hasSash && health < maxHealth && now - lastSashHealTime > static_cast<float>(sashHealPeriod)) {
    Heal(SASH_HEAL, false);
    lastSashHealTime = now;
  }
  Statue::OnPhysicsStep();
}

void MainStatue::SetUpgrades(bool setDepth) {
  const CampaignProgress& campaign = CampaignProgress::Current();
  const int income = campaign.GetUpgradeLevel(UpgradeKind::STATUE_INCOME);
  for (size_t i = 0; i < crowns.size(); ++i) {
    eng::GameObject* crown = crowns[i].get();
    if (!crown) continue;
    // Level 2 shows crowns[1]; level 0 gives index -1, which matches none, so all crowns are
    // hidden.
    crown->SetActive(static_cast<int>(i) == income - 1);
    if (setDepth) GameController::SetRenderLayer(crown, transform()->position().y - 0.1f);
  }
  // Read before the scale is overwritten, as its sign carries the mirroring: x of -1 with 0.05 per
  // level at level 2 gives s = 1.1 and a final scale of (-1.1, 1.1, 1).
  const float sx = transform()->localScale().x;
  const float s = 1 + scalePerHealthLevel * static_cast<float>(campaign.GetUpgradeLevel(UpgradeKind::STATUE_HEALTH));
  transform()->set_localScale({s, s, s});
  transform()->set_localScale({sx * s, s, 1});
}

void MainStatue::SetScaleForUpgradeMenu() {
  const float s = 1 + scalePerHealthLevel *
                          static_cast<float>(CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::STATUE_HEALTH));
  transform()->set_localScale({s, s, s});
}

void MainStatue::SetupSkinSash() {
  const UnitType kinds[] = {UnitType::MINER, UnitType::ARCHER, UnitType::SWORDSMAN, UnitType::SPEARMAN,
                            UnitType::WIZARD};
  std::string set;
  bool same = true;
  for (size_t i = 0; i < std::size(kinds); ++i) {
    const std::string name = StoreServices::CurrentSkin(kinds[i]).GetSkeletonSkinName();
    if (i == 0)
      set = name;
    else
      same = same && name == set;
  }
  // Five matching units in the default look, or with no skin, do not count as a set.
  hasSash = same && set != Skin::none().name && set != "default";
  // Visits each sprite, so those of other sets are switched off as well.
  for (const SashSkin& sash : sashSkins)
    if (sash.sprite) sash.sprite->SetActive(hasSash && sash.name == set);
}

}  // namespace game
