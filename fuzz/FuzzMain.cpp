// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// One libFuzzer target: the entry named by GLYPHORIA_FUZZ_TARGET (see
// FuzzEntries::Targets), aborting on any property it reports broken.
#include <cstdio>
#include <cstdlib>

#include "FuzzEntries.h"

using namespace glyphoria;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    // One temporary fonts folder for the whole run: made once, reused per input.
    static FuzzEntries entries;
    static const FuzzEntries::Entry entry = [] {
        for (const auto& [name, target] : FuzzEntries::Targets()) {
            if (name == QLatin1String(GLYPHORIA_FUZZ_TARGET)) return target;
        }
        std::fprintf(stderr, "no fuzz target %s\n", GLYPHORIA_FUZZ_TARGET);
        std::abort();
    }();
    const auto violation = (entries.*entry)(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (violation) {
        std::fprintf(stderr, "%s: %s\n", GLYPHORIA_FUZZ_TARGET, qPrintable(*violation));
        std::abort();
    }
    return 0;
}
