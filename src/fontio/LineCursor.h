// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace glyphoria {

// Walks the lines of a text file held in memory, each line a view into the
// file's own bytes: reading a file of a million lines costs no memory beyond
// the file. LF ends a line; a CR before it belongs to the line (Next() trims it
// with the other blanks). A last line without LF is a line; the empty piece
// after a final LF is none.
class LineCursor {
public:
    // The bytes must outlive the cursor.
    explicit LineCursor(const QByteArray& bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    // The next line as it stands, without its LF.
    QByteArrayView NextRaw();
    // The next line without blanks (space, tab, CR, ...) at either end.
    QByteArrayView Next() { return NextRaw().trimmed(); }
    // The number of the line Next() gave last (1 for the first).
    qint64 Number() const { return number_; }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
    qint64 number_ = 0;
};

}  // namespace glyphoria
