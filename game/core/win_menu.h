#pragma once
// The win screen's parts the match end fills in.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Text;
}

namespace game {

class WinMenu : public eng::Component {
 public:
  ENG_COMPONENT(WinMenu)
  eng::Ref<eng::Text> gemsText, winMessageText, timeText, gemsEndlessText;
  // One child per opponent personality type, named after it.
  eng::Ref<eng::GameObject> tournamentModeProfiles;
  eng::Ref<eng::GameObject> endlessBackground, standardBackground;

  void ReadFields(eng::FieldReader& r) override;
};

// The crumbling effect of a destroyed statue; the statue is parented under statueParent.
class StatueDeath : public eng::Component {
 public:
  ENG_COMPONENT(StatueDeath)
  eng::Ref<eng::Transform> statueParent;

  void ReadFields(eng::FieldReader& r) override;
};

// Registers WinMenu and StatueDeath for the data files.
void RegisterMatchEndComponents();

}  // namespace game
