#pragma once
// Walks a type's swizzle accessors word by word and checks each one against
// expectations worked out here by index arithmetic: a letter's position in
// "xyzw" or "rgba" is the component it names.
//
// The accessors are listed in tables of SwizzleEntry built with the SWZ_WORDS
// macros below, which spell every word by pasting letters, so each accessor is
// reached under its own name and with its exact member type (getter
// `R get_w() const`, setter `void set_w(R)`, argument by value). After the
// walk, ExpectEveryWord() enumerates the words of the rule as numbers in base
// N and requires that each was walked exactly once. A word's checks stop at
// its first failure.
//
// Comps(v) gives a value's components in order and FromComps(type, array)
// builds one field by field; a test walking another type (Color) declares
// both for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"
#include "tests/support/Bits.h"

inline std::array<float, 2> Comps(const Vec2& v) { return {v.x, v.y}; }
inline std::array<float, 3> Comps(const Vec3& v) { return {v.x, v.y, v.z}; }
inline std::array<float, 4> Comps(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
inline Vec2 FromComps(std::type_identity<Vec2>, std::array<float, 2> c) {
    Vec2 v;
    v.x = c[0];
    v.y = c[1];
    return v;
}
inline Vec3 FromComps(std::type_identity<Vec3>, std::array<float, 3> c) {
    Vec3 v;
    v.x = c[0];
    v.y = c[1];
    v.z = c[2];
    return v;
}
inline Vec4 FromComps(std::type_identity<Vec4>, std::array<float, 4> c) {
    Vec4 v;
    v.x = c[0];
    v.y = c[1];
    v.z = c[2];
    v.w = c[3];
    return v;
}

// SWZ_WORDS<N>_<k>(M, , a, b, ...) expands M(word) for every word of k letters
// over the N given letters, letters repeated, in lexicographic order.
#define SWZ_WORDS2_1(M, p, a, b) M(p##a) M(p##b)
#define SWZ_WORDS2_2(M, p, a, b) SWZ_WORDS2_1(M, p##a, a, b) SWZ_WORDS2_1(M, p##b, a, b)
#define SWZ_WORDS3_1(M, p, a, b, c) M(p##a) M(p##b) M(p##c)
#define SWZ_WORDS3_2(M, p, a, b, c) \
    SWZ_WORDS3_1(M, p##a, a, b, c) SWZ_WORDS3_1(M, p##b, a, b, c) SWZ_WORDS3_1(M, p##c, a, b, c)
#define SWZ_WORDS3_3(M, p, a, b, c) \
    SWZ_WORDS3_2(M, p##a, a, b, c) SWZ_WORDS3_2(M, p##b, a, b, c) SWZ_WORDS3_2(M, p##c, a, b, c)
#define SWZ_WORDS4_1(M, p, a, b, c, d) M(p##a) M(p##b) M(p##c) M(p##d)
#define SWZ_WORDS4_2(M, p, a, b, c, d)                                                          \
    SWZ_WORDS4_1(M, p##a, a, b, c, d) SWZ_WORDS4_1(M, p##b, a, b, c, d) SWZ_WORDS4_1(M, p##c, a, b, c, d) \
    SWZ_WORDS4_1(M, p##d, a, b, c, d)
#define SWZ_WORDS4_3(M, p, a, b, c, d)                                                          \
    SWZ_WORDS4_2(M, p##a, a, b, c, d) SWZ_WORDS4_2(M, p##b, a, b, c, d) SWZ_WORDS4_2(M, p##c, a, b, c, d) \
    SWZ_WORDS4_2(M, p##d, a, b, c, d)
#define SWZ_WORDS4_4(M, p, a, b, c, d)                                                          \
    SWZ_WORDS4_3(M, p##a, a, b, c, d) SWZ_WORDS4_3(M, p##b, a, b, c, d) SWZ_WORDS4_3(M, p##c, a, b, c, d) \
    SWZ_WORDS4_3(M, p##d, a, b, c, d)

// One table entry per word, for a table of SwizzleEntry<T, R> where `T` names
// the walked type (a local alias).
#define SWZ_ENTRY(w) {#w, &T::get_##w, &T::set_##w},

// Declares Has_<member><T>: whether T has a member of that name.
#define SWZ_PROBE(member) \
    template <class T>    \
    constexpr bool Has_##member = requires { &T::member; };

namespace swizzle_walk {

inline float Quiet(uint32_t bits) { return std::bit_cast<float>(bits); }

// Component values that show a copy that is not bit-exact: signed zeros,
// quiet NaNs with payloads and both signs, infinities, subnormals.
inline const std::array<std::array<float, 4>, 3> kStates = {{
    {1.0f, 2.0f, 3.0f, 4.0f},
    {-0.0f, Quiet(0xffc0'1234u), -std::numeric_limits<float>::infinity(), std::bit_cast<float>(0x0000'0003u)},
    {Quiet(0x7fc0'0abcu), std::bit_cast<float>(0x8040'0000u), -5.5f, 0.0f},
}};
// Signalling NaNs too, for the words only: their values travel in structs.
// A float returned by value on 32-bit x86 passes through the x87 stack,
// which quiets a signalling NaN, so the single-letter getters are walked
// with quiet NaNs alone.
inline const std::array<float, 4> kSignalling = {std::bit_cast<float>(0x7f80'0001u), 6.0f,
                                                 std::bit_cast<float>(0xffa0'0005u), -7.0f};
inline const std::array<std::array<float, 4>, 2> kArguments = {{
    {10.0f, 20.0f, 30.0f, 40.0f},
    {Quiet(0x7fe0'0001u), -0.0f, std::numeric_limits<float>::infinity(), -1e-40f},
}};

template <std::size_t K>
std::array<float, K> Prefix(const std::array<float, 4>& values) {
    std::array<float, K> out{};
    for (std::size_t i = 0; i < K; ++i) out[i] = values[i];
    return out;
}

template <std::size_t K>
::testing::AssertionResult SameComps(std::string_view what, const std::array<float, K>& expected,
                                     const std::array<float, K>& actual) {
    for (std::size_t i = 0; i < K; ++i) {
        if (Bits(expected[i]) != Bits(actual[i])) {
            return ::testing::AssertionFailure() << what << ": component " << i << " is " << BitsText(actual[i])
                                                 << ", expected " << BitsText(expected[i]);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace swizzle_walk

// A word with its two accessors, reached under their own names.
template <class T, class R>
struct SwizzleEntry {
    const char* word;
    R (T::*get)() const;
    void (T::*set)(R);
};

// The accessors of one type (or a share of them), by word length.
template <class T, class Four = Vec4>
struct SwizzleTable {
    std::span<const SwizzleEntry<T, float>> letters;
    std::span<const SwizzleEntry<T, Vec2>> two;
    std::span<const SwizzleEntry<T, Vec3>> three;
    std::span<const SwizzleEntry<T, Four>> four;
};

// T: the swizzled type; Four: the value type of its four-letter words.
template <class T, class Four = Vec4>
class SwizzleWalk {
public:
    static constexpr std::size_t N = std::tuple_size_v<decltype(Comps(std::declval<T>()))>;
    using State = std::array<float, N>;

    void Walk(const SwizzleTable<T, Four>& table) {
        for (const auto& e : table.letters) Letter(e.word, e.get, e.set);
        for (const auto& e : table.two) Word(e.word, e.get, e.set);
        for (const auto& e : table.three) Word(e.word, e.get, e.set);
        for (const auto& e : table.four) Word(e.word, e.get, e.set);
    }

private:
    template <class R>
    void Word(const char* word, R (T::*get)() const, void (T::*set)(R)) {
        using namespace swizzle_walk;
        constexpr std::size_t K = std::tuple_size_v<decltype(Comps(std::declval<R>()))>;
        const std::string name(word);
        ++seen_[name];
        accessors_ += 2;

        const std::array<std::size_t, K> at = Positions<K>(name);
        if (!positionsOk_) return;
        static_assert((K == 2 && std::is_same_v<R, Vec2>) || (K == 3 && std::is_same_v<R, Vec3>) ||
                      (K == 4 && std::is_same_v<R, Four>));

        std::array<std::array<float, 4>, 4> starts{};
        std::copy(kStates.begin(), kStates.end(), starts.begin());
        starts.back() = kSignalling;
        for (const auto& start : starts) {
            const State before = Prefix<N>(start);
            // Read: component i is the one that letter i names; nothing changes.
            T t = FromComps(std::type_identity<T>{}, before);
            const R read = (t.*get)();
            std::array<float, K> expectedRead{};
            for (std::size_t i = 0; i < K; ++i) expectedRead[i] = before[at[i]];
            ASSERT_TRUE(SameComps<K>("get_" + name, expectedRead, Comps(read)));
            ASSERT_TRUE(SameComps<N>("get_" + name + " changed its vector", before, Comps(t)));

            // Write: argument component i to the component of letter i, left to
            // right, so a repeated letter keeps its last store.
            for (const auto& argument : {kArguments[0], kArguments[1], kSignalling}) {
                const std::array<float, K> value = Prefix<K>(argument);
                State expected = before;
                for (std::size_t i = 0; i < K; ++i) expected[at[i]] = value[i];
                T u = FromComps(std::type_identity<T>{}, before);
                (u.*set)(FromComps(std::type_identity<R>{}, value));
                ASSERT_TRUE(SameComps<N>("set_" + name, expected, Comps(u)));

                std::array<float, K> readBack{};
                for (std::size_t i = 0; i < K; ++i) readBack[i] = expected[at[i]];
                ASSERT_TRUE(SameComps<K>("get_" + name + " after set_" + name, readBack, Comps((u.*get)())));
            }

            // The value written may be the object itself: it is taken whole
            // before the first store.
            if constexpr (std::is_same_v<R, T>) {
                T v = FromComps(std::type_identity<T>{}, before);
                State expected = before;
                for (std::size_t i = 0; i < K; ++i) expected[at[i]] = before[i];
                (v.*set)(v);
                ASSERT_TRUE(SameComps<N>("set_" + name + " from itself", expected, Comps(v)));
            }
        }
    }

    void Letter(const char* letter, float (T::*get)() const, void (T::*set)(float)) {
        using namespace swizzle_walk;
        const std::string name(letter);
        ++letters_[name];
        accessors_ += 2;
        const std::size_t at = std::string_view("rgba").find(name);
        if (name.size() != 1 || at >= N) {
            ADD_FAILURE() << "no single-letter property " << name << " on a type of " << N << " components";
            return;
        }
        for (const auto& start : kStates) {
            const State before = Prefix<N>(start);
            T t = FromComps(std::type_identity<T>{}, before);
            ASSERT_BITS(before[at], (t.*get)()) << "get_" << name;
            for (const auto& argument : kArguments) {
                State expected = before;
                expected[at] = argument[0];
                T u = t;
                (u.*set)(argument[0]);
                ASSERT_TRUE(SameComps<N>("set_" + name, expected, Comps(u)));
            }
        }
    }

public:
    // Every word of 2 to N letters over each alphabet, and, with
    // `singleLetters`, each colour letter, was walked exactly once and
    // nothing else; `accessors` is the size of the whole family.
    void ExpectEveryWord(bool singleLetters, std::size_t accessors) const {
        std::map<std::string, int> words;
        for (std::string_view alphabet : {"xyzw", "rgba"}) {
            for (std::size_t k = 2; k <= N; ++k) {
                std::size_t count = 1;
                for (std::size_t i = 0; i < k; ++i) count *= N;
                for (std::size_t code = 0; code < count; ++code) {
                    std::string word(k, '?');
                    std::size_t rest = code;
                    for (std::size_t i = k; i-- > 0; rest /= N) word[i] = alphabet[rest % N];
                    ++words[word];
                }
            }
        }
        std::map<std::string, int> letters;
        if (singleLetters) {
            for (std::size_t i = 0; i < N; ++i) ++letters[std::string(1, "rgba"[i])];
        }
        EXPECT_EQ(words, seen_);
        EXPECT_EQ(letters, letters_);
        EXPECT_EQ(accessors, accessors_);
        EXPECT_EQ(accessors, 2 * (words.size() + letters.size()));
    }

private:
    // The component each letter names; fails for a word outside the rule.
    template <std::size_t K>
    std::array<std::size_t, K> Positions(const std::string& word) {
        std::array<std::size_t, K> at{};
        const std::string_view alphabet = word.empty() || std::string_view("xyzw").find(word[0]) != std::string_view::npos
                                              ? std::string_view("xyzw")
                                              : std::string_view("rgba");
        positionsOk_ = word.size() == K && K >= 2 && K <= N;
        for (std::size_t i = 0; positionsOk_ && i < K; ++i) {
            at[i] = alphabet.find(word[i]);
            positionsOk_ = at[i] < N;
        }
        if (!positionsOk_) ADD_FAILURE() << word << " is no word of the rule on a type of " << N << " components";
        return at;
    }

    std::map<std::string, int> seen_;
    std::map<std::string, int> letters_;
    std::size_t accessors_ = 0;
    bool positionsOk_ = true;
};
