// The result of an operation that can fail: its value, or an Error saying
// why in words a user can act on (the system's reason, a size and its
// limit). The one result type for such operations, in the manner of
// std::expected; Outcome<void> for one that gives nothing back but success.
//
//     Outcome<std::string> read = Read_Whole_File(file);
//     if (!read)
//         return Report(file, read.error().message);
//     Use(*read);
//
// Older result structs (ok/reason pairs) turn into this as they are changed.
#pragma once
#include <string>
#include <utility>
#include <variant>

struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Outcome(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only of an Outcome that is ok.
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Why it failed; only of an Outcome that is not ok.
    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Outcome<void> {
public:
    Outcome() = default;
    Outcome(Error error) : error_(std::move(error)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const Error& error() const { return error_; }

private:
    Error error_;
    bool ok_ = true;
};
