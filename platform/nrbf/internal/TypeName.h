#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::nrbf::internal {

// A managed type name as class records carry it, e.g.
// "System.Collections.Generic.List`1[[OtherGame, Game, Version=1.0.0.0, ...]][]".
struct TypeName {
    std::string Name;                 // "System.Collections.Generic.List`1"
    std::vector<TypeName> Arguments;  // generic arguments, each possibly with its own library
    std::string Library;              // "Game, Version=..." when qualified, else empty
    int ArrayRank = 0;                // number of trailing "[]"

    // The name without its namespace or enclosing types: "List`1", "OtherGame".
    std::string_view SimpleName() const;
};

// Parses a type name with an optional library suffix; nullopt for anything malformed or
// nested deeper than a few generic levels.
std::optional<TypeName> ParseTypeName(std::string_view text);

}  // namespace platform::nrbf::internal
