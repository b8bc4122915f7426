// The Matrix::Create... builders.

#include <bit>
#include <cstdint>

#include "math/Errors.h"
#include "math/Math.h"
#include "math/Matrix.h"
#include "math/Rectangle.h"

namespace {

// Largest accepted field of view: one unit in the last place below the
// float nearest Pi.
constexpr float kMaxFieldOfView = 3.1415925f;
// The static_assert pins the exact bit pattern of the limit, so an edit to the literal that rounds
// to a different float fails the build instead of quietly moving the accepted range.
static_assert(std::bit_cast<uint32_t>(kMaxFieldOfView) == 0x40490FDAu);

}  // namespace

// ---- rotations, scales, translations -----------------------------------------

Matrix Matrix::CreateRotationX(float radians) {
    // With row vectors the second row (0, 1, 0) comes out as (0, c, s), so a positive angle turns
    // +y towards +z; at radians = Pi/2, +y lands on about (0, 0, 1). Starting from Identity leaves
    // the first row and the fourth row and column untouched.
    const float c = Math::Cos(radians);
    const float s = Math::Sin(radians);
    Matrix r = Identity();
    r.M22 = c;
    r.M23 = s;
    r.M32 = -s;
    r.M33 = c;
    return r;
}
// Like every result form in this file, this assigns a finished matrix, so whatever `result` held
// before never matters.
void Matrix::CreateRotationX(float radians, Matrix& result) { result = CreateRotationX(radians); }

// +s in M13 and -s in M31: turns +z towards -x, the opposite sense to the
// quaternion rotation about +y.
Matrix Matrix::CreateRotationY(float radians) {
    const float c = Math::Cos(radians);
    const float s = Math::Sin(radians);
    Matrix r = Identity();
    r.M11 = c;
    r.M13 = s;
    r.M31 = -s;
    r.M33 = c;
    return r;
}
void Matrix::CreateRotationY(float radians, Matrix& result) { result = CreateRotationY(radians); }

// The row (1, 0, 0) comes out as (c, s, 0): a positive angle turns +x towards +y.
Matrix Matrix::CreateRotationZ(float radians) {
    const float c = Math::Cos(radians);
    const float s = Math::Sin(radians);
    Matrix r = Identity();
    r.M11 = c;
    r.M12 = s;
    r.M21 = -s;
    r.M22 = c;
    return r;
}
void Matrix::CreateRotationZ(float radians, Matrix& result) { result = CreateRotationZ(radians); }

Matrix Matrix::CreateScale(float scale) { return CreateScale(scale, scale, scale); }
void Matrix::CreateScale(float scale, Matrix& result) { result = CreateScale(scale); }

// Only the diagonal changes; M44 stays 1 from Identity and the translation row stays zero.
Matrix Matrix::CreateScale(float xScale, float yScale, float zScale) {
    Matrix r = Identity();
    r.M11 = xScale;
    r.M22 = yScale;
    r.M33 = zScale;
    return r;
}
void Matrix::CreateScale(float xScale, float yScale, float zScale, Matrix& result) {
    result = CreateScale(xScale, yScale, zScale);
}

Matrix Matrix::CreateScale(Vec3 scales) { return CreateScale(scales.x, scales.y, scales.z); }
void Matrix::CreateScale(const Vec3& scales, Matrix& result) { result = CreateScale(scales); }

// The translation sits in the fourth row because a point carries w = 1: the origin row (0, 0, 0,
// 1) comes out as (xPosition, yPosition, zPosition, 1), while a direction with w = 0 is not moved.
Matrix Matrix::CreateTranslation(float xPosition, float yPosition, float zPosition) {
    Matrix r = Identity();
    r.M41 = xPosition;
    r.M42 = yPosition;
    r.M43 = zPosition;
    return r;
}
void Matrix::CreateTranslation(float xPosition, float yPosition, float zPosition, Matrix& result) {
    result = CreateTranslation(xPosition, yPosition, zPosition);
}

Matrix Matrix::CreateTranslation(Vec3 position) { return CreateTranslation(position.x, position.y, position.z); }
void Matrix::CreateTranslation(const Vec3& position, Matrix& result) { result = CreateTranslation(position); }

// ---- rotations from a quaternion and from angles -------------------------------

