// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#ifdef GLYPHORIA_TEST_WIDGETS
#include <QApplication>
using Application = QApplication;
#else
#include <QGuiApplication>
using Application = QGuiApplication;
#endif
#include <QByteArray>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <vector>

#include "TestRegistry.h"

namespace {

// Takes "-class NAME" and "-classes" out of the arguments, leaving Qt Test's.
// Qt Test's -functions and -datatags end the program after the first class,
// so a listing of every case asks class by class.
struct ClassChoice {
    QByteArray only;
    bool list = false;
};

ClassChoice TakeClassChoice(std::vector<char*>& args) {
    ClassChoice choice;
    for (auto it = args.begin(); it != args.end();) {
        if (std::strcmp(*it, "-classes") == 0) {
            choice.list = true;
            it = args.erase(it);
        } else if (std::strcmp(*it, "-class") == 0 && it + 1 != args.end()) {
            choice.only = *(it + 1);
            it = args.erase(it, it + 2);
        } else {
            ++it;
        }
    }
    return choice;
}

}  // namespace

int main(int argc, char** argv) {
    Application application(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    const ClassChoice choice = TakeClassChoice(args);
    const int count = static_cast<int>(args.size());
    int failures = 0;
    int run = 0;
    for (const auto& factory : glyphoria_test::Factories()) {
        const auto test = factory();
        const char* name = test->metaObject()->className();
        if (choice.list) {
            std::printf("%s\n", name);
            continue;
        }
        if (!choice.only.isEmpty() && choice.only != name) continue;
        ++run;
        failures += QTest::qExec(test.get(), count, args.data());
    }
    if (!choice.only.isEmpty() && run == 0) {
        std::fprintf(stderr, "no test class %s here\n", choice.only.constData());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
