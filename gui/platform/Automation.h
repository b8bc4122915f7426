#pragma once
// The one message besides input and paint that a frame's window understands:
// a host sets a control to a value and its listener hears of it, as when a
// user turns the control.
//   message: kAutomationMessage
//   wParam:  the control's tag
//   lParam:  the bits of the 32-bit float value (in the low 32 bits)
// The window procedure returns 1 when the frame has a control with that tag,
// else 0.

#include <bit>
#include <cstdint>

namespace gui {

inline constexpr uint32_t kAutomationMessage = 0x8000u + 0x0C4Bu;  // in the WM_APP range

inline constexpr intptr_t automationLParam(float value) {
    return static_cast<intptr_t>(std::bit_cast<uint32_t>(value));
}
inline constexpr float automationValue(intptr_t lParam) {
    return std::bit_cast<float>(static_cast<uint32_t>(static_cast<uintptr_t>(lParam)));
}

}  // namespace gui
