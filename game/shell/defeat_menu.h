#pragma once
// The defeat panel: in a tournament a line of the opponent who won, elsewhere the level's tip;
// its buttons (restart, quit) go to the match controller.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Text;
}

namespace game {

class DefeatMenu : public eng::Component {
 public:
  ENG_COMPONENT(DefeatMenu)

  // The lines the tournament opponent of this battle says when it wins. The tournament mode
  // installs it; unset, there are none.
  static inline std::function<std::vector<std::string>()> opponentWinLines;

  eng::Ref<eng::Text> description;

  void ReadFields(eng::FieldReader& r) override;
  void OnEnable() override;
};

}  // namespace game
