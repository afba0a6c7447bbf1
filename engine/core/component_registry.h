#pragma once
// Type name -> factory, for components named in data files. Each module registers its
// components from an explicit Register...Components() call (static registration objects
// would be dropped by the linker from static libraries).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void Register(const std::string& typeName, Factory factory);
  template <class T>
  static void Register(const std::string& typeName) {
    Register(typeName, [] { return std::make_unique<T>(); });
  }
  // Null when the name is unknown.
  static std::unique_ptr<Component> Create(const std::string& typeName);
  static bool Has(const std::string& typeName);
  static std::vector<std::string> Names();
};

}  // namespace eng
