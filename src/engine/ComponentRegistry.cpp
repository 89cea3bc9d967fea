// Registered component factories.
#include "engine/ComponentRegistry.h"

namespace engine {

// Maps type names to factories in a table built on first use, so registration does not depend on
// static initialisation order. The std::less<> comparator lets lookups take a string_view without
// building a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& ComponentRegistry::Table() {
    static std::map<std::string, Factory, std::less<>> table;
    return table;
}

// Registering a name again replaces its earlier factory.
void ComponentRegistry::Add(std::string name, Factory factory) { Table()[std::move(name)] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    if (it == t.end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

}  // namespace engine
