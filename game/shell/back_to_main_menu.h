#pragma once
// The way back to the main menu of a scene that has nothing else yet: its Back button and the
// Escape key load "StartScene" without the overlay.
#include "engine/core/component.h"

namespace game {

class BackToMainMenu : public eng::Component {
 public:
  ENG_COMPONENT(BackToMainMenu)
  static constexpr const char* kMainMenuScene = "StartScene";
  static constexpr float kLoadingTime = 0.25f;

  void Update() override;
  // Binding: BackButton.
  bool HandleMessage(std::string_view method, const std::string& arg) override;
  void BackButton();
};

}  // namespace game
