#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

class KRComponent;
class PhysicsObject;

// An entry of an object definition's "components": it makes that behaviour for each object of the kind.
class ComponentDefinition {
public:
    virtual ~ComponentDefinition() = default;

    virtual std::unique_ptr<KRComponent> create(PhysicsObject& owner) const = 0;
};

// Each makes the definition of a component from an element of "components" whose "type" is its key. The world, which
// defines the components, fills them in at launch; an element of a type that none reads adds nothing.
using ComponentReader = std::function<std::unique_ptr<ComponentDefinition>(const nlohmann::json& element)>;
inline std::map<std::string, ComponentReader> componentReaders;