Matrix Matrix::CreateFromQuaternion(Quaternion quaternion) {
    // With q = (0, 0, sin(a/2), cos(a/2)) this gives M11 = cos a and M12 = 2 sin(a/2) cos(a/2) =
    // sin a, matching CreateRotationZ(a). A quaternion that is not of unit length does not give a
    // pure rotation.
    const Quaternion& q = quaternion;
    Matrix r = Identity();
    r.M11 = 1.0f - (q.y * q.y + q.z * q.z) * 2.0f;
    r.M12 = (q.x * q.y + q.w * q.z) * 2.0f;
    r.M13 = (q.x * q.z - q.w * q.y) * 2.0f;
    r.M21 = (q.x * q.y - q.w * q.z) * 2.0f;
    r.M22 = 1.0f - (q.x * q.x + q.z * q.z) * 2.0f;
    r.M23 = (q.y * q.z + q.w * q.x) * 2.0f;
    r.M31 = (q.x * q.z + q.w * q.y) * 2.0f;
    r.M32 = (q.y * q.z - q.w * q.x) * 2.0f;
    r.M33 = 1.0f - (q.x * q.x + q.y * q.y) * 2.0f;
    return r;
}
void Matrix::CreateFromQuaternion(const Quaternion& quaternion, Matrix& result) {
    result = CreateFromQuaternion(quaternion);
}

Matrix Matrix::CreateFromYawPitchRoll(float yaw, float pitch, float roll) {
    // Angle order and sign conventions are whatever Quaternion::CreateFromYawPitchRoll produces.
    return CreateFromQuaternion(Quaternion::CreateFromYawPitchRoll(yaw, pitch, roll));
}
void Matrix::CreateFromYawPitchRoll(float yaw, float pitch, float roll, Matrix& result) {
    result = CreateFromYawPitchRoll(yaw, pitch, roll);
}

// ---- camera and object matrices -------------------------------------------------

Matrix Matrix::CreateLookAt(Vec3 cameraPosition, Vec3 cameraTarget, Vec3 cameraUpVector) {
    // z points from the target back to the camera, so the camera looks down -z in view space. y
    // needs no normalising because z and x are already unit length and perpendicular.
    const Vec3 z = Vec3::Normalize(cameraPosition - cameraTarget);
    const Vec3 x = Vec3::Normalize(Vec3::Cross(cameraUpVector, z));
    const Vec3 y = Vec3::Cross(z, x);
    Matrix r = Identity();
    // The camera axes go into columns, which is the transpose of the camera's rotation and
    // therefore its inverse.
    r.M11 = x.x;
    r.M12 = y.x;
    r.M13 = z.x;
    r.M21 = x.y;
    r.M22 = y.y;
    r.M23 = z.y;
    r.M31 = x.z;
    r.M32 = y.z;
    r.M33 = z.z;
    // Each translation term is minus the camera position along one axis, so the camera maps to the
    // origin. Example: camera (0, 0, 5), target at the origin and up (0, 1, 0) give z = (0, 0, 1),
    // x = (1, 0, 0), y = (0, 1, 0) and M43 = -5, so the row (0, 0, 5, 1) lands on z = 0.
    r.M41 = -Vec3::Dot(x, cameraPosition);
    r.M42 = -Vec3::Dot(y, cameraPosition);
    r.M43 = -Vec3::Dot(z, cameraPosition);
    return r;
}
void Matrix::CreateLookAt(const Vec3& cameraPosition, const Vec3& cameraTarget, const Vec3& cameraUpVector,
                          Matrix& result) {
    result = CreateLookAt(cameraPosition, cameraTarget, cameraUpVector);
}

Matrix Matrix::CreateWorld(Vec3 position, Vec3 forward, Vec3 up) {
    const Vec3 z = Vec3::Normalize(forward);
    // Both axes come from the forward direction as given, not from z.
    Vec3 x = Vec3::Cross(forward, up);
    // y = x × forward is perpendicular to both x and forward, so the frame is orthogonal even when
    // up is not perpendicular to forward. Normalising only after both cross products means the
    // length of forward cannot change their directions.
    Vec3 y = Vec3::Cross(x, forward);
    x.Normalize();
    y.Normalize();
    // Default construction leaves all sixteen elements zero, and the row setters never reach the
    // fourth column, so M44 has to be set explicitly below.
    Matrix r;
    r.set_Right(x);
    r.set_Up(y);
    r.set_Forward(z);
    r.set_Translation(position);
    r.M44 = 1.0f;
    return r;
}
void Matrix::CreateWorld(const Vec3& position, const Vec3& forward, const Vec3& up, Matrix& result) {
    result = CreateWorld(position, forward, up);
}

