#pragma once
// Moving a value towards a target, by a fixed step or by a fraction of the
// remaining distance.

#include <cmath>

struct Vec2;
struct Vec3;
struct Color;

class Lerp final {
public:
    Lerp() = delete;

    // `current` moved by `amount` towards `to`, never past it.
    static float Value(float current, float to, float amount);

    // `pCurrent` moved by the fraction `pAmount` of the way to `pTo`, snapped
    // onto `pTo` once the new value lies closer to it than `pSnap`.
    static float ValueSmooth(float pCurrent, float pTo, float pAmount, float pSnap = 0.01f);
    // Defined here: the instrument smooths its knob with it every note-sample.
    static double ValueSmooth(double pCurrent, double pTo, double pAmount, double pSnap = 0.01) {
        const double x = (pTo - pCurrent) * pAmount + pCurrent;
        // std::fabs in place of Math::Abs: the two differ only in the sign of
        // a zero and agree on NaN, which the comparison cannot tell apart.
        return pSnap > std::fabs(x - pTo) ? pTo : x;
    }

    // Vector and colour forms are declared here and defined with those types.

    // `current` moved by the distance `amount` straight towards `to`, never
    // past it in any component; within 1e-4 of `to` the result is `to`.
    static Vec2 Value(Vec2 current, Vec2 to, float amount);
    // `pCurrent` moved by the fraction `pAmount` of the way to `pTo`, snapped
    // onto `pTo` once the new value lies closer to it than `pSnap`.
    static Vec2 ValueSmooth(Vec2 pCurrent, Vec2 pTo, float pAmount, float pSnap = 0.01f);

    // `current` moved by the distance `amount` straight towards `to`, never
    // past it in any component; within 1e-4 of `to` it stays where it is.
    static Vec3 Value(Vec3 current, Vec3 to, float amount);
    static Color Value(Color current, Color to, float amount);
    static Color ValueSmooth(Color current, Color to, float amount);
};
