/*
 * Formats a rectangle as text with two decimals for each value; the stream operator prints the
 * same string that ToString returns.
 */
#include "engine/math/Rect.h"

#include <ostream>

#include "engine/math/internal/Format.h"

namespace engine {

std::string Rect::ToString() const {
    return "(x:" + internal::FormatFixed(x, 2) + ", y:" + internal::FormatFixed(y, 2) +
           ", width:" + internal::FormatFixed(width, 2) + ", height:" + internal::FormatFixed(height, 2) +
           ")";
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << rect.ToString();
}

}  // namespace engine
