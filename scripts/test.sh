#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Builds Glyphoria with warnings as errors and runs the whole test suite
# without a display, installing the packages the build needs first when they
# are missing.
#
#   scripts/test.sh           (build folder: build-test/, or $GLYPHORIA_TEST_BUILD_DIR)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GLYPHORIA_TEST_BUILD_DIR:-$root/build-test}"
source "$root/scripts/packages.sh"

ensure_packages "${GLYPHORIA_BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYPHORIA_WERROR=ON \
    -DGLYPHORIA_BUILD_TESTS=ON
cmake --build "$build"
cd "$build"
# A test that hangs fails after five minutes instead of blocking the run.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300
