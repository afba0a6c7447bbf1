#pragma once
// Reads a component's editor fields from its JSON object in a prefab or scene file.
// Absent fields keep the component's defaults; a field of the wrong kind is a DataError
// naming the file and the JSON path.
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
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
  bool Has(const char* name) const;
  const nlohmann::json& Raw(const char* name) const;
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
    const size_t n = ArraySize(name, "an array of objects");
    std::vector<T> list;
    list.reserve(n);
    for (size_t i = 0; i < n; ++i) list.push_back(read(Record(Element(name, i), Where(name, i))));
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
    const size_t n = ArraySize(name, "an array");
    out.clear();
    for (size_t i = 0; i < n; ++i) out.push_back(ParseEnum(Element(name, i), names, Where(name, i)));
  }

  template <class T>
  void ReadRef(const char* name, Ref<T>& out) const {
    if (!Has(name)) return;
    if (auto path = RefPath(name, Raw(name)))
      DeferRef(*path, Where(name), &out);
    else
      out = nullptr;
  }
  template <class T>
  void ReadRefs(const char* name, std::vector<Ref<T>>& out) const {
    if (!Has(name)) return;
    const size_t n = ArraySize(name, "an array of object paths");
    out.assign(n, Ref<T>());
    for (size_t i = 0; i < n; ++i)
      if (auto path = RefPath(name, Element(name, i))) DeferRef(*path, Where(name, i), &out[i]);
  }

 private:
  // "name[i]"'s path.
  std::string Where(const char* name, size_t i) const { return Where(name) + "[" + std::to_string(i) + "]"; }
  // The size of the array `name`; anything else fails, saying `expected` was wanted.
  size_t ArraySize(const char* name, const char* expected) const;
  const nlohmann::json& Element(const char* name, size_t i) const;
  // An object path, or nothing for null; anything else fails.
  std::optional<std::string> RefPath(const char* name, const nlohmann::json& j) const;

  // An enumeration's value as written: a whole number or a value name.
  struct EnumToken {
    bool isNumber = false;
    int number = 0;
    std::string name;
  };
  EnumToken ReadEnumToken(const nlohmann::json& j, const std::string& where) const;
  [[noreturn]] void FailUnknownEnum(const EnumToken& token, const std::string& where) const;

  template <class E>
  E ParseEnum(const nlohmann::json& j, const EnumNames<E>& names, const std::string& where) const {
    const EnumToken token = ReadEnumToken(j, where);
    // Only the numbers of known values; anything else would be an enumeration out of range.
    for (auto& [n, v] : names.entries)
      if (token.isNumber ? token.number == static_cast<long long>(v) : n == token.name) return v;
    FailUnknownEnum(token, where);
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
