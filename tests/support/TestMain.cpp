// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#ifdef GLYPHORIA_TEST_WIDGETS
#include <QApplication>
using Application = QApplication;
#else
#include <QGuiApplication>
using Application = QGuiApplication;
#endif
#include <QTest>

#include "TestRegistry.h"

int main(int argc, char** argv) {
    Application application(argc, argv);
    int failures = 0;
    for (const auto& factory : glyphoria_test::Factories()) {
        const auto test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
