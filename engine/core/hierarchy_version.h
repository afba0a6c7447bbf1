#pragma once
// A count of parent changes anywhere in the world: what depends on an object's ancestors can
// tell cheaply that none of them changed.

namespace eng {

unsigned HierarchyVersion();

}  // namespace eng
