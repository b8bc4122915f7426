#pragma once
// Helpers shared by the vector tests.

#include <locale>

// Makes the global locale one whose only difference from the classic locale
// is its decimal separator, and restores the previous global locale on exit.
class LocaleScope {
public:
    explicit LocaleScope(char decimalPoint)
        : previous_(std::locale::global(std::locale(std::locale::classic(), new Separator(decimalPoint)))) {}
    ~LocaleScope() { std::locale::global(previous_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    class Separator : public std::numpunct<char> {
    public:
        explicit Separator(char decimalPoint) : decimalPoint_(decimalPoint) {}

    protected:
        char do_decimal_point() const override { return decimalPoint_; }

    private:
        char decimalPoint_;
    };

    std::locale previous_;
};
