// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <utility>

#include <QString>

#include "base/Reason.h"

namespace glyphoria {

// Numbers of the failures the program reports, shown in its messages as
// "Error #<number>"; each kind of failure keeps its number for good.
enum ErrorCode : int {
    kInvalidArgument = 5,
    kOverflow = 6,
    kOutOfMemory = 7,
    kSubscriptOutOfRange = 9,
    kTypeMismatch = 13,
    kCancelled = 18,  // the user stopped it
    kFileNotFound = 53,
    kBadFileName = 52,
    kInputPastEnd = 62,
    kDeviceIO = 57,
    kFileExists = 58,  // a file or folder of that name is there, and is kept
    kPermissionDenied = 70,
    kPathNotFound = 76,
    kInvalidPicture = 481,
    kNoFonts = 1001,   // the font catalogue found no font at all
    kBadUsage = 1002,  // a command line the program cannot take
};

// A failed operation: a code and a description for a person. The file it
// concerns, when there is one, stands in a field of its own, so that each
// front end says it in its own words ("path: reason" on the command line, a
// sentence in the window) and the description need not repeat it. The
// description is English; Why holds it as a reason, for the windows to say
// in the user's language.
struct [[nodiscard]] Failure {
    Failure() = default;
    Failure(int code, QString description, QString path = QString())
        : Code(code),
          Description(description),
          Path(std::move(path)),
          Why(std::move(description)) {}
    Failure(int code, Reason why, QString path = QString())
        : Code(code), Description(why.English()), Path(std::move(path)), Why(std::move(why)) {}

    int Code = 0;
    QString Description;
    QString Path;  // empty when the failure concerns no file
    Reason Why;

    // "path: description", or the description alone when there is no path.
    QString WithPath() const {
        return Path.isEmpty() ? Description : Path + QStringLiteral(": ") + Description;
    }
    // The same failure, concerning the file unless it names one already.
    Failure InFile(const QString& path) const {
        Failure failure = *this;
        if (failure.Path.isEmpty()) failure.Path = path;
        return failure;
    }

    bool operator==(const Failure& other) const {
        return Code == other.Code && Description == other.Description && Path == other.Path;
    }
};

}  // namespace glyphoria
