#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace korvel {

/// The reason an operation failed, in words fit for a log line ("poster.jpg: not a JPEG").
struct Failure {
    std::string message;
};

/// A value or the reason there is none. Operations on outside input return this instead of throwing.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state(std::in_place_index<1>, std::move(failure)) {}

    bool Ok() const { return state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return std::get<0>(state); }
    const T& Value() const& { return std::get<0>(state); }
    T&& Value() && { return std::get<0>(std::move(state)); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    /// Empty when Ok().
    const std::string& Error() const {
        static const std::string none;
        return Ok() ? none : std::get<1>(state).message;
    }

private:
    std::variant<T, Failure> state;
};

/// Success without a value, or the reason for failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure(std::move(failure)) {}

    bool Ok() const { return !failure; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const {
        static const std::string none;
        return failure ? failure->message : none;
    }

private:
    std::optional<Failure> failure;
};

using Status = Result<void>;

} // namespace korvel
