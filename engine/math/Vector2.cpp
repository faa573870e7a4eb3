#include "engine/math/Vector2.h"

#include <ostream>
#include <stdexcept>

#include "engine/math/internal/Format.h"
#include "engine/math/internal/VectorOps.h"

namespace engine {

float Vector2::operator[](int index) const {
    return const_cast<Vector2&>(*this)[index];
}

float& Vector2::operator[](int index) {
    static constexpr float Vector2::*MEMBERS[] = {&Vector2::x, &Vector2::y};
    return internal::ComponentAt(*this, index, MEMBERS, "Invalid Vector2 index!");
}

std::string Vector2::ToString() const {
    return "(" + internal::FormatFixed(x, 2) + ", " + internal::FormatFixed(y, 2) + ")";
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    return out << v.ToString();
}

}  // namespace engine
