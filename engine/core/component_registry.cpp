/*
 * Maps type names to factories in one table, so that components can be created from names in data.
 */
#include "engine/core/component_registry.h"

#include <map>

namespace eng {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Table() {
  // Built on first use, so registration does not depend on static initialization order.
  static std::map<std::string, ComponentRegistry::Factory> table;
  return table;
}
}  // namespace

// Registering a name again replaces its factory.
void ComponentRegistry::Register(const std::string& typeName, Factory factory) { Table()[typeName] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
  // Uses find because operator[] would insert an empty factory for an unknown name.
  auto it = Table().find(typeName);
  return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Table().count(typeName) != 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}

}  // namespace eng
