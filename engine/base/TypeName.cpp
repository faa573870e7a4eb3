/*
 * Makes type names readable with the C++ ABI's demangler. SimpleTypeName shortens what
 * QualifiedTypeName returns.
 */
#include "engine/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler's buffer comes from malloc, so it must go back through free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
    std::string name = QualifiedTypeName(type);
    // Drop template arguments, then every enclosing namespace or class.
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    // Searching for the last "::" works only once the arguments are gone: "a::Box<b::Item>" is now
    // "a::Box" and gives "Box", not "Item>".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace engine
