#pragma once
// Ready instances of one template. An instance is free exactly when it is not active in the
// hierarchy; the pool never shrinks and never destroys one.
#include <vector>

#include "engine/core/game_object.h"

namespace game {

class ObjectPool {
 public:
  // Makes `count` instances, each deactivated at once.
  ObjectPool(eng::GameObject* templ, int count);
  // One more instance, in whatever state the copy leaves it.
  eng::GameObject* Grow();
  // The first free instance, activated; grows by one when every instance is in use.
  eng::GameObject* Get();

  eng::Ref<eng::GameObject> templ;
  std::vector<eng::Ref<eng::GameObject>> instances;
};

}  // namespace game
