#pragma once
// Locale switches for tests of text forms, each undone when the test's scope
// ends so no other test sees it.
//
// LocaleGuard saves both the global C++ locale and the C library's locale and
// restores them on exit. ScopedDecimalSeparator installs a global C++ locale
// whose decimal separator is given by a custom numpunct facet ("." and ","
// without installed locales), under such a guard. SetCLocale and
// MakeNamedLocale fail the calling test with a clear message when the system
// lacks the named locale.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

class DecimalSeparatorPunct : public std::numpunct<char> {
public:
    explicit DecimalSeparatorPunct(char separator) : separator_(separator) {}

protected:
    char do_decimal_point() const override { return separator_; }

private:
    char separator_;
};

class LocaleGuard {
public:
    LocaleGuard() : cpp_(), c_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() {
        // Installing a C++ locale that has a name also sets the C library's
        // (the classic one sets "C"), so the C library's is put back last.
        std::locale::global(cpp_);
        std::setlocale(LC_ALL, c_.c_str());
    }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    std::locale cpp_;
    std::string c_;
};

class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char separator) {
        std::locale::global(std::locale(std::locale::classic(), new DecimalSeparatorPunct(separator)));
    }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    LocaleGuard previous_;
};

inline std::string MissingLocaleMessage(const std::string& name) {
    return "the system locale \"" + name +
           "\" is not available here; on Linux scripts/setup.sh (run as root) generates the ones the tests use";
}

// std::setlocale(category, name), as an assertion.
inline ::testing::AssertionResult SetCLocale(const char* name, int category = LC_ALL) {
    if (std::setlocale(category, name) != nullptr) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << MissingLocaleMessage(name);
}

// std::locale(name) into `locale`, as an assertion.
inline ::testing::AssertionResult MakeNamedLocale(const char* name, std::locale& locale) {
    try {
        locale = std::locale(name);
    } catch (const std::runtime_error&) {
        return ::testing::AssertionFailure() << MissingLocaleMessage(name);
    }
    return ::testing::AssertionSuccess();
}
