/*
 * Gives each object a fresh id and a liveness record shared with its handles, and collects copied
 * handles for retargeting.
 */
#include "engine/core/object.h"

#include <vector>

namespace eng {

namespace {
int g_nextId = 1;
}

namespace detail {
// Null means no collection is under way on this thread, and registering does nothing.
thread_local std::vector<RefBase*>* g_copiedRefs = nullptr;
void RegisterCopiedRef(RefBase* ref) {
  if (g_copiedRefs && ref->raw()) g_copiedRefs->push_back(ref);
}
}  // namespace detail

Object::Object() : id_(g_nextId++), liveness_(std::make_shared<detail::Liveness>()) { liveness_->target = this; }

// The copy gets its own id and record, so existing handles keep pointing at the original.
Object::Object(const Object& other)
    : name_(other.name_), id_(g_nextId++), liveness_(std::make_shared<detail::Liveness>()) {
  liveness_->target = this;
}

Object::~Object() { liveness_->target = nullptr; }

}  // namespace eng