Matrix Matrix::CreateBillboard(Vec3 objectPosition, Vec3 cameraPosition, Vec3 cameraUpVector,
                               std::optional<Vec3> /*cameraForwardVector*/) {
    // b is the unit direction from the camera to the object. The up vector is rebuilt as b × r, so
    // it ends up perpendicular to b.
    const Vec3 d = objectPosition - cameraPosition;
    const Vec3 b = Vec3::Normalize(d);
    Vec3 u = Vec3::Normalize(cameraUpVector);
    const Vec3 r = Vec3::Cross(b, u);
    u = Vec3::Cross(b, r);
    // Starting from Identity keeps the fourth column at (0, 0, 0, 1), which the row setters leave
    // alone.
    Matrix m = Identity();
    m.set_Backward(b);
    m.set_Right(r);
    m.set_Up(u);
    // The translation is the offset from the camera, not the object position.
    m.set_Translation(d);
    return m;
}
void Matrix::CreateBillboard(const Vec3& objectPosition, const Vec3& cameraPosition, const Vec3& cameraUpVector,
                             std::optional<Vec3> cameraForwardVector, Matrix& result) {
    result = CreateBillboard(objectPosition, cameraPosition, cameraUpVector, cameraForwardVector);
}

// ---- projections ----------------------------------------------------------------

Matrix Matrix::CreateOrthographic(float width, float height, float zNearPlane, float zFarPlane) {
    // View-space z from -zNearPlane to -zFarPlane maps to depth 0..1: with near 1 and far 11, M33
    // = M43 = -0.1, so z = -1 gives 0 and z = -11 gives 1. x from -width/2 to width/2 maps to
    // -1..+1.
    Matrix r;
    r.M11 = 2.0f / width;
    r.M22 = 2.0f / height;
    r.M33 = 1.0f / (zNearPlane - zFarPlane);
    r.M43 = zNearPlane / (zNearPlane - zFarPlane);
    r.M44 = 1.0f;
    return r;
}
void Matrix::CreateOrthographic(float width, float height, float zNearPlane, float zFarPlane, Matrix& result) {
    result = CreateOrthographic(width, height, zNearPlane, zFarPlane);
}

Matrix Matrix::CreateOrthographicOffCenter(float left, float right, float bottom, float top, float zNearPlane,
                                           float zFarPlane, bool /*pFlip*/) {
    const double l = left, rt = right, b = bottom, t = top, n = zNearPlane, f = zFarPlane;
    Matrix r;
    // The x terms send left to -1 and right to +1. Example: left 0 and right 800 give M11 = 0.0025
    // and M41 = -1, so x = 800 maps to 2 - 1 = 1. The y terms do the same for bottom and top.
    r.M11 = static_cast<float>(2.0 / (rt - l));
    r.M22 = static_cast<float>(2.0 / (t - b));
    r.M33 = static_cast<float>(1.0 / (n - f));
    r.M41 = static_cast<float>((l + rt) / (l - rt));
    r.M42 = static_cast<float>((t + b) / (b - t));
    r.M43 = static_cast<float>(n / (n - f));
    r.M44 = 1.0f;
    return r;
}
void Matrix::CreateOrthographicOffCenter(float left, float right, float bottom, float top, float zNearPlane,
                                         float zFarPlane, Matrix& result, bool pFlip) {
    result = CreateOrthographicOffCenter(left, right, bottom, top, zNearPlane, zFarPlane, pFlip);
}

Matrix Matrix::CreateOrthographicOffCenter(Rectangle viewingVolume, float zNearPlane, float zFarPlane, bool pFlip) {
    // `pFlip` is passed through unchanged.
    return CreateOrthographicOffCenter(viewingVolume.get_left(), viewingVolume.get_right(), viewingVolume.get_bottom(),
                                       viewingVolume.get_top(), zNearPlane, zFarPlane, pFlip);
}

Matrix Matrix::CreatePerspectiveFieldOfView(float fieldOfView, float aspectRatio, float nearPlaneDistance,
                                            float farPlaneDistance) {
    Matrix r;
    // Routing through the result form gives the value form the same checks and exceptions.
    CreatePerspectiveFieldOfView(fieldOfView, aspectRatio, nearPlaneDistance, farPlaneDistance, r);
    return r;
}

