#include "game/core/enemy_pointer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/core/game_controller.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

void EnemyPointer::ReadFields(eng::FieldReader& r) {
  r.ReadRef("right", right);
  r.ReadRef("left", left);
}

Unit* EnemyPointer::Target() {
  GameController* gc = GameController::instance;
  if (!gc || gc->winningTeam || !gc->enemyTeam) return nullptr;
  const Team* enemy = gc->enemyTeam.get();
  // The one furthest forward among those alive and on the field, the statue included, found
  // here rather than read from the team so that a front unit killed this frame is not pointed at.
  const float d = static_cast<float>(enemy->direction);
  Unit* best = nullptr;
  for (const auto& ref : enemy->units) {
    Unit* u = ref.get();
    if (!u || u->IsDead() || !u->gameObject()->activeInHierarchy()) continue;
    if (!best || best->x() * d < u->x() * d) best = u;
  }
  return best;
}

void EnemyPointer::LateUpdate() {
  const Unit* target = Target();
  eng::Camera* cam = eng::Camera::main();
  bool showRight = false, showLeft = false;
  if (target && cam) {
    const eng::Vector3 p = target->transform()->position();
    if (!GameController::IsOnScreen(p)) {
      showRight = p.x > cam->transform()->position().x;
      showLeft = !showRight;
    }
  }
  if (eng::GameObject* r = right.get(); r && r->activeSelf() != showRight) r->SetActive(showRight);
  if (eng::GameObject* l = left.get(); l && l->activeSelf() != showLeft) l->SetActive(showLeft);
}

}  // namespace game
