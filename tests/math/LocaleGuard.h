#pragma once
// Switches the global C++ locale to one whose decimal separator is given by a
// custom numpunct facet, and restores the previous global locale on exit, so
// text forms can be checked under "." and "," without installed locales.

#include <locale>

class DecimalSeparatorPunct : public std::numpunct<char> {
public:
    explicit DecimalSeparatorPunct(char separator) : separator_(separator) {}

protected:
    char do_decimal_point() const override { return separator_; }

private:
    char separator_;
};

class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char separator)
        : previous_(std::locale::global(std::locale(std::locale::classic(), new DecimalSeparatorPunct(separator)))) {}
    ~ScopedDecimalSeparator() { std::locale::global(previous_); }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    std::locale previous_;
};
