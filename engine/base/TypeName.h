#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a type, without namespaces or template noise: "GameManager", not
// "N4game13GameManagerE". Used wherever the system shows or keys by a type's simple name
// (log lines, created singleton objects, configuration assets).
std::string SimpleTypeName(const std::type_info& type);

// The full demangled name, namespaces included ("game::GameManager").
std::string QualifiedTypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return SimpleTypeName(typeid(T));
}

}  // namespace engine
