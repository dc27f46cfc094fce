#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Builds the libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang) and runs each for a bounded time. Inputs that crash, leak, hang or run
# out of memory are kept under tests/data/fuzz/<target>/, where the corpus
# tests replay them in every normal test run.
#
#   scripts/fuzz.sh [seconds per target, default 60] [targets...]
#
# Exits non-zero when any target found something.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(descriptor textfile strip number mask fontcheck textlimit bmpstream spacing commandline bdf psf bmfont sheet bmp png gif)
build="${GLYPHORIA_FUZZ_BUILD:-$root/build-hard-fuzz}"
flags="-g -O1 -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$flags" \
    -DGLYPHORIA_BUILD_FUZZ=ON -DGLYPHORIA_BUILD_TESTS=OFF -DGLYPHORIA_WERROR=ON >/dev/null
cmake --build "$build" --target $(printf 'fuzz_%s ' "${targets[@]}")

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

# The strip fuzzer also starts from every file of the BMP suite, behind the
# settings of one kept input: Qt's decoder is not instrumented, so the fuzzer
# cannot find its way into most BMP varieties alone.
seed_strips() {
    local seeds="$build/fuzz-seeds/strip"
    mkdir -p "$seeds"
    local settings="$root/tests/data/fuzz/strip/seed-pal1-pic"
    for bmp in "$root"/tests/data/bmpsuite/{g,q,b}/*.bmp; do
        { head -c 32 "$settings"; cat "$bmp"; } >"$seeds/$(basename "$(dirname "$bmp")")-$(basename "$bmp")"
    done
    echo "$seeds"
}

found=0
for target in "${targets[@]}"; do
    fixtures="$root/tests/data/fuzz/$target"
    work="$build/fuzz-work/$target"
    artifacts="$build/fuzz-artifacts/$target"
    mkdir -p "$fixtures" "$work" "$artifacts"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$artifacts/")
    [[ -f "$root/fuzz/$target.dict" ]] && options+=(-dict="$root/fuzz/$target.dict")
    extra=()
    if [[ $target == strip || $target == mask || $target == fontcheck ]]; then
        options+=(-max_len=70000)
        extra+=("$(seed_strips)")
    fi
    echo "== fuzz_$target for ${seconds}s"
    set +e
    "$build/bin/fuzz_$target" "${options[@]}" "$work" "$fixtures" "${extra[@]}" 2>&1 | tee "$build/fuzz-$target.log" |
        grep -E '^(INFO: Seed|#[0-9]+ *DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|.*: Violation)' || true
    set -e
    for artifact in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
        [[ -e $artifact ]] || continue
        cp "$artifact" "$fixtures/"
        echo "   kept $(basename "$artifact") in tests/data/fuzz/$target/"
        found=1
        rm "$artifact"
    done
done
exit "$found"
