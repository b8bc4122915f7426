/*
 * Turns a Windows error code into the system's own message: SystemText asks FormatMessageA for it,
 * trims the trailing line break and spaces, and puts `subject` in place of each "%1" insert;
 * SystemReason falls back to the code's number when no text comes back.
 */
#include "host/SystemText.h"

#if defined(_WIN32)

#if !defined(WIN32_LEAN_AND_MEAN)
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace host {

std::string SystemText(unsigned long error, const std::string& subject) {
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    // The insert, with any "!format!" after it.
    for (size_t at = 0; (at = reason.find("%1", at)) != std::string::npos; at += subject.size()) {
        size_t end = at + 2;
        // An insert written as "%1!s!" is replaced whole, up to its closing '!'; without a closing
        // '!' only "%1" goes, and the search resumes after the subject, so a subject holding "%1"
        // is not replaced again.
        if (end < reason.size() && reason[end] == '!') {
            const size_t close = reason.find('!', end + 1);
            if (close != std::string::npos) end = close + 1;
        }
        reason.replace(at, end - at, subject);
    }
    return reason;
}

std::string SystemReason(unsigned long error) {
    const std::string text = SystemText(error);
    return text.empty() ? "Windows error " + std::to_string(error) : text;
}

}  // namespace host

#endif
