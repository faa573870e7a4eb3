#include "engine/math/Vector4.h"

#include <ostream>
#include <stdexcept>

#include "engine/math/internal/Format.h"

namespace engine {

float Vector4::operator[](int index) const {
    return const_cast<Vector4&>(*this)[index];
}

float& Vector4::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Vector4 index!");
    }
}

std::string Vector4::ToString() const {
    return "(" + internal::FormatFixed(x, 2) + ", " + internal::FormatFixed(y, 2) + ", " +
           internal::FormatFixed(z, 2) + ", " + internal::FormatFixed(w, 2) + ")";
}

std::ostream& operator<<(std::ostream& out, const Vector4& v) {
    return out << v.ToString();
}

}  // namespace engine
