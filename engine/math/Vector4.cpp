#include "engine/math/Vector4.h"

#include <ostream>
#include <stdexcept>

#include "engine/math/internal/Format.h"
#include "engine/math/internal/VectorOps.h"

namespace engine {

float Vector4::operator[](int index) const {
    return const_cast<Vector4&>(*this)[index];
}

float& Vector4::operator[](int index) {
    static constexpr float Vector4::*MEMBERS[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
    return internal::ComponentAt(*this, index, MEMBERS, "Invalid Vector4 index!");
}

std::string Vector4::ToString() const {
    return "(" + internal::FormatFixed(x, 2) + ", " + internal::FormatFixed(y, 2) + ", " +
           internal::FormatFixed(z, 2) + ", " + internal::FormatFixed(w, 2) + ")";
}

std::ostream& operator<<(std::ostream& out, const Vector4& v) {
    return out << v.ToString();
}

}  // namespace engine
