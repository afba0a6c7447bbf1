#pragma once
// The guide scene: one help panel (the objects tagged "Panel") at a time, chosen by its tabs,
// and the way back to the main menu.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace game {

class GuideMenu : public eng::Component {
 public:
  ENG_COMPONENT(GuideMenu)
  static constexpr const char* kPanelTag = "Panel";

  eng::Ref<eng::GameObject> defaultPanel;

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void Update() override;
  // Bindings: SelectPanel (the panel's path from the scene root), BackButton.
  bool HandleMessage(std::string_view method, const std::string& arg) override;

  void SelectPanel(eng::GameObject* panel);
  void BackButton();

 private:
  static void HidePanels();
  std::vector<eng::Ref<eng::GameObject>> panels_;
};

}  // namespace game
