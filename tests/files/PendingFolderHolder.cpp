// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// Opens a pending folder, writes a file into it and waits to be ended by a
// signal, as an import of a large font does: the test sends the signal and
// looks at what is left in the parent folder.
//
//   pending-folder-holder PATH
#include <cstdio>

#include <unistd.h>

#include "files/PendingFolder.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    using glyphoria::PendingFolder;
    PendingFolder folder(argv[1], PendingFolder::Existing::Replace);
    if (auto problem = folder.Open()) {
        std::fprintf(stderr, "%s\n", problem->Reason.c_str());
        return 1;
    }
    static const char kHalf[] = "half a font";
    if (folder.WriteFile("font.bmp", kHalf, sizeof kHalf)) return 1;
    std::printf("writing [%s]\n", folder.WorkName().c_str());
    std::fflush(stdout);
    for (int i = 0; i < 600; ++i) ::sleep(1);  // ended by the test long before
    return 3;
}
