#pragma once
// The system's own words for a Windows error code, as lumenfold-host's
// messages give them. Windows only; <windows.h> stays out of this header.

#if defined(_WIN32)

#include <string>

namespace host {

// FormatMessage's text for `error`, without the line break it ends with,
// its "%1" (the thing the error is about: "%1 is not a valid Win32
// application") `subject`; empty where the system has no text.
std::string SystemText(unsigned long error, const std::string& subject = "it");

// The text, or "Windows error N" where the system has none.
std::string SystemReason(unsigned long error);

}  // namespace host

#endif
