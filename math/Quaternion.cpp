/*
 * Implements quaternion arithmetic: the Hamilton product and its reversed-order form, division
 * through the inverse, normalisation, linear and spherical blends, and builders from an axis and
 * angle or from yaw, pitch and roll. The free operators only forward to the static value forms,
 * and each reference form calls its value form and assigns the copy. Lerp and Slerp both use Dot
 * to detect a second input on the far hemisphere, and then blend towards its negation. Equality is
 * exact per component, so q and -q, which rotate alike, compare unequal.
 */
#include "math/Quaternion.h"

#include <bit>

#include "math/FloatText.h"
#include "math/Math.h"

namespace {

// The cosine of an angle at or above this dot product is treated as 1:
// the float nearest 0.999999.
constexpr float kParallel = 0.999999f;
// Stops the build if the literal rounds to any other float, which keeps Slerp's switch-over point
// fixed.
static_assert(std::bit_cast<uint32_t>(kParallel) == 0x3F7FFFEFu);

// Each component times r.
Quaternion Scaled(const Quaternion& q, float r) { return Quaternion(q.x * r, q.y * r, q.z * r, q.w * r); }

}  // namespace

// ---- componentwise arithmetic ------------------------------------------------

Quaternion Quaternion::Add(Quaternion quaternion1, Quaternion quaternion2) {
    return Quaternion(quaternion1.x + quaternion2.x, quaternion1.y + quaternion2.y, quaternion1.z + quaternion2.z,
                      quaternion1.w + quaternion2.w);
}
void Quaternion::Add(const Quaternion& quaternion1, const Quaternion& quaternion2, Quaternion& result) {
    result = Add(quaternion1, quaternion2);
}

Quaternion Quaternion::Subtract(Quaternion quaternion1, Quaternion quaternion2) {
    return Quaternion(quaternion1.x - quaternion2.x, quaternion1.y - quaternion2.y, quaternion1.z - quaternion2.z,
                      quaternion1.w - quaternion2.w);
}
void Quaternion::Subtract(const Quaternion& quaternion1, const Quaternion& quaternion2, Quaternion& result) {
    result = Subtract(quaternion1, quaternion2);
}

Quaternion Quaternion::Multiply(Quaternion quaternion1, float scaleFactor) { return Scaled(quaternion1, scaleFactor); }
void Quaternion::Multiply(const Quaternion& quaternion1, float scaleFactor, Quaternion& result) {
    result = Scaled(quaternion1, scaleFactor);
}

// Keeps w and negates the vector part: (1,2,3,4) gives (-1,-2,-3,4). For a unit quaternion this is
// the inverse.
Quaternion Quaternion::Conjugate(Quaternion value) { return Quaternion(-value.x, -value.y, -value.z, value.w); }
void Quaternion::Conjugate(const Quaternion& value, Quaternion& result) { result = Conjugate(value); }

// All four signs flip, which leaves the rotation it represents unchanged.
Quaternion Quaternion::Negate(Quaternion value) { return Quaternion(-value.x, -value.y, -value.z, -value.w); }
void Quaternion::Negate(const Quaternion& value, Quaternion& result) { result = Negate(value); }

// ---- products ----------------------------------------------------------------

Quaternion Quaternion::Multiply(Quaternion quaternion1, Quaternion quaternion2) {
    const Quaternion& a = quaternion1;
    const Quaternion& b = quaternion2;
    // Example: i · j with a = (1,0,0,0) and b = (0,1,0,0) leaves only z = a.x·b.y = 1, giving k =
    // (0,0,1,0).
    return Quaternion((a.x * b.w + b.x * a.w) + (a.y * b.z - a.z * b.y),
                      (a.y * b.w + b.y * a.w) + (a.z * b.x - a.x * b.z),
                      (a.z * b.w + b.z * a.w) + (a.x * b.y - a.y * b.x),
                      a.w * b.w - ((a.x * b.x + a.y * b.y) + a.z * b.z));
}
void Quaternion::Multiply(const Quaternion& quaternion1, const Quaternion& quaternion2, Quaternion& result) {
    result = Multiply(quaternion1, quaternion2);
}

