// The colour text readers need no memory in proportion to their text: every
// allocation of this program is counted, and a reader given tens of
// megabytes of separators allocates no more than it does for a short text.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "colour/Color.h"
#include "colour/ColorRGB.h"
#include "math/Errors.h"
#include "tests/colour/ColourTestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace {

// The bytes that `read` allocates.
size_t AllocatedBy(const std::function<void()>& read) {
    const size_t before = counting::allocatedBytes.load();
    read();
    return counting::allocatedBytes.load() - before;
}

// Far more than any short text needs (an error message at most), far less
// than a piece per separator of the long texts.
constexpr size_t kBound = 512;
constexpr size_t kShort = 16;
constexpr size_t kLong = 24u << 20;  // 24 MiB

// `unit` repeated to fill `bytes`.
std::string Repeat(std::string_view unit, size_t bytes) {
    std::string text(unit);
    while (text.size() * 2 <= bytes) text += text;
    text.append(text, 0, (bytes - text.size()) / unit.size() * unit.size());
    return text;
}

TEST(ColourTextMemory, TheCounterSeesAllocations) {
    // Splitting into a vector, as the readers did, shows up in full.
    EXPECT_GE(AllocatedBy([] { std::vector<std::string_view> pieces(kShort * 1000); }),
              kShort * 1000 * sizeof(std::string_view));
}

TEST(ColourTextMemory, ColorParseIsBounded) {
    struct Case {
        const char* name;
        std::string prefix;
        std::string_view filler;
        Color expected;
    };
    const Case cases[] = {
        {"spaces", "", " ", Color::White},
        {"commas", "", ",", Color::White},
        {"spaces and commas", "", " ,", Color::White},
        {"four comma pieces, the last padded with spaces", "1,2,3,4", " ", Color(1, 2, 3, 4)},
        {"four space pieces, the last full of commas", "1 2 3 4", ",", Color::White},
        {"a long hexadecimal run", "#", "0", Color(0.0f, 0.0f, 0.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const size_t length : {kShort, kLong}) {
            SCOPED_TRACE(length);
            const std::string text = c.prefix + Repeat(c.filler, length);
            Color result;
            EXPECT_LE(AllocatedBy([&] { result = Color::Parse(text); }), kBound);
            EXPECT_COLOR_BITS(c.expected.r, c.expected.g, c.expected.b, c.expected.a, result);
        }
    }
}

TEST(ColourTextMemory, ColorRGBParseIsBounded) {
    struct Case {
        const char* name;
        std::string prefix;
        std::string_view filler;
        const char* outcome;
    };
    const Case cases[] = {
        {"spaces", "1", " ", "0 0 0 0"},
        {"commas", "1", ",", "0 0 0 0"},
        {"spaces and commas", "1", " ,", "0 0 0 0"},
        {"four comma pieces, the last padded with spaces", "1,2,3,4", " ", "1 2 3 4"},
        {"a bad fourth comma piece padded with spaces", "1,2,3,x", " ", "format"},
        {"a long fourth comma piece of digits", "1,2,3,", "9", "overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const size_t length : {kShort, kLong}) {
            SCOPED_TRACE(length);
            const std::string text = c.prefix + Repeat(c.filler, length);
            ColorRGB result;
            const char* error = nullptr;
            const size_t bytes = AllocatedBy([&] {
                try {
                    result = ColorRGB::Parse(text);
                } catch (const FormatError&) {
                    error = "format";
                } catch (const OverflowError&) {
                    error = "overflow";
                }
            });
            EXPECT_LE(bytes, kBound);
            EXPECT_EQ(c.outcome, error != nullptr ? std::string(error) : result.ToString());
        }
    }
}

}  // namespace
