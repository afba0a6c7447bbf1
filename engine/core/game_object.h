/*
 * Owns components and searches for them across the hierarchy. Each lookup walks the owned list
 * with dynamic_cast and passes over components that IsDead reports; the wider searches repeat that
 * on children through the embedded Transform, or on ancestors through parent(). Downward searches
 * stop at an inactive object unless includeInactive is set, while the upward one ignores activity.
 * Pointers handed out by the lookups carry no ownership.
 */
#pragma once
// An object in the world: a name, a tag, an activation flag, a transform with ordered
// children, and its components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

// A forward declaration is enough for the owning vector, but code that instantiates the lookup
// templates needs the complete type for dynamic_cast.
class Component;

class GameObject : public Object {
 public:
  // A new live object at the root of the world (or under a parent).
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  // A template object that belongs to no scene and receives no hooks.
  static GameObject* CreateAsset(std::string name);

  // Components are uniquely owned and transform_ is built with this object's address, so a
  // member-wise copy could not stand on its own.
  GameObject(const GameObject&) = delete;
  ~GameObject() override;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  GameObject* parent() const;
  std::vector<GameObject*> children() const;

  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool isAsset() const { return isAsset_; }
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves c empty.
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  void AttachComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The first match in list order wins, and a class derived from T matches too. Null when nothing
  // fits.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDead(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDead(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first, children in order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // The return comes before the children are visited, so an inactive object hides its whole
    // subtree. Assets are searched whatever their flag says.
    if (!includeInactive && !activeInHierarchy_ && !isAsset_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ct : transform_.children())
      if (T* t = ct->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    // The search begins with this object, so its own component wins over an ancestor's.
    for (const GameObject* g = this; g; g = g->parent())
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }

  // Finders over live objects, in creation order.
  static GameObject* Find(std::string_view name);  // active objects only
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Transform;
  friend void DontDestroyOnLoad(GameObject*);
  explicit GameObject(std::string name);
  static bool IsDead(const Component* c);
  void OnParentChanged();
  void RefreshActive(bool parentActive);
  // Appends to the caller's vector, so the recursion builds one list, parents before their
  // children, without merging partial results.
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isAsset_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDead(c.get())) out.push_back(t);
    for (Transform* ct : transform_.children()) ct->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Starts false although activeSelf_ starts true: until it is set, downward searches without
  // includeInactive find nothing on an object that is not an asset.
  bool activeInHierarchy_ = false;
  bool isAsset_ = false;
  bool destroyed_ = false;
  bool survivesLoad_ = false;
  bool constructing_ = false;  // being built by Instantiate or a loader: hooks held back
  int sceneGeneration_ = 0;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace eng

#include "engine/core/world.h"
