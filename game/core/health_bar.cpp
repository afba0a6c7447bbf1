/*
 * Drives the fill, colour and status icon of a floating health bar. The fill changes at once
 * through SetFill and SetBarAmount, or over time through MoveFillTo, which only records a move
 * that Update then advances frame by frame. Both immediate calls cancel a recorded move, because
 * Update would otherwise overwrite their value. Without a fill image the fill calls have no
 * visible effect.
 */
#include "game/core/health_bar.h"

#include "engine/core/field_reader.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/unit.h"

namespace game {

void HealthBar::ReadFields(eng::FieldReader& r) {
  r.ReadRef("bar", bar);
  r.Read("goodColor", goodColor);
  r.Read("badColor", badColor);
  r.ReadRef("statusIndicator", statusIndicator);
  r.Read("poison", poison);
  r.Read("slow", slow);
  r.Read("burn", burn);
}

void HealthBar::Start() {
  if (statusIndicator) statusIndicator->gameObject()->SetActive(false);
  // The fill image's own canvas comes first; the parents are searched only when that yields none.
  eng::Canvas* canvas = bar ? bar->canvas() : nullptr;
  if (!canvas) canvas = GetComponentInParent<eng::Canvas>();
  if (canvas) canvas->set_sortingLayerName("Stage");
}

void HealthBar::Update() {
  if (!move_.active || !bar) return;
  move_.elapsed += eng::Time::deltaTime();
  // A duration of zero or less counts as finished, which avoids the division. Half a second into a
  // 2 second move from 1 to 0.5, t is 0.25 and the fill is 0.875.
  float t = move_.duration > 0 ? move_.elapsed / move_.duration : 1;
  bar->set_fillAmount(eng::Mathf::Lerp(move_.from, move_.to, t));
  if (t >= 1) move_.active = false;
}

void HealthBar::SetBarAmount(float target, float rate) {
  if (!bar) return;
  move_.active = false;
  bar->set_fillAmount(eng::Mathf::Lerp(bar->fillAmount(), target, eng::Mathf::Clamp01(rate)));
}

void HealthBar::UpdateStatus(const Unit* unit) {
  if (!statusIndicator || !unit) return;
  const std::string* icon = nullptr;
  if (unit->IsSlowed())
    icon = &slow;
  else if (unit->IsBurnt())
    icon = &burn;
  else if (unit->IsPoisoned())
    icon = &poison;
  eng::GameObject* go = statusIndicator->gameObject();
  if (!icon) {
    go->SetActive(false);
    return;
  }
  statusIndicator->set_sprite(*icon);
  go->SetActive(true);
}

void HealthBar::Show() { gameObject()->SetActive(true); }
void HealthBar::Hide() { gameObject()->SetActive(false); }
bool HealthBar::IsShown() const { return gameObject()->activeSelf(); }

void HealthBar::SetColor(eng::Color c) {
  if (bar) bar->set_color(c);
}

void HealthBar::SetFill(float amount) {
  move_.active = false;
  if (bar) bar->set_fillAmount(amount);
}

void HealthBar::MoveFillTo(float target, float duration) {
  if (!bar) return;
  if (move_.active && move_.to == target) return;  // already heading there
  // Starting from the fill as it stands lets a new target in mid-move carry on without a jump.
  move_ = {true, bar->fillAmount(), target, 0, duration};
}

float HealthBar::Fill() const { return bar ? bar->fillAmount() : 0; }
float HealthBar::FillTarget() const { return move_.active ? move_.to : Fill(); }

}  // namespace game
