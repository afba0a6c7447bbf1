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

  // Every Read asks through Has, which remembers the name for WarnUnread.
  bool Has(const char* name) const {
    asked_.push_back(name);
    return fields_.is_object() && fields_.contains(name);
  }
  const nlohmann::json& Raw(const char* name) const { return fields_.at(name); }
  const nlohmann::json& fields() const { return fields_; }
  // The JSON path of a member: "path.name", or just "name" at the top of a file.
  std::string Where(const char* name) const { return path_.empty() ? std::string(name) : path_ + "." + name; }
  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  // For readers of nested records whose members refer to objects.
  RefResolver* resolver() const { return resolver_; }
  [[noreturn]] void Fail(const char* name, const std::string& what) const { throw DataError(file_, Where(name), what); }
  // "a number", "an object", ...: what a JSON value is, for error messages.
  static std::string KindOf(const nlohmann::json& j);
  // A whole number that fits an int (5 or 5.0), else a DataError at `where`.
  int WholeNumber(const nlohmann::json& j, const std::string& where) const;

  // A reader of a nested record (a JSON object) at `path`; anything else is a DataError there.
  FieldReader Record(const nlohmann::json& j, std::string path) const;

  // A member that is one record: `read(const FieldReader&)` reads it through a reader whose
  // paths name the member ("enemyTeam.statue").
  template <class T, class F>
  void ReadRecord(const char* name, T& out, F read) const {
    if (!Has(name)) return;
    out = read(Record(Raw(name), Where(name)));
  }
  // A list of records: each element an object read by `read`, its paths naming the element
  // ("spawnGroups[1].time"). The list is replaced only when every element reads.
  template <class T, class F>
  void ReadRecords(const char* name, std::vector<T>& out, F read) const {
    if (!Has(name)) return;
    const nlohmann::json& j = Raw(name);
    if (!j.is_array()) Fail(name, "expected an array of objects, found " + KindOf(j));
    std::vector<T> list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) list.push_back(read(Record(j[i], Where(name) + "[" + std::to_string(i) + "]")));
    out = std::move(list);
  }

  // Logs a warning for each member of the record that no Read asked for (a component's
  // "type" excepted): a misspelt member would otherwise be ignored without a word.
  void WarnUnread() const;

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

  // A number the game uses as a count, a size, a length or an amount: one outside [min, max]
  // is an error naming the range, so that nothing later overflows or allocates without end.
  void ReadInRange(const char* name, int& out, int min, int max) const;
  void ReadInRange(const char* name, float& out, float min, float max) const;
  // An element `j` of the field `name` as such a whole number.
  int IntInRange(const char* name, const nlohmann::json& j, int min, int max) const;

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
    if (j.is_number()) {
      // Only the numbers of known values; anything else would be an enumeration out of range.
      const int i = WholeNumber(j, where);
      for (auto& [n, v] : names.entries)
        if (i == static_cast<long long>(v)) return v;
      throw DataError(file_, where, "unknown value " + j.dump() + " (out of range)");
    }
    if (!j.is_string()) throw DataError(file_, where, "expected a value name or number, found " + KindOf(j));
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
  mutable std::vector<const char*> asked_;
};

}  // namespace eng
