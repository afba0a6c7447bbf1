/*
 * Builds template object trees from JSON. BuildNode makes one object, fresh or from another
 * template, and ApplyNode sets its fields, adds its components and calls BuildNode for its
 * children, so the two recurse together. References from components to other objects are queued in
 * DeferredRefs during this walk and assigned by ResolveAll afterwards, which lets a reference name
 * an object that is built later. Errors found in the data are thrown as DataError with the file
 * and the JSON path of the faulty field.
 */
#include "engine/resources/prefab_builder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/data_error.h"
#include "engine/core/data_json.h"
#include "engine/core/field_reader.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"

namespace eng {

namespace {

using json = nlohmann::json;

// Collects references while a file is built and resolves them once every object exists.
class DeferredRefs : public RefResolver {
 public:
  // Keeps a pointer to the caller's vector, which is still empty at this point and is filled as
  // roots are built. The vector has to outlive this object.
  DeferredRefs(std::string file, std::vector<GameObject*>* roots, bool pathsStartAtRoot)
      : file_(std::move(file)), roots_(roots), startAtRoot_(pathsStartAtRoot) {}

  void Defer(const std::string& path, const std::string& where, std::function<void(GameObject*)> assign) override {
    // The JSON path is stored too, so a reference that fails in ResolveAll can still be reported
    // at the field that holds it.
    pending_.push_back({path, where, std::move(assign)});
  }

  void ResolveAll() {
    for (auto& p : pending_) p.assign(Find(p.path, p.where));
    pending_.clear();
  }

 private:
  struct Pending {
    std::string path, where;
    std::function<void(GameObject*)> assign;
  };

  // Handles three forms of path. "@name" is another template, loaded through Resources. With
  // startAtRoot_ false, the path is relative to the single root, and "/" is that root itself. With
  // it true, the first segment names one of the roots: "Tank/Turret/Gun" looks for "Turret/Gun"
  // under the root "Tank".
  GameObject* Find(const std::string& path, const std::string& where) const {
    if (path.starts_with("@")) {
      GameObject* asset = Resources::Load(path.substr(1));
      if (!asset) throw DataError(file_, where, "no template '" + path.substr(1) + "'");
      return asset;
    }
    if (roots_->empty()) throw DataError(file_, where, "nothing to reference");
    if (!startAtRoot_) {
      GameObject* root = roots_->front();
      if (path == "/") return root;
      Transform* t = root->transform()->Find(path);
      if (!t) throw DataError(file_, where, "no object at '" + path + "'");
      return t->gameObject();
    }
    std::string head = path.substr(0, path.find('/'));
    for (GameObject* r : *roots_) {
      if (r->name() != head) continue;
      // Without a slash, head is the whole path and the root itself is meant.
      if (head.size() == path.size()) return r;
      // A root with the right name but no such descendant does not end the search, since several
      // roots may share a name; the first full match is returned.
      if (Transform* t = r->transform()->Find(path.substr(head.size() + 1))) return t->gameObject();
    }
    throw DataError(file_, where, "no object at '" + path + "'");
  }