Quaternion Quaternion::Concatenate(Quaternion quaternion1, Quaternion quaternion2) {
    const Quaternion& a = quaternion1;
    const Quaternion& b = quaternion2;
    // The Multiply formula with a and b swapped, so Concatenate(i, j) is j · i = (0,0,-1,0).
    return Quaternion(((b.x * a.w + a.x * b.w) + b.y * a.z) - b.z * a.y,
                      ((b.y * a.w + a.y * b.w) + b.z * a.x) - b.x * a.z,
                      ((b.z * a.w + a.z * b.w) + b.x * a.y) - b.y * a.x,
                      b.w * a.w - ((b.x * a.x + b.y * a.y) + b.z * a.z));
}
void Quaternion::Concatenate(const Quaternion& quaternion1, const Quaternion& quaternion2, Quaternion& result) {
    result = Concatenate(quaternion1, quaternion2);
}

Quaternion Quaternion::Divide(Quaternion quaternion1, Quaternion quaternion2) {
    const Quaternion& a = quaternion1;
    const Quaternion& b = quaternion2;
    // r is the reciprocal squared length of b, and c is the inverse of b. A zero b makes r
    // infinite and the result NaN or infinite. Example: Divide(k, k) has r = 1 and c = (0,0,-1,0),
    // and yields (0,0,0,1).
    const float r = 1.0f / (((b.x * b.x + b.y * b.y) + b.z * b.z) + b.w * b.w);
    const Quaternion c((-b.x) * r, (-b.y) * r, (-b.z) * r, b.w * r);
    // The scalar part scales a.w × b.w by r rather than using c.w.
    return Quaternion((a.x * c.w + c.x * a.w) + (a.y * c.z - a.z * c.y),
                      (a.y * c.w + c.y * a.w) + (a.z * c.x - a.x * c.z),
                      (a.z * c.w + c.z * a.w) + (a.x * c.y - a.y * c.x),
                      (a.w * b.w) * r - ((a.x * c.x + a.y * c.y) + a.z * c.z));
}
void Quaternion::Divide(const Quaternion& quaternion1, const Quaternion& quaternion2, Quaternion& result) {
    result = Divide(quaternion1, quaternion2);
}

// For unit inputs this is the cosine of the angle between them as 4D vectors. Lerp and Slerp use
// its sign to choose the arc.
float Quaternion::Dot(Quaternion quaternion1, Quaternion quaternion2) {
    return ((quaternion1.x * quaternion2.x + quaternion1.y * quaternion2.y) + quaternion1.z * quaternion2.z) +
           quaternion1.w * quaternion2.w;
}
void Quaternion::Dot(const Quaternion& quaternion1, const Quaternion& quaternion2, float& result) {
    result = Dot(quaternion1, quaternion2);
}

// ---- inverse and normalisation ---------------------------------------------

Quaternion Quaternion::Inverse(Quaternion value) {
    // Example: (0,0,0,2) has squared length 4, so r = 0.25 and the inverse is (0,0,0,0.5).
    const float r = 1.0f / value.LengthSquared();
    return Quaternion((-value.x) * r, (-value.y) * r, (-value.z) * r, value.w * r);
}
void Quaternion::Inverse(const Quaternion& value, Quaternion& result) { result = Inverse(value); }

Quaternion Quaternion::Normalize(Quaternion value) {
    // value is a by-value parameter, so normalising it in place leaves the caller's quaternion
    // untouched.
    value.Normalize();
    return value;
}
void Quaternion::Normalize(const Quaternion& value, Quaternion& result) { result = Normalize(value); }

// ---- blends ------------------------------------------------------------------

