/*
 * Element access, construction, inversion and products for a 4x4 float matrix of sixteen named
 * members. The kElements table of member pointers ties a flat index to a member, and the indexers,
 * ToArray and FromArray all go through it, so its order defines the storage layout. Determinant
 * and Inverse copy the matrix to an array and share Adjugate, which works in double and is rounded
 * to float at the end. Matrix products reduce to matrix-times-vector products, one for each
 * column.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "engine/math/internal/Format.h"

namespace engine {
namespace {

// The elements in storage order: index = row + 4 * column.
// clang-format off
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};
// clang-format on

int CheckedIndex(int row, int column) {
    // Row and column are checked separately because a bad pair can still give an index in range:
    // (4, 0) would give 4, which is m01.
    if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid matrix index!");
    return row + 4 * column;
}

// The determinant of the 3x3 matrix left when row skipRow and column skipColumn are struck out.
double Minor(const std::array<float, 16>& m, int skipRow, int skipColumn) {
    int rows[3], columns[3];
    // Collects the three indices that remain, in ascending order: skipRow 1 leaves rows 0, 2, 3.
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != skipRow) rows[n++] = i;
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != skipColumn) columns[n++] = i;
    // Widening to double makes each product of two float elements exact before the subtractions,
    // where cancellation would magnify rounding errors.
    auto a = [&](int row, int column) -> double { return m[rows[row] + 4 * columns[column]]; };
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
           a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

// The adjugate (transposed cofactors) of a column-major matrix, and the determinant.
double Adjugate(const std::array<float, 16>& m, std::array<double, 16>& adjugate) {
    // Minor gets column and row swapped, and that is what transposes the cofactors: the element at
    // row 0, column 1 comes from striking out row 1 and column 0.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            adjugate[row + 4 * column] = ((row + column) % 2 ? -1.0 : 1.0) * Minor(m, column, row);
    // Expanded along the first row.
    double determinant = 0.0;
    // m[4 * column] walks along row 0, while adjugate[column] walks down column 0, which holds the
    // cofactors of that row because of the transposition.
    for (int column = 0; column < 4; ++column) determinant += m[4 * column] * adjugate[column];
    return determinant;
}

}  // namespace

float Matrix4x4::operator()(int row, int column) const {
    return this->*kElements[CheckedIndex(row, column)];
}

float& Matrix4x4::operator()(int row, int column) {
    return this->*kElements[CheckedIndex(row, column)];
}

float Matrix4x4::operator[](int index) const {
    // Casting const away lets both overloads share one range check; the element is only read
    // through the reference.
    return const_cast<Matrix4x4&>(*this)[index];
}

float& Matrix4x4::operator[](int index) {
    if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
    return this->*kElements[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
}

std::array<float, 16> Matrix4x4::ToArray() const {
    std::array<float, 16> elements;
    for (int i = 0; i < 16; ++i) elements[i] = this->*kElements[i];
    return elements;
}

Matrix4x4 Matrix4x4::FromArray(const std::array<float, 16>& columnMajor) {
    Matrix4x4 m;
    for (int i = 0; i < 16; ++i) m.*kElements[i] = columnMajor[i];
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The columns are the rotated, scaled axes and the position.
    return {Vector4(rotation * Vector3::Right * scale.x), Vector4(rotation * Vector3::Up * scale.y),
            Vector4(rotation * Vector3::Forward * scale.z),
            Vector4(position.x, position.y, position.z, 1.0f)};
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
    // The tangent is of half the vertical angle, so 90 degrees gives a cotangent of 1.
    float cotangent = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad / 2.0f);
    float depth = zNear - zFar;
    Matrix4x4 m = Zero;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // With zNear 1 and zFar 3, depth is -2, m22 is -2 and m23 is -3. A point at z = -1 gets z -1
    // and w 1, so -1 after the divide; one at z = -3 gets 3 and 3, so +1.
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zNear * zFar / depth;
    m.m32 = -1.0f;
    return m;
}

float Matrix4x4::Determinant() const {
    std::array<double, 16> adjugate;
    return static_cast<float>(Adjugate(ToArray(), adjugate));
}

Matrix4x4 Matrix4x4::Inverse() const {
    std::array<double, 16> adjugate;
    double determinant = Adjugate(ToArray(), adjugate);
    // Only a determinant of exactly zero counts as singular; a nearly singular matrix is still
    // divided through and can give very large elements.
    if (determinant == 0.0) return Zero;
    std::array<float, 16> inverse;
    for (int i = 0; i < 16; ++i) inverse[i] = static_cast<float>(adjugate[i] / determinant);
    return FromArray(inverse);
}

Matrix4x4 Matrix4x4::Transpose() const {
    // The constructor takes columns, so handing it the rows transposes the matrix.
    return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    // With a bottom row of 0, 0, 0, 1, w is 1 and the result equals that of MultiplyPoint3x4.
    float w = m30 * point.x + m31 * point.y + m32 * point.z + m33;
    return MultiplyPoint3x4(point) / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    return MultiplyVector(point) + GetPosition();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    return {m00 * vector.x + m01 * vector.y + m02 * vector.z,
            m10 * vector.x + m11 * vector.y + m12 * vector.z,
            m20 * vector.x + m21 * vector.y + m22 * vector.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Each column of the product is a applied to that column of b.
    return {a * b.GetColumn(0), a * b.GetColumn(1), a * b.GetColumn(2), a * b.GetColumn(3)};
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column)
        if (a.GetColumn(column) != b.GetColumn(column)) return false;
    return true;
}

std::string Matrix4x4::ToString() const {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            text += internal::FormatFixed((*this)(row, column), 5);
            text += column < 3 ? '\t' : '\n';
        }
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m) {
    return out << m.ToString();
}

}  // namespace engine