  std::string file_;
  std::vector<GameObject*>* roots_;
  bool startAtRoot_;
  std::vector<Pending> pending_;
};

float Num(const json& j, const std::string& file, const std::string& where) {
  if (!j.is_number()) throw DataError(file, where, "expected a number");
  const std::optional<float> f = JsonFloat(j);
  if (!f) throw DataError(file, where, "number " + j.dump() + " is out of range");
  return *f;
}

Vector3 Vec(const json& j, const std::string& file, const std::string& where) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw DataError(file, where, "expected [x, y] or [x, y, z]");
  // A missing z becomes 0 and is not taken from the object, so a two-number position on a template
  // instance resets its z.
  return {Num(j[0], file, where), Num(j[1], file, where), j.size() == 3 ? Num(j[2], file, where) : 0.f};
}

// Objects nest at most this deep, templates placed in templates included: copying, destroying
// and walking a tree go down it recursively.
constexpr int kMaxObjectDepth = 512;

// The number of levels of objects in the tree under `root`, itself included.
int Height(const Transform* root) {
  int height = 0;
  // Walks with its own stack instead of recursion, each entry carrying its level. A root with a
  // child and a grandchild gives 3.
  std::vector<std::pair<const Transform*, int>> open{{root, 1}};
  while (!open.empty()) {
    auto [t, level] = open.back();
    open.pop_back();
    height = std::max(height, level);
    for (int i = 0; i < t->childCount(); ++i) open.emplace_back(t->GetChild(i), level + 1);
  }
  return height;
}

[[noreturn]] void TooDeep(const std::string& file, const std::string& where) {
  throw DataError(file, where, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
}

// Declared ahead because BuildNode and ApplyNode call each other.
void ApplyNode(GameObject* go, const json& node, const std::string& file, const std::string& where, int depth,
               DeferredRefs& refs);

// `depth`: the number of objects above this one.
GameObject* BuildNode(const json& node, GameObject* parent, const std::string& file, const std::string& where,
                      int depth, DeferredRefs& refs) {
  if (!node.is_object()) throw DataError(file, where, "expected an object");
  // depth starts at 0 for a root, so 511 is the last value allowed and makes the 512th level.
  if (depth >= kMaxObjectDepth) TooDeep(file, where);
  GameObject* go;
  if (node.contains("prefab")) {
    const json& p = node["prefab"];
    if (!p.is_string()) throw DataError(file, where + ".prefab", "expected a template path");
    GameObject* tmpl = Resources::Load(p.get<std::string>());
    if (!tmpl) throw DataError(file, where + ".prefab", "no template '" + p.get<std::string>() + "'");
    // The template's root takes the place of this node, so its deepest object lies at level depth
    // + Height. A template 3 levels high fits at depth 509 (512) but not at 510 (513). Checked
    // before copying, since the copy itself goes down the tree recursively.
    if (depth + Height(tmpl->transform()) > kMaxObjectDepth) TooDeep(file, where + ".prefab");
    go = InstantiateTrees({tmpl}, true, true, parent)[0];
  } else {
    std::string name = "GameObject";
    if (node.contains("name")) {
      if (!node["name"].is_string()) throw DataError(file, where + ".name", "expected a string");
      name = node["name"].get<std::string>();
    }
    go = parent ? GameObject::Create(name, parent) : GameObject::CreateAsset(name);
  }
  // Runs for template instances as well, so fields given in the node are laid over the values
  // copied from the template.
  ApplyNode(go, node, file, where, depth, refs);
  return go;
}

void ApplyNode(GameObject* go, const json& node, const std::string& file, const std::string& where, int depth,
               DeferredRefs& refs) {
  // nlohmann::json keeps object keys sorted, so fields are applied alphabetically and not in file
  // order. Children, for instance, are built before this object's own components are attached.
  for (auto& [key, value] : node.items()) {
    std::string at = where + "." + key;
    if (key == "name") {
      if (!value.is_string()) throw DataError(file, at, "expected a string");
      go->set_name(value.get<std::string>());
    } else if (key == "tag") {
      if (!value.is_string()) throw DataError(file, at, "expected a string");
      go->set_tag(value.get<std::string>());
    } else if (key == "layer") {
      if (!value.is_number_integer()) throw DataError(file, at, "expected an integer");
      go->set_layer(value.get<int>());
    } else if (key == "active") {
      if (!value.is_boolean()) throw DataError(file, at, "expected true or false");
      go->SetActive(value.get<bool>());
    } else if (key == "position") {
      go->transform()->set_localPosition(Vec(value, file, at));
    } else if (key == "rotation") {
      // A rotation is one number, the angle about z; the x and y angles become 0.
      go->transform()->set_localEulerAngles({0, 0, Num(value, file, at)});
    } else if (key == "scale") {
      // A single number scales x and y alike and leaves z at 1, so 2 gives (2, 2, 1).
      go->transform()->set_localScale(value.is_number() ? Vector3{Num(value, file, at), Num(value, file, at), 1}
                                                        : Vec(value, file, at));
    } else if (key == "components") {
      if (!value.is_array()) throw DataError(file, at, "expected an array");
      for (size_t i = 0; i < value.size(); ++i) {
        const json& cj = value[i];
        std::string cat = at + "[" + std::to_string(i) + "]";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          throw DataError(file, cat, "a component needs a \"type\"");
        std::string type = cj["type"].get<std::string>();
        // A component of a type the template already has is overridden, not added.
        Component* existing = nullptr;
        // Overriding has to be asked for with "override": true; without it a second component of
        // the same type is added. If the object has several of that type, the last one is taken,
        // and if it has none, a new one is created below.
        if (cj.value("override", false))
          for (auto& c : go->components())
            if (type == c->TypeName()) existing = c.get();
        // Passing refs lets object references among the component's fields be queued instead of
        // looked up while the tree is incomplete.
        FieldReader reader(cj, file, cat, &refs);
        if (existing) {
          existing->ReadFields(reader);
          continue;
        }
        std::unique_ptr<Component> c = ComponentRegistry::Create(type);
        if (!c) throw DataError(file, cat + ".type", "unknown component type '" + type + "'");
        if (cj.contains("enabled")) {
          if (!cj["enabled"].is_boolean()) throw DataError(file, cat + ".enabled", "expected true or false");
          c->set_enabled(cj["enabled"].get<bool>());
        }
        // Fields are read while c still owns the component, so if reading throws, the component is
        // destroyed without having been attached.
        c->ReadFields(reader);
        go->AttachComponent(std::move(c));
      }
    } else if (key == "children") {
      if (!value.is_array()) throw DataError(file, at, "expected an array");
      // Each entry makes a new object under go, beside any children that came with a template. A
      // matching name does not edit an existing child.
      for (size_t i = 0; i < value.size(); ++i)
        BuildNode(value[i], go, file, at + "[" + std::to_string(i) + "]", depth + 1, refs);
    } else if (key == "prefab" || key == "comment") {
      // handled by BuildNode / notes for people editing the file
    } else {
      throw DataError(file, at, "unknown object field '" + key + "'");
    }
  }
}

}  // namespace

GameObject* PrefabBuilder::BuildTemplate(const json& node, const std::string& file) {
  std::vector<GameObject*> roots;
  DeferredRefs refs(file, &roots, false);
  try {
    roots.push_back(BuildNode(node, nullptr, file, "$", 0, refs));
    // Has to follow the push_back, because Find looks the paths up in roots and throws when it is
    // empty.
    refs.ResolveAll();
  } catch (...) {
    // Half-built templates must not linger as assets; the error goes on to the caller.
    for (GameObject* r : roots) DestroyImmediate(r);
    throw;
  }
  return roots.front();
}

// Builds the listed trees as one unit and returns their roots in list order; an empty array gives
// an empty vector. An error in one node fails the whole call.
std::vector<GameObject*> PrefabBuilder::BuildTemplates(const json& nodes, const std::string& file,
                                                       const std::string& where) {
  if (!nodes.is_array()) throw DataError(file, where, "expected an array of objects");
  std::vector<GameObject*> roots;
  DeferredRefs refs(file, &roots, true);
  try {
    for (size_t i = 0; i < nodes.size(); ++i)
      roots.push_back(BuildNode(nodes[i], nullptr, file, where + "[" + std::to_string(i) + "]", 0, refs));
    // The trees share one DeferredRefs and are resolved together, so the first can refer to an
    // object in the last.
    refs.ResolveAll();
  } catch (...) {
    for (GameObject* r : roots) DestroyImmediate(r);
    throw;
  }
  return roots;
}

}  // namespace eng
