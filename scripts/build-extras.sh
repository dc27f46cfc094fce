#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Compiles the fuzz targets (clang, libFuzzer) and the benchmarks (Google
# Benchmark) without running them, so that neither falls behind the code.
# Plain optimised builds: compiling is the point, not finding faults
# (scripts/fuzz.sh runs the targets, bench/README.md the benchmarks).
#
#   scripts/build-extras.sh [build folder, default build-extras]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-extras}"

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
    -DGLYPHORIA_BUILD_FUZZ=ON -DGLYPHORIA_BUILD_BENCH=ON -DGLYPHORIA_BUILD_TESTS=OFF \
    -DGLYPHORIA_WERROR=ON >/dev/null
cmake --build "$build"
