/*
 * Gives a unit that stands in the field a health bar above its body and a collapse of its own.
 * Init brings it to full health and makes the bar if there is none, OnFrame keeps the bar in step
 * with the health, and Kill takes the unit out of the battle. The bar is optional: the code that
 * uses it copes with its absence.
 */
#include "game/core/barricade.h"

#include <algorithm>

#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "game/ai/barricade_ai.h"
#include "game/core/game_controller.h"
#include "game/core/health_bar.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/spells/battlefield_effects.h"

namespace game {

void Barricade::ReadFields(eng::FieldReader& r) {
  Unit::ReadFields(r);
  r.ReadRef("barricadeRender", barricadeRender);
}

void Barricade::Init(Team* t) {
  ai.reset(new BarricadeAi(this));
  team = t;
  set_enabled(true);
  // Looked up only when not yet set, inactive children included, so a repeated Init keeps the
  // colliders it has.
  if (!collider2d) collider2d = GetComponentInChildren<eng::Collider2D>(true);
  if (!boxCollider2d) boxCollider2d = GetComponentInChildren<eng::BoxCollider2D>(true);
  initialised = true;
  type = Type::BARRICADE;
  health = maxHealth;
  if (barricadeRender) {
    barricadeRender->set_enabled(true);
    barricadeRender->gameObject()->SetActive(true);
    GameController::SetRenderLayer(barricadeRender->gameObject(), gameObject());
  }
  if (!healthBar) CreateHealthBar();
  if (healthBar) {
    GameController::SetRenderLayer(healthBar->gameObject(), transform()->position().y - 1);
    healthBar->SetColor(healthBar->badColor);
  }
}

void Barricade::CreateHealthBar() {
  if (!healthBarTemplate) healthBarTemplate = eng::Resources::Load("Prefab/HealthBarCanvas");
  eng::GameObject* templ = healthBarTemplate.get();
  if (!templ) return;  // logged by the loader
  eng::GameObject* bar = eng::Instantiate(templ, gameObject());
  // The bar goes 2.5 above the top of the drawn body, centred on the collider; without them the
  // barricade's own position serves. A body reaching up to y 3 puts the bar at 5.5.
  const float top = barricadeRender ? barricadeRender->bounds().max().y : transform()->position().y;
  const float x = collider2d ? collider2d->bounds().center.x : transform()->position().x;
  bar->transform()->set_position({x, top + 2.5f, 0});
  bar->transform()->set_localScale(bar->transform()->localScale() * 0.6f);
  healthBar = bar->GetComponent<HealthBar>();
  if (!healthBar) healthBar = bar->GetComponentInChildren<HealthBar>(true);
  if (healthBar) healthBar->Hide();
}

void Barricade::Kill(bool, int, bool) {
  if (GameController* gc = GameController::instance) {
    auto& list = gc->barricades;
    // Matches by identity, so other barricades stay listed.
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const eng::Ref<Barricade>& b) { return b.get() == this; }),
        list.end());
  }
  if (healthBar) healthBar->Hide();
  gameObject()->SetActive(false);
  SoundManager::PlayRandomSound("BarricadeDestroy", transform()->position(), 1, false, 128,
                                SoundManager::MixerGroup::DEFAULT);
  // The barricade falls apart in a shower of stone across the field's depth.
  if (StoneParticleSystem* stones = StoneParticleSystem::instance) {
    const float x = transform()->position().x;
    const float midY = (GameController::BATTLEFIELD_BOTTOM + GameController::BATTLEFIELD_TOP) / 2;
    for (int i = 0; i < 50; ++i) {
      const float r1 = eng::Random::value(), r2 = eng::Random::value();
      // With r1 = 0.25 and r2 = 0.5 a chip starts 0.25 left of the centre at depth -3.5; the
      // depths run from -0.5 to -6.5.
      stones->Chip({x - 0.5f + r1, midY, -0.5f - 6 * r2});
    }
  }
}

void Barricade::OnFrame() {
  if (!healthBar) return;
  if (IsDead()) {
    healthBar->Hide();
  } else if (health >= maxHealth || healthBar->IsShown()) {
    // The test of maxHealth keeps a barricade without health from dividing by zero.
    healthBar->SetBarAmount(maxHealth > 0 ? health / maxHealth : 0, 0.1f);
  } else {
    // The bar appears with the first damage.
    healthBar->Show();
  }
}

}  // namespace game
