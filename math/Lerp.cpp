/*
 * Float step towards a target that stops at it, and a fractional approach that snaps onto it.
 */
#include "math/Lerp.h"

#include "math/Math.h"

float Lerp::Value(float current, float to, float amount) {
    if (to > current) {
        const float next = current + amount;
        return next > to ? to : next;
    }
    if (current > to) {
        const float next = current - amount;
        return to > next ? to : next;
    }
    // Reached when the two are equal or either is NaN.
    return current;
}

float Lerp::ValueSmooth(float pCurrent, float pTo, float pAmount, float pSnap) {
    const float x = (pTo - pCurrent) * pAmount + pCurrent;
    return pSnap > Math::Abs(x - pTo) ? pTo : x;
}

