// The byte-list readers stop splitting once the piece count can no longer be
// four (or one): compared here, over every short text of a few telling
// characters, with readers that split the whole text first and only then
// look at the count.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "colour/Color.h"
#include "colour/ColorRGB.h"
#include "colour/TextParsing.h"
#include "math/Errors.h"

namespace {

// ---- the readers that split everything first ----------------------------------

std::vector<std::string_view> SplitAll(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1) {
        pieces.push_back(text.substr(start, end - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

colourtext::ByteText ReadByte(std::string_view piece, uint8_t& value) {
    return colourtext::ReadDecimalByte(colourtext::Trim(piece), value);
}

Color WholeSplitColorParse(const std::string& text) {
    if (text.empty()) return Color::White;
    const auto readFour = [](const std::vector<std::string_view>& pieces) {
        uint8_t v[4];
        for (size_t i = 0; i < 4; ++i) {
            if (ReadByte(pieces[i], v[i]) != colourtext::ByteText::Ok) return Color::White;
        }
        return Color(int32_t{v[0]}, int32_t{v[1]}, int32_t{v[2]}, int32_t{v[3]});
    };
    const std::vector<std::string_view> bySpace = SplitAll(text, ' ');
    if (bySpace.size() == 4) return readFour(bySpace);
    const std::vector<std::string_view> byComma = SplitAll(text, ',');
    if (byComma.size() == 4) return readFour(byComma);
    if (byComma.size() == 1) return Color::FromHexString(text);
    return Color::White;
}

// The outcome of a ColorRGB reader as text: the four bytes, or which error.
std::string WholeSplitColorRGBParse(const std::string& text) {
    if (text.empty() || !colourtext::IsDigit(text[0])) return "0 0 0 0";
    const auto readFour = [](const std::vector<std::string_view>& pieces) -> std::string {
        uint8_t v[4];
        for (size_t i = 4; i-- > 0;) {
            switch (ReadByte(pieces[i], v[i])) {
                case colourtext::ByteText::Ok:
                    break;
                case colourtext::ByteText::OutOfRange:
                    return "overflow";
                case colourtext::ByteText::Malformed:
                    return "format";
            }
        }
        return ColorRGB(v[0], v[1], v[2], v[3]).ToString();
    };
    const std::vector<std::string_view> bySpace = SplitAll(text, ' ');
    if (bySpace.size() == 4) return readFour(bySpace);
    const std::vector<std::string_view> byComma = SplitAll(text, ',');
    if (byComma.size() == 4) return readFour(byComma);
    return "0 0 0 0";
}

// ---- the readers under test, in the same terms ------------------------------------

std::string ColourBits(Color c) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x %08x %08x %08x", std::bit_cast<uint32_t>(c.r),
                  std::bit_cast<uint32_t>(c.g), std::bit_cast<uint32_t>(c.b), std::bit_cast<uint32_t>(c.a));
    return text;
}

std::string ColorRGBOutcome(const std::string& text) {
    try {
        return ColorRGB::Parse(text).ToString();
    } catch (const OverflowError&) {
        return "overflow";
    } catch (const FormatError&) {
        return "format";
    }
}

// Every text of up to `maxLength` tokens drawn from `alphabet`, read by both
// kinds of reader. Returns how many texts were read.
size_t CompareAllTexts(const std::vector<std::string>& alphabet, size_t maxLength) {
    size_t count = 0;
    std::vector<size_t> digits;  // the text as indices into the alphabet
    for (size_t length = 0; length <= maxLength; ++length) {
        digits.assign(length, 0);
        for (;;) {
            std::string text;
            for (const size_t d : digits) text += alphabet[d];
            const std::string colour = ColourBits(Color::Parse(text));
            const std::string expected = ColourBits(WholeSplitColorParse(text));
            if (colour != expected) {
                ADD_FAILURE() << "Color::Parse(\"" << text << "\") is " << colour << ", expected " << expected;
            }
            const std::string rgb = ColorRGBOutcome(text);
            const std::string expectedRgb = WholeSplitColorRGBParse(text);
            if (rgb != expectedRgb) {
                ADD_FAILURE() << "ColorRGB::Parse(\"" << text << "\") is " << rgb << ", expected " << expectedRgb;
            }
            ++count;
            size_t i = 0;
            while (i < length && ++digits[i] == alphabet.size()) digits[i++] = 0;
            if (i == length) break;
        }
    }
    return count;
}

TEST(ColourTextSplit, SameResultsAsSplittingEverything) {
    // A digit, both separators, white space that does not split and a sign:
    // every count from 0 to 7 of each separator, mixed, leading, trailing and
    // doubled, with empty and blank pieces.
    EXPECT_EQ(97656u, CompareAllTexts({"7", " ", ",", "\t", "-"}, 7));
    // Whole values, out-of-range runs, hexadecimal prefixes and Unicode white
    // space in pieces of each shape.
    EXPECT_EQ(9331u, CompareAllTexts({"255", "\xC2\xA0", "#", "0x", " ", ","}, 5));
}

TEST(ColourTextSplit, EveryCountOfEachSeparator) {
    // s spaces and c commas, as separators between values, bunched together,
    // and alternating, for every s and c from 0 to 6.
    std::vector<std::string> texts;
    for (int s = 0; s <= 6; ++s) {
        for (int c = 0; c <= 6; ++c) {
            std::string between = "1", bunched, alternating = "1";
            for (int i = 0; i < s; ++i) between += " 2";
            for (int i = 0; i < c; ++i) between += ",3";
            bunched = std::string(static_cast<size_t>(s), ' ') + std::string(static_cast<size_t>(c), ',');
            for (int i = 0; i < std::max(s, c); ++i) {
                if (i < s) alternating += " 4";
                if (i < c) alternating += ",5";
            }
            texts.insert(texts.end(), {between, bunched, alternating, between + ' ', ',' + alternating});
        }
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ColourBits(WholeSplitColorParse(text)), ColourBits(Color::Parse(text)));
        EXPECT_EQ(WholeSplitColorRGBParse(text), ColorRGBOutcome(text));
    }
}

TEST(ColourTextSplit, SplitUpToStopsAtTheFirstPieceTooMany) {
    std::array<std::string_view, 4> pieces;
    struct Case {
        std::string_view text;
        size_t count;
    };
    const Case cases[] = {{"", 1},        {"a", 1},        {",", 2},    {"a,b,", 3},
                          {",,,", 4},     {"a,b,c,d", 4},  {",,,,", 5}, {"a,b,c,d,e,f", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pieces.fill("unset");
        const size_t count = colourtext::SplitUpTo(c.text, ',', pieces);
        EXPECT_EQ(c.count, count);
        const std::vector<std::string_view> all = SplitAll(c.text, ',');
        // The pieces it reports are the first pieces of the whole split; the
        // slots beyond them are left alone.
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(i < all.size() ? all[i] : "unset", pieces[i]) << i;
    }
    // Fewer slots: the count stops one past them.
    std::array<std::string_view, 1> one;
    EXPECT_EQ(1u, colourtext::SplitUpTo("abc", ',', one));
    EXPECT_EQ("abc", one[0]);
    EXPECT_EQ(2u, colourtext::SplitUpTo("a,b,c", ',', one));
    EXPECT_EQ("a", one[0]);
}

}  // namespace
