#pragma once
// Text from outside (score fields, paths, command-line words) as lumenfold-host's
// messages show it: always valid UTF-8 without control characters, so that
// nothing a file name or a score holds can rewrite the terminal. NUL shows as
// \0, a backslash as \\, the other C0 bytes, DEL and bytes that are not UTF-8
// as \xHH, and U+0080..U+009F as \u0080..\u009f; everything else as it is.

#include <string>
#include <string_view>

namespace host {

// The whole text, escaped.
std::string Escaped(std::string_view text);

// A field as messages quote it: whole when it is at most 40 bytes, otherwise
// as many whole characters (or single bytes that are not UTF-8) as fit in its
// first 40 bytes, then "...", escaped as above.
std::string Excerpt(std::string_view field);

}  // namespace host
