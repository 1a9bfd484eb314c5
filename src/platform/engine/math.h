#pragma once
// Vectors and rotations, with Euler angles in degrees applied z, then x, then y,
// as a game engine's editor shows them.

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-12f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
};

inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat euler(const Vec3& degrees);
    static Quat angle_axis(float degrees, const Vec3& axis);
    // The rotation whose forward (+z) looks along `forward` with `up` kept up.
    static Quat look_rotation(const Vec3& forward, const Vec3& up = {0, 1, 0});

    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(const Vec3& v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    Vec3 euler_angles() const;  // each in [0, 360)
    Quat normalized() const;
    bool is_zero() const { return x == 0 && y == 0 && z == 0 && w == 0; }
};

float dot(const Quat& a, const Quat& b);
// Spherical interpolation; the fraction is clamped to 0..1.
Quat slerp(const Quat& a, const Quat& b, float t);
float angle_between(const Quat& a, const Quat& b);  // degrees

}  // namespace engine
