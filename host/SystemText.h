#pragma once
// The system's own words for a Windows error code, as lumenfold-host's
// messages give them. Windows only; <windows.h> stays out of this header.

#if defined(_WIN32)

#include <string>

namespace host {

// FormatMessage's text for `error`, without the line break it ends with;
// empty where the system has none.
std::string SystemText(unsigned long error);

// The text, or "Windows error N" where the system has none.
std::string SystemReason(unsigned long error);

}  // namespace host

#endif
