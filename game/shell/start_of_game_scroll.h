#pragma once
// The scroll shown before a battle: the level's title, description and goal. The match
// starts when the player closes it.
#include "engine/core/component.h"

namespace game {

class StartOfGameScroll : public eng::Component {
 public:
  ENG_COMPONENT(StartOfGameScroll)
  // Fills the texts from the level's translation terms.
  void Load();
  // Hides the scroll and starts the match.
  void Close();
  bool HandleMessage(std::string_view method, const std::string& arg) override;
};

}  // namespace game
