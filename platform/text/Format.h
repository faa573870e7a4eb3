#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/FormatArg.h"
#include "platform/text/FormatError.h"

namespace platform {

// Composite formatting with the invariant culture: "{index[,alignment][:format]}" items, "{{" and
// "}}" for literal braces. Numbers take the standard specifiers G, N, F, D, X, E and P, each with
// an optional precision, or a custom pattern of 0, #, '.', ',', '%' and literal text; strings,
// booleans and null ignore the format. Throws FormatError for a malformed format string.
std::string Format(std::string_view format, const std::vector<FormatArg>& args);

template <typename... Args>
requires(std::constructible_from<FormatArg, Args&&>&&...) std::string
    Format(std::string_view format, Args&&... args) {
    return Format(format, std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
}

}  // namespace platform
