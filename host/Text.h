#pragma once
// Text from outside (score fields, paths, command-line words) as lumenfold-host's
// messages show it: always valid UTF-8 without control characters, so that
// nothing a file name or a score holds can rewrite the terminal, and without
// characters that show nothing, so that what a message shows is what the text
// holds. NUL shows as \0, a backslash as \\, the other C0 bytes, DEL and bytes
// that are not UTF-8 as \xHH, U+0080..U+009F as \u0080..\u009f, and the
// format characters, the line and paragraph separators and every space but
// U+0020 (the categories Cf, Zl, Zp and Zs) as \uXXXX, or \UXXXXXXXX above
// U+FFFF (U+FEFF as \ufeff, U+E0001 as \U000e0001; the table in Text.cpp,
// written by host/generate_invisible.py from Unicode 14.0.0); everything else
// as it is.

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
