#pragma once
// Owner of every object: live objects in creation order, templates, pending destruction,
// delayed calls and running coroutines.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/frame_hook.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace eng {

class Component;

// Deep copy of a template or live object: every component copied with its editor fields,
// references inside the copied tree pointed at the copies. Name gets " (Clone)" appended.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, float rotationZ = 0, GameObject* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, GameObject* parent = nullptr) {
  const GameObject* src = originalComponent->gameObject();
  GameObject* copy = Instantiate(src, parent, false);
  // The component at the same place on the copy; destroyed ones were not copied.
  size_t index = 0;
  for (const auto& c : originalComponent->gameObject()->components()) {
    if (c.get() == originalComponent) return c->alive() ? static_cast<T*>(copy->components()[index].get()) : nullptr;
    if (c->alive()) ++index;
  }
  return nullptr;
}

// Copies several trees at once, so references between them point at the copies. As assets
// (templates, optionally under an asset parent) they get no hooks; otherwise each root wakes in
// order. keepNames leaves the names as they are.
std::vector<GameObject*> InstantiateTrees(const std::vector<const GameObject*>& originals, bool asAssets,
                                          bool keepNames, GameObject* assetParent = nullptr);

// Marks for destruction at the end of the frame (or after a delay in scaled time).
void Destroy(Object* obj, float delay = 0);
// Destroys now: OnDisable, then OnDestroy; the memory goes at the end of the frame.
void DestroyImmediate(Object* obj);
// Keeps the root of this object alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);

void LogHookError(Component* c, const char* hook, const char* what);

class World {
 public:
  static World& Get();

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t liveObjectCount() const;
  size_t componentCount() const { return components_.size(); }

  // Frame phases, called by the engine loop.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunDelayedCalls();
  void RunCoroutines(bool endOfFrame);
  void FlushDestroyed();
  void DispatchApplicationQuit();

  // Destroys every live object that was not marked to survive (with its coroutines).
  void DestroySceneObjects();
  // Destroys everything, templates included; used between tests.
  void Clear();

  // Runs a hook, logging (not swallowing silently) an exception with the object and type.
  template <class F>
  void Guard(Component* c, const char* hook, F&& f);
  int errorCount() const { return errorCount_; }
  // True while a frame phase walks the object lists (structural changes must wait).
  bool iterating() const { return iterating_ > 0; }
  void ResetErrorCount() { errorCount_ = 0; }
  // Tests set this so an exception in a hook fails them instead of only being logged.
  void set_rethrowHookExceptions(bool v) { rethrow_ = v; }

  // Puts a component that just became runnable on the lists of the passes it has work in
  // (its per-frame hooks, and every pass until it has started).
  void ListForPasses(Component* c);
  // Components on a pass's list (runnable ones with work, and some waiting to be dropped).
  size_t passListSize(FrameHook pass) const { return passes_[PassIndex(pass)].items.size(); }

  // Message to a named object: every component's HandleMessage. False when nobody took it.
  bool SendMessageTo(const std::string& objectName, const std::string& method, const std::string& arg);

 private:
  friend class GameObject;
  friend class Component;
  friend GameObject* Instantiate(const GameObject*, GameObject*, bool);
  friend GameObject* Instantiate(const GameObject*, Vector3, float, GameObject*);
  friend void DontDestroyOnLoad(GameObject*);
  friend void Destroy(Object*, float);
  friend void DestroyImmediate(Object*);

  struct DelayedCall {
    Ref<Component> owner;
    std::string name;
    std::function<void()> fn;
    double due;
    float repeat;
    unsigned long long seq;
    bool cancelled = false;
  };
  struct RunningCoroutine {
    Ref<Component> owner;
    GameObject* ownerObject;
    std::vector<Coroutine::Handle> stack;  // outermost frame first; the last one runs
    unsigned long long id;
    bool running = false;
    bool stopped = false;
  };
  struct PendingDestroy {
    Ref<Object> target;
    double due;
  };

  // The components a frame pass visits, in creation order. Entries are dropped lazily (once
  // a pass is over) when they no longer have work there.
  struct PassList {
    std::vector<Component*> items;
    std::vector<size_t*> cursors;  // positions of the walks under way, kept right on insertion
  };
  static constexpr size_t PassIndex(FrameHook pass) {
    return pass == kFixedUpdateHook ? 0 : pass == kUpdateHook ? 1 : 2;
  }
  template <class F>
  void WalkPass(FrameHook pass, const char* hook, F&& call);
  void CompactPass(FrameHook pass);

  using CloneMap = std::unordered_map<const Object*, Object*>;
  GameObject* CloneDetached(const GameObject* original);
  GameObject* CopyTree(const GameObject* src, GameObject* parent, CloneMap& map, bool rename, bool assetRoot);
  std::vector<GameObject*> CloneTrees(const std::vector<const GameObject*>& originals, bool asAsset, bool keepNames,
                                      GameObject* assetParent);
  friend std::vector<GameObject*> InstantiateTrees(const std::vector<const GameObject*>&, bool, bool, GameObject*);
  GameObject* Register(std::unique_ptr<GameObject> go);
  void RegisterComponent(Component* c);
  void Activate(GameObject* go);
  void WakeTree(GameObject* go);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void StopCoroutinesOf(const GameObject* go);
  void StopCoroutinesOf(const Component* c);
  bool ResumeCoroutine(RunningCoroutine& rc, bool endOfFrame);
  void DestroyFrames(RunningCoroutine& rc);
  void ReapCoroutines();
  void CallStart(Component* c);
  bool Ready(Coroutine::promise_type& p, bool endOfFrame);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> assets_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> components_;  // creation order; destroyed ones nulled, compacted at frame end
  PassList passes_[3];                   // FixedUpdate, Update, LateUpdate
  unsigned long long nextComponentSeq_ = 1;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<DelayedCall> delayed_;
  std::vector<std::unique_ptr<RunningCoroutine>> coroutines_;
  std::vector<PendingDestroy> pendingDestroy_;
  struct IterationScope {
    int& depth;
    explicit IterationScope(int& d) : depth(d) { ++depth; }
    ~IterationScope() { --depth; }
  };
  int iterating_ = 0;
  unsigned long long nextSeq_ = 1;
  bool componentsDirty_ = false;
  int errorCount_ = 0;
  bool rethrow_ = false;
};

template <class F>
void World::Guard(Component* c, const char* hook, F&& f) {
  if (rethrow_) {
    f();
    return;
  }
  try {
    f();
  } catch (const std::exception& e) {
    ++errorCount_;
    LogHookError(c, hook, e.what());
  }
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (auto& go : World::Get().objects())
    if (!go->destroyed() && (includeInactive || go->activeInHierarchy()))
      if (T* t = go->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (auto& go : World::Get().objects())
    if (!go->destroyed() && (includeInactive || go->activeInHierarchy()))
      for (T* t : go->GetComponents<T>()) out.push_back(t);
  return out;
}

}  // namespace eng
