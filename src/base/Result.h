// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <utility>
#include <variant>

#include "base/Failure.h"

namespace glyphoria {

// The value of an operation that may fail, or its failure.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Failure failure) : state_(std::move(failure)) {}

    bool Ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return Ok(); }

    const T& Value() const& { return std::get<T>(state_); }
    T& Value() & { return std::get<T>(state_); }
    T&& Value() && { return std::get<T>(std::move(state_)); }
    const Failure& Error() const { return std::get<Failure>(state_); }

private:
    std::variant<T, Failure> state_;
};

}  // namespace glyphoria
