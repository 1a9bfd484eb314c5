/*
 * Builds unit quaternions from angles, an axis or a direction, turns them back into Euler angles,
 * and blends or compares them. Trigonometry works in radians on half the rotation angle, so
 * degrees are converted on the way in and out. Inputs to asin and acos are held within range,
 * since rounding just past 1 would give NaN.
 */
#include "platform/engine/math.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative such as -1e-9 rounds to exactly 360, which this brings back to
    // 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Quat Quat::euler(const Vec3& d) {
    float hx = d.x * kDeg2Rad * 0.5f, hy = d.y * kDeg2Rad * 0.5f, hz = d.z * kDeg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor turns a vector first, which gives the z, x, y order.
    return qy * qx * qz;
}

Quat Quat::angle_axis(float degrees, const Vec3& axis) {
    Vec3 a = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::look_rotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.normalized();
    if (f.length() == 0) return identity();
    Vec3 r = cross(up, f).normalized();
    // With forward parallel to up the cross product vanishes, so the x axis stands in as right.
    if (r.length() == 0) r = {1, 0, 0};
    Vec3 u = cross(f, r);
    // Rotation matrix columns r, u, f to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by a component known to be well away from zero. A half turn about y has
    // trace -1 and m11 = 1, so s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Vec3 Quat::euler_angles() const {
    float sinx = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::fabs(sinx) > 0.9999f) {
        // Looking straight up or down: fold the roll into the yaw.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return identity();
    return {x / l, y / l, z / l, w / l};
}

float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat slerp(const Quat& a, const Quat& b_in, float t) {
    t = clamp01(t);
    Quat b = b_in;
    float c = dot(a, b);
    // A quaternion and its negative are the same rotation; flipping one takes the shorter way
    // round.
    if (c < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    // Below about 1.8 degrees between the quaternions, sin(theta) is too small to divide by well,
    // so a straight blend is normalized instead.
    if (c > 0.9995f) {
        Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.normalized();
    }
    float theta = std::acos(c);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float angle_between(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal. Rotations 90 degrees apart have a dot of about
    // 0.707, whose acos is 45 degrees, doubled to 90.
    float c = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(c) * kRad2Deg;
}

}  // namespace engine