Quaternion Quaternion::Lerp(Quaternion quaternion1, Quaternion quaternion2, float amount) {
    const Quaternion& a = quaternion1;
    const Quaternion& b = quaternion2;
    const float t = amount;
    const float s = 1.0f - t;
    Quaternion blend;
    // Example: a = (0,0,0,1), b = (0,0,1,0) and amount 0.5 have dot 0, take this branch and blend
    // to (0,0,0.5,0.5).
    if (Dot(a, b) >= 0.0f) {
        blend = Quaternion(s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z, s * a.w + t * b.w);
    } else {
        // a and -a are the same rotation: blend towards the nearer of b and -b.
        blend = Quaternion(s * a.x - t * b.x, s * a.y - t * b.y, s * a.z - t * b.z, s * a.w - t * b.w);
    }
    // A straight blend between the endpoints is shorter than 1 (0.7071 in the example), so it is
    // rescaled, here to (0,0,0.7071,0.7071).
    blend.Normalize();
    return blend;
}
void Quaternion::Lerp(const Quaternion& quaternion1, const Quaternion& quaternion2, float amount, Quaternion& result) {
    result = Lerp(quaternion1, quaternion2, amount);
}

Quaternion Quaternion::Slerp(Quaternion quaternion1, Quaternion quaternion2, float amount) {
    const Quaternion& a = quaternion1;
    const Quaternion& b = quaternion2;
    const float t = amount;
    float d = Dot(a, b);
    bool flip = false;
    // d is made non-negative so acos stays between 0 and pi/2; flip carries the sign into s2
    // instead.
    if (0.0f > d) {
        flip = true;
        d = -d;
    }
    float s1;
    float s2;
    // Above the threshold the angle is so small that 1/sin(theta) would blow up, so plain linear
    // weights are used.
    if (d > kParallel) {
        s1 = 1.0f - t;
        s2 = flip ? -t : t;
    } else {
        // The trigonometry runs in double and is narrowed back to float. Example: the inputs from
        // Lerp's example give d = 0, theta = pi/2 and k = 1; at amount 0.5 both weights are
        // sin(pi/4), so the result is (0,0,0.7071,0.7071).
        const float theta = static_cast<float>(Math::Acos(static_cast<double>(d)));
        const float k = static_cast<float>(1.0 / Math::Sin(static_cast<double>(theta)));
        s1 = static_cast<float>(Math::Sin(static_cast<double>((1.0f - t) * theta))) * k;
        const double sine2 = Math::Sin(static_cast<double>(t * theta));
        s2 = static_cast<float>(flip ? -sine2 : sine2) * k;
    }
    return Quaternion(s1 * a.x + s2 * b.x, s1 * a.y + s2 * b.y, s1 * a.z + s2 * b.z, s1 * a.w + s2 * b.w);
}
void Quaternion::Slerp(const Quaternion& quaternion1, const Quaternion& quaternion2, float amount, Quaternion& result) {
    result = Slerp(quaternion1, quaternion2, amount);
}

// ---- builders ----------------------------------------------------------------

Quaternion Quaternion::CreateFromAxisAngle(Vec3 axis, float angle) {
    // Half the angle goes into the components, so a unit axis yields a unit quaternion: axis
    // (0,0,1) with angle pi gives (0,0,1,cos(pi/2)), about (0,0,1,0).
    const float h = angle / 2.0f;
    const float s = Math::Sin(h);
    const float c = Math::Cos(h);
    return Quaternion(axis.x * s, axis.y * s, axis.z * s, c);
}
void Quaternion::CreateFromAxisAngle(const Vec3& axis, float angle, Quaternion& result) {
    result = CreateFromAxisAngle(axis, angle);
}

