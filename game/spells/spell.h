#pragma once
// A castable ability keyed by the item that casts it. Templates live in the "Spells" folder.
#include "engine/core/component.h"
#include "game/store/item_type.h"

namespace game {

class Spell : public eng::Component {
 public:
  ENG_COMPONENT(Spell)
  ItemType item{};
  void ReadFields(eng::FieldReader& r) override;
};

}  // namespace game
