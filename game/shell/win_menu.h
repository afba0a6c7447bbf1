#pragma once
// The win screen's component: the parts the match end fills in, set in the editor.
#include "game/core/win_screen.h"

namespace game {

class WinMenu : public WinScreen {
 public:
  ENG_COMPONENT(WinMenu)

  void ReadFields(eng::FieldReader& r) override;
};

}  // namespace game
