#pragma once
// The error kinds of the library. Each derives from the closest standard
// exception and carries its fixed message where it has one.

#include <stdexcept>
#include <string>
#include <typeinfo>

// An operation that is declared but has no behaviour.
class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
    explicit NotImplementedError(const std::string& message) : std::logic_error(message) {}
};

// An argument outside the range the operation accepts; carries the name of
// the offending parameter.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeError(const std::string& paramName)
        : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" +
                            paramName + "')"),
          paramName_(paramName) {}
    ArgumentOutOfRangeError(const std::string& paramName, const std::string& message)
        : std::out_of_range(message + " (Parameter '" + paramName + "')"), paramName_(paramName) {}
    const std::string& ParamName() const noexcept { return paramName_; }

private:
    std::string paramName_;
};

// A failed arithmetic operation.
class ArithmeticError : public std::domain_error {
public:
    explicit ArithmeticError(const std::string& message) : std::domain_error(message) {}
};

// An arithmetic result that does not fit its type.
class OverflowError : public std::overflow_error {
public:
    explicit OverflowError(const std::string& message) : std::overflow_error(message) {}
};

// An index outside the bounds of an array.
class IndexOutOfRangeError : public std::out_of_range {
public:
    IndexOutOfRangeError() : std::out_of_range("Index was outside the bounds of the array.") {}
    explicit IndexOutOfRangeError(const std::string& message) : std::out_of_range(message) {}
};

// A dictionary look-up of a key that is not present.
class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary."), key_(key) {}
    const std::string& Key() const noexcept { return key_; }

private:
    std::string key_;
};

// A value used as a type it is not.
class InvalidCastError : public std::bad_cast {
public:
    explicit InvalidCastError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Text that does not have the form a parser expects.
class FormatError : public std::invalid_argument {
public:
    explicit FormatError(const std::string& message) : std::invalid_argument(message) {}
};
