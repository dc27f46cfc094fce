// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// Opens a pending file, writes half a picture and waits to be ended by a
// signal, as a long render does: the test sends the signal and looks at what
// is left in the folder.
//
//   pending-file-holder PATH named|unnamed
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "files/PendingFile.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    using glyphoria::PendingFile;
    const auto temporary = std::strcmp(argv[2], "named") == 0 ? PendingFile::Temporary::Named
                                                              : PendingFile::Temporary::Unnamed;
    PendingFile file(argv[1], temporary);
    if (auto problem = file.Open()) {
        std::fprintf(stderr, "%s\n", problem->Reason.c_str());
        return 1;
    }
    static const char kHalf[] = "BM half a picture";
    if (file.Write(kHalf, sizeof kHalf)) return 1;
    std::printf("writing [%s]\n", file.TemporaryName().c_str());
    std::fflush(stdout);
    for (int i = 0; i < 600; ++i) ::sleep(1);  // ended by the test long before
    return 3;
}
