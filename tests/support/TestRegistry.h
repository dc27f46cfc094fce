// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>

// Lets every test class of an area register itself, so that one executable
// per area runs them all (see TestMain.cpp).
namespace glyphoria_test {

using Factory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<Factory>& Factories() {
    static std::vector<Factory> factories;
    return factories;
}

struct Registration {
    explicit Registration(Factory factory) { Factories().push_back(std::move(factory)); }
};

}  // namespace glyphoria_test

#define GLYPHORIA_REGISTER_TEST(Class)                             \
    static const glyphoria_test::Registration registration##Class( \
        [] { return std::make_unique<Class>(); })
