// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

namespace glyphoria {

// Numbers of the failures the program reports, shown in its messages as
// "Error #<number>"; each kind of failure keeps its number for good.
enum ErrorCode : int {
    kInvalidArgument = 5,
    kOverflow = 6,
    kOutOfMemory = 7,
    kSubscriptOutOfRange = 9,
    kTypeMismatch = 13,
    kFileNotFound = 53,
    kBadFileName = 52,
    kInputPastEnd = 62,
    kDeviceIO = 57,
    kPermissionDenied = 70,
    kPathNotFound = 76,
    kInvalidPicture = 481,
};

// A failed operation: a code and a description for a person.
struct Failure {
    int Code = 0;
    QString Description;

    bool operator==(const Failure&) const = default;
};

}  // namespace glyphoria
