// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <cstdio>
#include <cstdlib>

#include "FuzzEntries.h"

using namespace glyphoria;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    // One temporary fonts folder for the whole run: made once, reused per input.
    static FuzzEntries entries;
    const auto violation = entries.Number(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (violation) {
        std::fprintf(stderr, "Number: %s\n", qPrintable(*violation));
        std::abort();
    }
    return 0;
}