Quaternion Quaternion::CreateFromYawPitchRoll(float yaw, float pitch, float roll) {
    // The halving happens in float, before widening to double for the sines and cosines.
    const double halfYaw = static_cast<double>(yaw * 0.5f);
    const double halfPitch = static_cast<double>(pitch * 0.5f);
    const double halfRoll = static_cast<double>(roll * 0.5f);
    const float sy = static_cast<float>(Math::Sin(halfYaw));
    const float cy = static_cast<float>(Math::Cos(halfYaw));
    const float sp = static_cast<float>(Math::Sin(halfPitch));
    const float cp = static_cast<float>(Math::Cos(halfPitch));
    const float sr = static_cast<float>(Math::Sin(halfRoll));
    const float cr = static_cast<float>(Math::Cos(halfRoll));
    // Example: yaw pi with zero pitch and roll gives sy = 1, cp = cr = 1, sp = sr = 0 and cy about
    // 0, so the result is about (0,1,0,0), a half turn about y.
    return Quaternion((cy * sp) * cr + (sy * cp) * sr, (sy * cp) * cr - (cy * sp) * sr,
                      (cy * cp) * sr - (sy * sp) * cr, (cy * cp) * cr + (sy * sp) * sr);
}
void Quaternion::CreateFromYawPitchRoll(float yaw, float pitch, float roll, Quaternion& result) {
    result = CreateFromYawPitchRoll(yaw, pitch, roll);
}

// ---- operators ---------------------------------------------------------------

Quaternion operator+(Quaternion quaternion1, Quaternion quaternion2) {
    return Quaternion::Add(quaternion1, quaternion2);
}
Quaternion operator-(Quaternion quaternion1, Quaternion quaternion2) {
    return Quaternion::Subtract(quaternion1, quaternion2);
}
Quaternion operator*(Quaternion quaternion1, Quaternion quaternion2) {
    return Quaternion::Multiply(quaternion1, quaternion2);
}
Quaternion operator*(Quaternion quaternion1, float scaleFactor) {
    return Quaternion::Multiply(quaternion1, scaleFactor);
}
Quaternion operator/(Quaternion quaternion1, Quaternion quaternion2) {
    return Quaternion::Divide(quaternion1, quaternion2);
}
Quaternion operator-(Quaternion quaternion) { return Quaternion::Negate(quaternion); }
bool operator==(Quaternion quaternion1, Quaternion quaternion2) { return quaternion1.Equals(quaternion2); }
bool operator!=(Quaternion quaternion1, Quaternion quaternion2) { return !quaternion1.Equals(quaternion2); }

// ---- instance operations -----------------------------------------------------

void Quaternion::Conjugate() {
    x = -x;
    y = -y;
    z = -z;
}

float Quaternion::LengthSquared() const { return ((x * x + y * y) + z * z) + w * w; }

// The square root is taken in double and narrowed back to float.
float Quaternion::Length() const { return static_cast<float>(Math::Sqrt(static_cast<double>(LengthSquared()))); }

void Quaternion::Normalize() {
    const float r = 1.0f / Length();
    *this = Scaled(*this, r);
}

bool Quaternion::Equals(const Quaternion& other) const {
    // Exact comparison: -0 equals +0, and a NaN component makes the quaternions unequal, even to
    // themselves.
    return x == other.x && y == other.y && z == other.z && w == other.w;
}

bool Quaternion::Equals(const std::any& obj) const {
    // The pointer form of any_cast returns null unless obj holds exactly a Quaternion, so any
    // other content compares unequal.
    const Quaternion* other = std::any_cast<Quaternion>(&obj);
    return other != nullptr && Equals(*other);
}

int32_t Quaternion::GetHashCode() const {
    // Being a plain sum, the hash ignores component order: (1,0,0,0) and (0,1,0,0) hash alike.
    const uint32_t sum =
        std::bit_cast<uint32_t>(x) + std::bit_cast<uint32_t>(y) + std::bit_cast<uint32_t>(z) + std::bit_cast<uint32_t>(w);
    return std::bit_cast<int32_t>(sum);
}

std::string Quaternion::ToString() const {
    return "{X:" + FormatFloat(x) + " Y:" + FormatFloat(y) + " Z:" + FormatFloat(z) + " W:" + FormatFloat(w) + "}";
}
