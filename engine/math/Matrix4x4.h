#pragma once

#include <array>
#include <iosfwd>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix acting on column vectors (M * v), stored column by column. Element mRC is row R,
// column C; the position of a transform matrix is the last column (m03, m13, m23). A * B applies
// B first. == is approximate, column by column as Vector4s.
//
// Unlike the engine the game was written against, a default-constructed Matrix4x4 is the
// identity rather than all zeros.
struct Matrix4x4 {
    float m00 = 1.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 1.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 1.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 1.0f;

    constexpr Matrix4x4() = default;
    // clang-format off
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w),
          m01(column1.x), m11(column1.y), m21(column1.z), m31(column1.w),
          m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
          m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}
    // clang-format on

    static const Matrix4x4 Identity;
    static const Matrix4x4 Zero;

    // Rows and columns 0 to 3; index is row + 4 * column. Anything else throws std::out_of_range.
    float operator()(int row, int column) const;
    float& operator()(int row, int column);
    float operator[](int index) const;
    float& operator[](int index);
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }
    // The 16 elements column by column, as a graphics API takes them.
    std::array<float, 16> ToArray() const;
    static Matrix4x4 FromArray(const std::array<float, 16>& columnMajor);

    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset) { return TRS(offset, Quaternion::Identity, Vector3::One); }
    static Matrix4x4 Rotate(Quaternion rotation) { return TRS(Vector3::Zero, rotation, Vector3::One); }
    static Matrix4x4 Scale(Vector3 scale) { return TRS(Vector3::Zero, Quaternion::Identity, scale); }
    // The engine's perspective projection, in the graphics-API convention the engine's cameras
    // use: view space is right-handed and looks down -z (a camera's world-to-camera matrix
    // flips z), and depth runs from -1 at -zNear to +1 at -zFar after the divide by w.
    // fieldOfView is the vertical angle in degrees; aspect is width / height.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);

    float Determinant() const;
    // Zero for a singular matrix.
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.Inverse(); }
    Matrix4x4 Inverse() const;
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.Transpose(); }
    Matrix4x4 Transpose() const;

    // A point through the whole matrix, divided by the resulting w (for projections).
    Vector3 MultiplyPoint(Vector3 point) const;
    // A point through the top three rows: the fast form for transform matrices.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // A direction through the upper-left 3x3: no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

    // Four lines of four tab-separated elements with five decimals, row by row.
    std::string ToString() const;
};

inline constexpr Matrix4x4 Matrix4x4::Identity{};
inline constexpr Matrix4x4 Matrix4x4::Zero{Vector4::Zero, Vector4::Zero, Vector4::Zero, Vector4::Zero};

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m);

}  // namespace engine
