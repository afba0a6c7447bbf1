#pragma once
// Reads a component's editor fields from its JSON object in a prefab or scene file.
// Absent fields keep the component's defaults; a field of the wrong kind is a DataError
// naming the file and the JSON path.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/data_error.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

// Resolves object paths once the whole tree is built: "" none, "/" the root, "A/B" a path of
// child names from the root, "@Folder/Name" a resource.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  virtual void Defer(const std::string& path, const std::string& where, std::function<void(GameObject*)> assign) = 0;
};

// Names of an enumeration's values, in value order unless given explicitly.
template <class E>
struct EnumNames {
  std::vector<std::pair<std::string, E>> entries;
};

class FieldReader {
 public:
  FieldReader(const nlohmann::json& fields, std::string file, std::string path, RefResolver* resolver)
      : fields_(fields), file_(std::move(file)), path_(std::move(path)), resolver_(resolver) {}

  bool Has(const char* name) const { return fields_.is_object() && fields_.contains(name); }
  const nlohmann::json& Raw(const char* name) const { return fields_.at(name); }
  const nlohmann::json& fields() const { return fields_; }
  std::string Where(const char* name) const { return path_ + "." + name; }
  const std::string& file() const { return file_; }
  [[noreturn]] void Fail(const char* name, const std::string& what) const { throw DataError(file_, Where(name), what); }

  // One number of the field `name` (an element of it, say) as a float; a number beyond a
  // float's range fails like a field of the wrong kind.
  float Float(const char* name, const nlohmann::json& j) const;

  void Read(const char* name, float& out) const;
  void Read(const char* name, double& out) const;
  void Read(const char* name, int& out) const;
  void Read(const char* name, bool& out) const;
  void Read(const char* name, std::string& out) const;
  void Read(const char* name, Vector2& out) const;
  void Read(const char* name, Vector3& out) const;
  void Read(const char* name, Color& out) const;
  void Read(const char* name, std::vector<float>& out) const;
  void Read(const char* name, std::vector<int>& out) const;
  void Read(const char* name, std::vector<std::string>& out) const;

  // Enumerations by value name (or by number).
  template <class E>
  void ReadEnum(const char* name, E& out, const EnumNames<E>& names) const {
    if (!Has(name)) return;
    out = ParseEnum(Raw(name), names, Where(name));
  }
  template <class E>
  void ReadEnums(const char* name, std::vector<E>& out, const EnumNames<E>& names) const {
    if (!Has(name)) return;
    const auto& j = Raw(name);
    if (!j.is_array()) Fail(name, "expected an array");
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) out.push_back(ParseEnum(j[i], names, Where(name) + "[" + std::to_string(i) + "]"));
  }

  template <class T>
  void ReadRef(const char* name, Ref<T>& out) const {
    if (!Has(name)) return;
    const auto& j = Raw(name);
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) Fail(name, "expected an object path");
    DeferRef(j.get<std::string>(), Where(name), &out);
  }
  template <class T>
  void ReadRefs(const char* name, std::vector<Ref<T>>& out) const {
    if (!Has(name)) return;
    const auto& j = Raw(name);
    if (!j.is_array()) Fail(name, "expected an array of object paths");
    out.assign(j.size(), Ref<T>());
    for (size_t i = 0; i < j.size(); ++i) {
      if (j[i].is_null()) continue;
      if (!j[i].is_string()) Fail(name, "expected an object path");
      DeferRef(j[i].get<std::string>(), Where(name) + "[" + std::to_string(i) + "]", &out[i]);
    }
  }

 private:
  template <class E>
  E ParseEnum(const nlohmann::json& j, const EnumNames<E>& names, const std::string& where) const {
    if (j.is_number_integer()) {
      // Only the numbers of known values; anything else would be an enumeration out of range.
      for (auto& [n, v] : names.entries)
        if (j.get<long long>() == static_cast<long long>(v)) return v;
      throw DataError(file_, where, "unknown value " + j.dump());
    }
    if (!j.is_string()) throw DataError(file_, where, "expected an enumeration name");
    for (auto& [n, v] : names.entries)
      if (n == j.get<std::string>()) return v;
    throw DataError(file_, where, "unknown value '" + j.get<std::string>() + "'");
  }
  template <class T>
  void DeferRef(const std::string& p, const std::string& where, Ref<T>* out) const {
    if (p.empty()) {
      *out = nullptr;
      return;
    }
    if (!resolver_) throw DataError(file_, where, "object references are not allowed here");
    std::string file = file_;
    resolver_->Defer(p, where, [out, file, where](GameObject* go) {
      if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
        *out = go;
      } else if constexpr (std::is_same_v<T, Transform>) {
        *out = go ? go->transform() : nullptr;
      } else {
        T* c = go ? go->GetComponent<T>() : nullptr;
        if (go && !c) throw DataError(file, where, "object '" + go->name() + "' lacks the referenced component");
        *out = c;
      }
    });
  }

  const nlohmann::json& fields_;
  std::string file_;
  std::string path_;
  RefResolver* resolver_;
};

}  // namespace eng