void Matrix::CreatePerspectiveFieldOfView(float fieldOfView, float aspectRatio, float nearPlaneDistance,
                                          float farPlaneDistance, Matrix& result) {
    result = Matrix();
    // Ordered comparisons: a NaN argument passes every check.
    if (fieldOfView < 0.0f || fieldOfView > kMaxFieldOfView) {
        throw ArgumentOutOfRangeError("fieldOfView",
                                      "fieldOfView takes a value between 0 and Pi (180 degrees) in radians.");
    }
    // The checks run in this order, so the exception names the first argument that fails.
    if (nearPlaneDistance <= 0.0f) {
        throw ArgumentOutOfRangeError("nearPlaneDistance", "You should specify positive value for nearPlaneDistance.");
    }
    if (farPlaneDistance <= 0.0f) {
        throw ArgumentOutOfRangeError("farPlaneDistance", "You should specify positive value for farPlaneDistance.");
    }
    if (nearPlaneDistance >= farPlaneDistance) {
        throw ArgumentOutOfRangeError("nearPlaneDistance",
                                      "Near plane distance is larger than Far plane distance. Near plane distance "
                                      "must be smaller than Far plane distance.");
    }
    // Example: fieldOfView = Pi/2 gives t = 1 and yScale = 1, and aspectRatio = 2 gives xScale =
    // 0.5.
    const float t = Math::Tan(fieldOfView / 2.0f);
    const float yScale = 1.0f / t;
    const float xScale = yScale / aspectRatio;
    const float n = nearPlaneDistance;
    const float f = farPlaneDistance;
    result.M11 = xScale;
    result.M22 = yScale;
    result.M33 = f / (n - f);
    // M34 = -1 copies -z into w for the perspective divide, and M33 and M43 put view depth -n at 0
    // and -f at 1. Example: with n = 1 and f = 10 both are about -1.111, and z = -10 gives 11.11 -
    // 1.11 = 10, which divided by w = 10 is 1. M44 stays 0 from the reset.
    result.M34 = -1.0f;
    result.M43 = (n * f) / (n - f);
}

// ---- planes -----------------------------------------------------------------------

Matrix Matrix::CreateReflection(Plane value) {
    // The 3 by 3 part is the identity minus 2·n·nᵀ and the fourth row is -2d·n, so a point p maps
    // to p - 2(n·p + d)n. Example: normal (0, 1, 0) with d = -1, the plane y = 1, sends (0, 3, 0)
    // to y = 3·(-1) + 2 = -1.
    const Plane p = Plane::Normalize(value);
    const float a = p.normal.x, b = p.normal.y, c = p.normal.z, d = p.d;
    return Matrix((-2.0f * a) * a + 1.0f, (-2.0f * a) * b, (-2.0f * a) * c, 0.0f,  //
                  (-2.0f * b) * a, (-2.0f * b) * b + 1.0f, (-2.0f * b) * c, 0.0f,  //
                  (-2.0f * c) * a, (-2.0f * c) * b, (-2.0f * c) * c + 1.0f, 0.0f,  //
                  (-2.0f * d) * a, (-2.0f * d) * b, (-2.0f * d) * c, 1.0f);
}
void Matrix::CreateReflection(const Plane& value, Matrix& result) { result = CreateReflection(value); }

Matrix Matrix::CreateShadow(Vec3 lightDirection, Plane plane) {
    // With w' = dot, a point p maps to dot·p - (n·p + d)L, which after dividing by w is p - ((n·p
    // + d)/(n·L))L, a point on the plane. Example: normal (0, 1, 0), d = 0 and L = (0, 1, 0) send
    // (2, 3, 4) to (2, 0, 4) with w = 1. A light direction parallel to the plane gives dot = 0 and
    // therefore w = 0.
    const Plane p = Plane::Normalize(plane);
    const Vec3& L = lightDirection;
    const float dot = Vec3::Dot(p.normal, L);
    const float a = -1.0f * p.normal.x, b = -1.0f * p.normal.y, c = -1.0f * p.normal.z, d = -1.0f * p.d;
    return Matrix(a * L.x + dot, a * L.y, a * L.z, 0.0f,  //
                  b * L.x, b * L.y + dot, b * L.z, 0.0f,  //
                  c * L.x, c * L.y, c * L.z + dot, 0.0f,  //
                  d * L.x, d * L.y, d * L.z, dot);
}
void Matrix::CreateShadow(const Vec3& lightDirection, const Plane& plane, Matrix& result) {
    result = CreateShadow(lightDirection, plane);
}

// ---- declared without behaviour ------------------------------------------------------

Matrix Matrix::CreateConstrainedBillboard(Vec3, Vec3, Vec3, std::optional<Vec3>, std::optional<Vec3>) {
    throw NotImplementedError();
}
// This form throws before writing anything, so `result` keeps its previous contents.
void Matrix::CreateConstrainedBillboard(const Vec3&, const Vec3&, const Vec3&, std::optional<Vec3>,
                                        std::optional<Vec3>, Matrix&) {
    throw NotImplementedError();
}
Matrix Matrix::CreateFromAxisAngle(Vec3, float) { throw NotImplementedError(); }
void Matrix::CreateFromAxisAngle(const Vec3&, float, Matrix&) { throw NotImplementedError(); }
Matrix Matrix::CreatePerspective(float, float, float, float) { throw NotImplementedError(); }
void Matrix::CreatePerspective(float, float, float, float, Matrix&) { throw NotImplementedError(); }
Matrix Matrix::CreatePerspectiveOffCenter(float, float, float, float, float, float) { throw NotImplementedError(); }
void Matrix::CreatePerspectiveOffCenter(float, float, float, float, float, float, Matrix&) {
    throw NotImplementedError();
}
