#pragma once
// The achievements scene: one card per achievement kind, in value order, with its translated
// title and description, its picture and a check mark on the earned ones; and the way back to
// the main menu.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace game {

// One card of the list, as its template carries it.
class AchievementCard : public eng::Component {
 public:
  ENG_COMPONENT(AchievementCard)
  eng::Ref<eng::Text> title, description;
  eng::Ref<eng::Image> image;
  eng::Ref<eng::GameObject> check;  // the check mark, shown on an earned achievement

  void ReadFields(eng::FieldReader& r) override;
};

class AchievementsMenu : public eng::Component {
 public:
  ENG_COMPONENT(AchievementsMenu)

  // The card template, placed in the list; the cards are made beside it and it is hidden.
  eng::Ref<eng::GameObject> achievementPrefab;
  eng::Ref<eng::Transform> achievementListTransform;

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void Update() override;
  bool HandleMessage(std::string_view method, const std::string& arg) override;

  // The back button (and the Escape key).
  void MainMenuButton();
};

}  // namespace game
