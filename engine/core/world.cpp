/*
 * Holds the game objects, clones trees of them, runs their components' hooks phase by phase and
 * frees what was destroyed. A clone is copied whole, its internal handles are redirected to the
 * copies, and only then does Activate wake it and queue its components for Start. Destruction runs
 * the hooks and marks things dead at once, while the memory goes later in FlushDestroyed. The
 * counter iterating_ tells whether a pass is walking the lists; while it is above 0, dead entries
 * stay where they are so that the pass's pointers and indexes hold.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

namespace detail {
extern thread_local std::vector<RefBase*>* g_copiedRefs;
}

void LogHookError(Component* c, const char* hook, const char* what) {
  LogError("exception in {}.{} on '{}': {}", c ? c->TypeName() : "?", hook,
           c && c->gameObject() ? c->gameObject()->name() : "?", what);
}

World& World::Get() {
  static World world;
  return world;
}

// Destroyed objects stay in objects_ until FlushDestroyed removes them, so the plain size could be
// too high. Assets sit in their own list and are not counted.
size_t World::liveObjectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](auto& g) { return !g->destroyed(); }));
}

GameObject* World::Register(std::unique_ptr<GameObject> go) {
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  return raw;
}

void World::RegisterComponent(Component* c) {
  // Numbers only grow, so components_ is in creation order, and the pass lists can be sorted by
  // this number.
  c->seq_ = nextComponentSeq_++;
  c->hooks_ = c->HookMask();
  components_.push_back(c);
}

// A component that has not started is listed in all three passes, even those it has no hook for,
// because whichever pass reaches it first has to start it. CompactPass takes it out of the
// needless ones afterwards.
void World::ListForPasses(Component* c) {
  if (c->isAssetPart_ || c->seq_ == 0) return;
  for (FrameHook pass : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook}) {
    if (c->listed_ & pass) continue;
    if (!(c->hooks_ & pass) && c->started_) continue;
    PassList& p = passes_[PassIndex(pass)];
    auto it = std::lower_bound(p.items.begin(), p.items.end(), c,
                               [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
    // Kept as an index because the insert may invalidate `it`. A cursor on index 3 moves to 4 when
    // something is inserted at 2, and so stays on the same component.
    const size_t at = static_cast<size_t>(it - p.items.begin());
    p.items.insert(it, c);
    // A walk under way keeps its place: what joined behind it is not visited this time.
    for (size_t* cursor : p.cursors)
      if (at <= *cursor) ++*cursor;
    c->listed_ |= pass;
  }
}

void World::CompactPass(FrameHook pass) {
  PassList& p = passes_[PassIndex(pass)];
  // Erasing would shift items under a walk's cursor, so a list being walked is left alone until a
  // later call.
  if (!p.cursors.empty()) return;
  std::erase_if(p.items, [pass](Component* c) {
    const bool keep = c->runnable_ && !c->destroyed_ && ((c->hooks_ & pass) || !c->started_);
    // Clearing the bit lets ListForPasses add the component again, for instance once it is
    // runnable.
    if (!keep) c->listed_ &= ~pass;
    return !keep;
  });
}

// ---- instantiate -------------------------------------------------------------------------

GameObject* World::CopyTree(const GameObject* src, GameObject* parent, CloneMap& map, bool rename, bool assetRoot) {
  std::string name = rename ? src->name() + " (Clone)" : src->name();
  GameObject* go = assetRoot ? GameObject::CreateAsset(std::move(name)) : GameObject::Create(std::move(name), parent);
  // Activate clears this once the whole tree is in place. Assets start with it clear, since
  // InstantiateTrees does not activate them.
  go->constructing_ = !go->isAsset_;
  go->activeSelf_ = src->activeSelf();
  go->set_tag(src->tag());
  go->set_layer(src->layer());
  // Both the object and its transform are entered, since a handle in the copied components may
  // point at either.
  map[src] = go;
  map[src->transform()] = go->transform();
  Transform* t = go->transform();
  t->set_localPosition(src->transform()->localPosition());
  t->set_localEulerAngles(src->transform()->localEulerAngles());
  t->set_localScale(src->transform()->localScale());
  for (auto& c : src->components()) {
    if (!c->alive()) continue;
    auto copy = c->CloneComponent();
    map[c.get()] = copy.get();
    go->AttachComponent(std::move(copy));
  }
  // Only the top object gets the "(Clone)" suffix; everything below keeps its name and is created
  // under its copied parent.
  for (Transform* ct : src->transform()->children()) CopyTree(ct->gameObject(), go, map, false, false);
  return go;
}

void World::Activate(GameObject* go) {
  // Called once the whole copy exists: activation flags first, then the hooks top-down.
  GameObject* p = go->parent();
  bool parentActive = p ? p->activeInHierarchy() : true;
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    auto kids = g->children();
    // Pushed in reverse so that the first child is popped first: children A and B give the order
    // go, A, B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  for (GameObject* g : order) {
    GameObject* gp = g->parent();
    // Parents come first in `order`, so gp's flag has already been renewed; only the top object
    // takes its parent's state from outside the tree.
    bool pa = g == go ? parentActive : gp->activeInHierarchy_;
    g->activeInHierarchy_ = g->activeSelf_ && pa;
  }
  for (GameObject* g : order) g->constructing_ = false;
  WakeTree(go);
}

void World::WakeTree(GameObject* go) {
  if (!go->activeInHierarchy_ || go->destroyed_) return;
  // Indexed, with size and active state read again each round, because Awake and OnEnable may add
  // components or deactivate the object.
  for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyed_ || c->awoken_) continue;
    // Set before the call, so that a nested WakeTree started by the hook does not run Awake twice.
    c->awoken_ = true;
    Guard(c, "Awake", [&] { c->Awake(); });
    // Checked after Awake, which may have disabled the component or its object; OnEnable is then
    // left out.
    if (c->enabled_ && !c->enableCalled_ && go->activeInHierarchy_) {
      c->enableCalled_ = true;
      Guard(c, "OnEnable", [&] { c->OnEnable(); });
    }
    c->RefreshRunnable();
    if (c->runnable_ && !c->started_ && !c->pendingStart_) {
      c->pendingStart_ = true;
      pendingStart_.push_back(c);
    }
  }
  // A copy of the list, since hooks may reparent children while it is walked; the parent check
  // skips those that have moved away.
  auto kids = go->children();
  for (GameObject* k : kids)
    if (k->parent() == go) WakeTree(k);
}

std::vector<GameObject*> World::CloneTrees(const std::vector<const GameObject*>& originals, bool asAsset,
                                           bool keepNames, GameObject* assetParent) {
  // One map serves all the originals, so a handle from one tree into another tree of the same call
  // also ends up at the copy.
  CloneMap map;
  std::vector<detail::RefBase*> refs;
  std::vector<GameObject*> roots;
  {
    // Copied handles register themselves while the trees are copied.
    struct Scope {
      std::vector<detail::RefBase*>* prev;
      explicit Scope(std::vector<detail::RefBase*>* mine) : prev(detail::g_copiedRefs) { detail::g_copiedRefs = mine; }
      // Runs on exceptions too, such as the one for a null original, and gives an enclosing clone
      // its own list back.
      ~Scope() { detail::g_copiedRefs = prev; }
    } scope(&refs);
    for (const GameObject* original : originals) {
      if (!original) throw std::invalid_argument("Instantiate of a null object");
      GameObject* parent = asAsset ? assetParent : nullptr;
      roots.push_back(CopyTree(original, parent, map, !keepNames, asAsset && !parent));
    }
  }
  // A handle whose target was cloned is moved to the copy. A target outside the cloned trees is
  // not in the map, so that handle keeps pointing at the shared object.
  for (detail::RefBase* r : refs) {
    auto it = map.find(r->raw());
    if (it != map.end()) r->Assign(it->second);
  }
  return roots;
}

GameObject* World::CloneDetached(const GameObject* original) { return CloneTrees({original}, false, false, nullptr)[0]; }

std::vector<GameObject*> InstantiateTrees(const std::vector<const GameObject*>& originals, bool asAssets, bool keepNames,
                                          GameObject* assetParent) {
  World& w = World::Get();
  std::vector<GameObject*> roots = w.CloneTrees(originals, asAssets, keepNames, assetParent);
  if (!asAssets)
    for (GameObject* r : roots) w.Activate(r);
  return roots;
}

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
  World& w = World::Get();
  GameObject* root = w.CloneDetached(original);
  if (parent) {
    Vector3 worldPos = original->transform()->position();
    // Linked before Activate, so Awake and OnEnable already see the final parent and position.
    root->transform()->SetParent(parent->transform(), false);
    if (worldPositionStays) root->transform()->set_position(worldPos);
  }
  w.Activate(root);
  return root;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, float rotationZ, GameObject* parent) {
  World& w = World::Get();
  GameObject* root = w.CloneDetached(original);
  if (parent) root->transform()->SetParent(parent->transform(), false);
  // Comes after SetParent because the world position is converted through the new parent.
  root->transform()->set_position(position);
  root->transform()->set_eulerAngles({0, 0, rotationZ});
  w.Activate(root);
  return root;
}

// ---- destruction ---------------------------------------------------------------------------

void Destroy(Object* obj, float delay) {
  if (!obj || !obj->alive()) return;
  // Even with a delay of 0 the object lives until the next FlushDestroyed. The due time is on the
  // scaled clock, so a time scale of 0 holds it back.
  World::Get().pendingDestroy_.push_back({Ref<Object>(obj), Time::timeAsDouble() + delay});
}

void DestroyImmediate(Object* obj) {
  if (!obj || !obj->alive()) return;
  World& w = World::Get();
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    w.DestroyNow(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    w.DestroyComponentNow(c);
  }
}

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // The mark goes on the root because DestroySceneObjects tests only roots; the whole tree
  // survives with it.
  obj->transform()->root()->gameObject()->survivesLoad_ = true;
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  // Matches coroutines through their owner handle, so it comes before KillHandles.
  StopCoroutinesOf(c);
  // The flags pair the hooks: OnDisable runs only after an OnEnable, and OnDestroy only after an
  // Awake.
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
  }
  if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
  c->destroyed_ = true;
  c->runnable_ = false;
  c->KillHandles();
  componentsDirty_ = true;
}

void World::DestroyNow(GameObject* go) {
  if (go->destroyed_) return;
  // Deactivate the whole tree first (OnDisable everywhere), then OnDestroy.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    for (GameObject* k : g->children()) stack.push_back(k);
  }
  for (GameObject* g : order) {
    // The top object is first in `order` and so is marked before any hook runs; a hook that
    // destroys it again returns at the check above.
    g->destroyed_ = true;
    StopCoroutinesOf(g);
    for (auto& c : g->components_)
      if (c->enableCalled_ && !c->destroyed_) {
        c->enableCalled_ = false;
        c->runnable_ = false;
        Guard(c.get(), "OnDisable", [&] { c->OnDisable(); });
      }
  }
  for (GameObject* g : order) {
    for (auto& c : g->components_) {
      if (c->destroyed_) continue;
      if (c->awoken_) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
      c->destroyed_ = true;
      c->runnable_ = false;
      c->KillHandles();
    }
    g->activeInHierarchy_ = false;
    g->KillHandles();
    g->transform_.KillHandles();
  }
  // Only the top object is unlinked, as its parent lives on and would keep a dangling child; the
  // ones below die together with their parents.
  if (Transform* p = go->transform_.parent()) {
    auto& v = p->children_;
    v.erase(std::find(v.begin(), v.end(), &go->transform_));
    go->transform_.parent_ = nullptr;
    go->transform_.ForgetWorld();
  }
  componentsDirty_ = true;
}

void World::FlushDestroyed() {
  // Delayed destroys that are due.
  double now = Time::timeAsDouble();
  // Gathered as handles before anything is destroyed: a hook may queue further destroys, and
  // destroying one entry may take a later one with it, whose handle then gives null.
  std::vector<Ref<Object>> due;
  for (auto& p : pendingDestroy_)
    if (p.due <= now) due.push_back(p.target);
  std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) { return p.due <= now || !p.target; });
  for (auto& r : due)
    if (Object* o = r.get()) DestroyImmediate(o);

  if (iterating_ > 0) return;  // compaction waits until no phase walks the lists
  ReapCoroutines();
  std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled || !d.owner; });
  if (!componentsDirty_) return;
  componentsDirty_ = false;
  for (FrameHook pass : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook}) CompactPass(pass);
  std::erase_if(components_, [](Component* c) { return c->destroyed_; });
  // The lists of raw pointers are emptied of dead components before the objects that own those
  // components are freed below.
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
  for (auto& go : objects_) {
    if (go->destroyed_) continue;
    auto& cs = go->components_;
    for (auto it = cs.begin(); it != cs.end();) {
      if ((*it)->destroyed_) {
        // Dead components of living objects are moved out and freed at the end, once no list
        // refers to them.
        componentGraveyard_.push_back(std::move(*it));
        it = cs.erase(it);
      } else {
        ++it;
      }
    }
  }
  // The stable version keeps the living objects in their creation order.
  auto firstDead = std::stable_partition(objects_.begin(), objects_.end(), [](auto& g) { return !g->destroyed_; });
  for (auto it = firstDead; it != objects_.end(); ++it) graveyard_.push_back(std::move(*it));
  objects_.erase(firstDead, objects_.end());
  auto firstDeadAsset = std::stable_partition(assets_.begin(), assets_.end(), [](auto& g) { return !g->destroyed_; });
  for (auto it = firstDeadAsset; it != assets_.end(); ++it) graveyard_.push_back(std::move(*it));
  assets_.erase(firstDeadAsset, assets_.end());
  // Children lists of dead objects point at each other only; drop them before freeing.
  for (auto& g : graveyard_) g->transform_.children_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
}

void World::DestroySceneObjects() {
  std::vector<GameObject*> roots;
  // Roots are collected first, because the hooks run by DestroyNow may create objects and grow
  // objects_.
  for (auto& go : objects_)
    if (!go->destroyed_ && !go->parent() && !go->survivesLoad_) roots.push_back(go.get());
  for (GameObject* g : roots) DestroyNow(g);
  std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.target; });
  FlushDestroyed();
}

void World::Clear() {
  // OnDestroy may create objects (and grow objects_), so collect the roots first and repeat
  // until nothing live is left.
  for (int pass = 0; pass < 16; ++pass) {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
      if (!go->destroyed_ && !go->parent()) roots.push_back(go.get());
    if (roots.empty()) break;
    for (GameObject* g : roots) DestroyNow(g);
  }
  for (auto& rc : coroutines_) DestroyFrames(*rc);
  coroutines_.clear();
  delayed_.clear();
  pendingDestroy_.clear();
  // Forces the full sweep in FlushDestroyed, which otherwise returns early when no component or
  // object was marked.
  componentsDirty_ = true;
  FlushDestroyed();
  for (auto& a : assets_) a->transform_.children_.clear();
  assets_.clear();
  errorCount_ = 0;
}

void World::DispatchApplicationQuit() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->destroyed_ && c->awoken_) Guard(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

bool World::SendMessageTo(const std::string& objectName, const std::string& method, const std::string& arg) {
  GameObject* go = GameObject::Find(objectName);
  if (!go) return false;
  bool taken = false;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyed_) continue;
    // HandleMessage stands left of the ||, so each component gets the message even after another
    // has taken it.
    Guard(c, "message", [&] { taken = c->HandleMessage(method, arg) || taken; });
  }
  return taken;
}

// ---- frame phases --------------------------------------------------------------------------

void World::CallStart(Component* c) {
  // Set before the call, so a Start that throws or leads back here is not run a second time.
  c->started_ = true;
  Guard(c, "Start", [&] { c->Start(); });
}

void World::RunStarts() {
  IterationScope scope(iterating_);
  // Starting may create more components; they join the list and start in this pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    c->pendingStart_ = false;
    // One that was disabled in the meantime is dropped from the queue unstarted; WalkPass starts
    // it if it finds it runnable later.
    if (!c->destroyed_ && c->runnable_ && !c->started_) CallStart(c);
  }
  pendingStart_.clear();
}

// Visits the pass's components in creation order, as a walk over every component would:
// one that becomes runnable ahead of the walk is visited, one created during it waits for the
// next pass, and one not yet started starts first (in whichever pass reaches it first).
template <class F>
void World::WalkPass(FrameHook pass, const char* hook, F&& call) {
  IterationScope scope(iterating_);
  PassList& p = passes_[PassIndex(pass)];
  const unsigned long long createdBefore = nextComponentSeq_;
  size_t i = 0;
  p.cursors.push_back(&i);
  struct Unregister {
    PassList& p;
    ~Unregister() { p.cursors.pop_back(); }
  } unregister{p};
  for (; i < p.items.size(); ++i) {
    Component* c = p.items[i];
    // The list is sorted by number, so the first component created during the walk means that all
    // after it are new too.
    if (c->seq_ >= createdBefore) break;
    if (!c->runnable_) continue;
    if (!c->started_) CallStart(c);
    // Tested again because Start may have disabled or destroyed the component.
    if (c->runnable_ && (c->hooks_ & pass)) Guard(c, hook, [&] { call(c); });
  }
}

void World::RunFixedUpdate() {
  WalkPass(kFixedUpdateHook, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
  CompactPass(kFixedUpdateHook);
}

void World::RunUpdate() {
  WalkPass(kUpdateHook, "Update", [](Component* c) { c->Update(); });
  CompactPass(kUpdateHook);
}

void World::RunLateUpdate() {
  WalkPass(kLateUpdateHook, "LateUpdate", [](Component* c) { c->LateUpdate(); });
  CompactPass(kLateUpdateHook);
}

void World::RunDelayedCalls() {
  IterationScope scope(iterating_);
  double now = Time::timeAsDouble();
  // Holds keys and not pointers, since a call may add to delayed_ and move its entries. Sorting by
  // time and then number runs calls due at the same moment in the order they were numbered.
  std::vector<std::pair<double, unsigned long long>> due;
  for (auto& d : delayed_)
    if (!d.cancelled && d.due <= now) due.emplace_back(d.due, d.seq);
  std::sort(due.begin(), due.end());
  for (auto& [when, seq] : due) {
    auto it = std::find_if(delayed_.begin(), delayed_.end(), [s = seq](const DelayedCall& d) { return d.seq == s; });
    if (it == delayed_.end() || it->cancelled) continue;
    Component* owner = it->owner.get();
    if (!owner) {
      it->cancelled = true;
      continue;
    }
    std::function<void()> fn = it->fn;
    std::string name = it->name;
    if (it->repeat > 0) {
      // Counts from the due time and not from now, so lateness does not add up: due 1.0 with
      // repeat 0.5, run at 1.2, is next due at 1.5. A call that is far behind catches up by one
      // run per pass.
      it->due += it->repeat;
    } else {
      it->cancelled = true;
    }
    // `it` may be invalidated by the call (it can schedule more calls).
    Guard(owner, "Invoke", [&] {
      if (fn) {
        fn();
      } else if (!owner->HandleMessage(name, {})) {
        LogWarning("Invoke: '{}' has no method '{}'", owner->TypeName(), name);
      }
    });
  }
  // A value of 1 means only this pass is walking, so erasing cannot disturb an outer one.
  if (iterating_ == 1) std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
}

bool World::Ready(Coroutine::promise_type& p, bool endOfFrame) {
  switch (p.wait) {
    case WaitKind::None:
      return true;
    case WaitKind::ScaledTime:
      return !endOfFrame && Time::timeAsDouble() >= p.wakeAt;
    case WaitKind::RealTime:
      return !endOfFrame && Time::unscaledTimeAsDouble() >= p.wakeAt;
    case WaitKind::NextFrame:
      return !endOfFrame && Time::frameCount() > p.frame;
    case WaitKind::EndOfFrame:
      return endOfFrame;
    case WaitKind::Until:
      // The frame test comes first, so the condition is not evaluated in the frame the wait began.
      return !endOfFrame && Time::frameCount() > p.frame && p.until();
    case WaitKind::Child:
      return false;
  }
  return false;
}

// Returns true when the sequence is over and false when it waits. The stack holds nested
// coroutines with the innermost last, and only that one is resumed.
bool World::ResumeCoroutine(RunningCoroutine& rc, bool endOfFrame) {
  Component* owner = rc.owner.get();
  if (!owner || rc.stopped) {
    rc.stopped = true;
    return true;
  }
  for (;;) {
    if (rc.stack.empty()) {
      rc.stopped = true;
      return true;
    }
    Coroutine::Handle h = rc.stack.back();
    auto& p = h.promise();
    if (p.wait == WaitKind::Child) {
      // Start the nested sequence; this frame stays waiting until it is done.
      Coroutine::Handle child = std::exchange(p.child, {});
      if (!child) {
        p.wait = WaitKind::None;
        continue;
      }
      rc.stack.push_back(child);
      continue;
    }
    if (!Ready(p, endOfFrame)) return false;
    p.wait = WaitKind::None;
    // While this is set, ReapCoroutines leaves the frame alone, even if the coroutine stops
    // itself.
    rc.running = true;
    h.resume();
    rc.running = false;
    if (rc.stopped) return true;
    // A fresh wait holds until a later pass (else a loop over EndOfFrame or a zero-second wait
    // would spin here forever); only a nested coroutine starts at once.
    if (!h.done() && p.wait != WaitKind::Child) return false;
    if (h.done()) {
      // Copied out first, because `p` lives inside the frame that the next line destroys.
      std::exception_ptr err = p.error;
      h.destroy();
      rc.stack.pop_back();
      if (err) {
        Guard(owner, "coroutine", [&] { std::rethrow_exception(err); });
        // An error ends the whole sequence: the outer coroutines are not resumed, and
        // DestroyFrames frees their frames later.
        rc.stopped = true;
        return true;
      }
      if (rc.stack.empty()) {
        rc.stopped = true;
        return true;
      }
      // The outer coroutine was waiting for the one just finished; clearing its wait lets it go on
      // within this same call.
      rc.stack.back().promise().wait = WaitKind::None;
      continue;
    }
  }
}

void World::RunCoroutines(bool endOfFrame) {
  {
    IterationScope scope(iterating_);
    // Fixed up front, so coroutines started during the pass wait for a later one. The entries are
    // held by pointer, so `rc` stays valid when the list grows.
    size_t n = coroutines_.size();
    for (size_t i = 0; i < n; ++i) {
      RunningCoroutine& rc = *coroutines_[i];
      if (!rc.stopped) ResumeCoroutine(rc, endOfFrame);
    }
  }
  ReapCoroutines();
}

void World::DestroyFrames(RunningCoroutine& rc) {
  // Goes from the innermost frame outwards. A child that was handed over but not yet started is
  // not on the stack, so it is destroyed through the promise that holds it.
  while (!rc.stack.empty()) {
    Coroutine::Handle h = rc.stack.back();
    rc.stack.pop_back();
    if (Coroutine::Handle child = std::exchange(h.promise().child, {})) child.destroy();
    h.destroy();
  }
}

void World::ReapCoroutines() {
  if (iterating_ > 0) return;
  for (auto& rc : coroutines_)
    if (rc->stopped && !rc->running) DestroyFrames(*rc);
  std::erase_if(coroutines_, [](const std::unique_ptr<RunningCoroutine>& rc) { return rc->stopped && !rc->running; });
}

// Only marks them, since the caller may itself be one of these coroutines; ReapCoroutines frees
// the frames once no pass is running.
void World::StopCoroutinesOf(const GameObject* go) {
  for (auto& rc : coroutines_)
    if (rc->ownerObject == go) rc->stopped = true;
}

void World::StopCoroutinesOf(const Component* c) {
  for (auto& rc : coroutines_)
    if (rc->owner.get() == c) rc->stopped = true;
}

}  // namespace eng
