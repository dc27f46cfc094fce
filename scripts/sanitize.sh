#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan and runs the whole test suite there.
# Fails on any test failure and on any sanitizer report (each one halts the
# test that triggered it). Leak reports from third-party libraries are
# suppressed in scripts/lsan.supp; ours never are.
#
#   scripts/sanitize.sh [build folder, default build-asan]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-asan}"
# GCC's may-be-uninitialized analysis misfires on std::variant once the
# sanitizers instrument it; the normal build keeps that warning as an error.
flags="-g -O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
flags+=" -Wno-maybe-uninitialized"

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DGLYPHORIA_WERROR=ON -DGLYPHORIA_BUILD_TESTS=ON >/dev/null
cmake --build "$build"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
# The sanitizers print the stack of a fault; Qt Test's own dump runs gdb,
# which takes minutes over a sanitized program. A test function that hangs
# fails after five minutes: the longest real one (every console font of the
# system read and compared with an outside tool) takes about one, sanitized.
export QTEST_DISABLE_STACK_DUMP=1
export QTEST_FUNCTION_TIMEOUT=300000

# The Debian package is built from a clean copy with its own flags, so the
# sanitizer build has nothing to add to that test.
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)" --label-exclude package
