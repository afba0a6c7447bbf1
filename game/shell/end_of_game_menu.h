#pragma once
// The scene that closes a finished campaign: how long it took and at which difficulty, and
// the ways back to the map and to the main menu.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Text;
}

namespace game {

class EndOfGameMenu : public eng::Component {
 public:
  ENG_COMPONENT(EndOfGameMenu)

  eng::Ref<eng::Text> timeToFinish, difficlty;

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void Update() override;
  // Bindings: BackToMap, BackToMainMenu.
  bool HandleMessage(std::string_view method, const std::string& arg) override;

  void BackToMap();
  void BackToMainMenu();

  // Whole minutes and seconds, each at least two digits: 75.9 gives "01:15".
  static std::string FormatTime(float seconds);
};

}  // namespace game
