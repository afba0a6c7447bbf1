#pragma once
// The parts of the win screen the match end fills in. The shell's WinMenu is the component
// that carries them in the scenes.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class WinScreen : public eng::Component {
 public:
  eng::Ref<eng::Text> gemsText, winMessageText, timeText, gemsEndlessText;
  // One child per opponent personality type, named after it.
  eng::Ref<eng::GameObject> tournamentModeProfiles;
  eng::Ref<eng::GameObject> endlessBackground, standardBackground;
};

}  // namespace game
