// Component factories by registered type name, so templates and scenes can name their components.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T> static void Register() {
        Add(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    static void Add(std::string name, Factory factory);
    /// A new component of that type, or none when no type of that name was registered.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);

private:
    static std::map<std::string, Factory, std::less<>>& Table();
};

}  // namespace engine
