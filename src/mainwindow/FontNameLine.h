// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>

namespace glyphoria::mainwindow {

// The font-name line and the notes beside it: "Font name: " and the current
// font's name; in red, when the font's strip cannot be drawn, why; in orange,
// beside the name, the characters the font lacks and the problems of its
// strip, with the full lists as tool tips. Names are shown as plain text,
// whatever they hold, and the colours stay readable on a dark theme.
class FontNameLine {
    Q_DECLARE_TR_FUNCTIONS(FontNameLine)

public:
    static constexpr int kNotesGap = 8;                // pixels between the name and the notes
    static constexpr qsizetype kToolTipListLine = 30;  // characters named on one tool tip line
    static constexpr QRgb kFailureColour = 0xFFC00000u;
    static constexpr QRgb kNotesColour = 0xFFA04000u;

    // What the line tells.
    struct Content {
        QString FontName;
        QString StripFailure;  // empty when the strip was drawn
        QStringList Problems;  // what the font check found wrong with the strip
        QList<char32_t> Missing;
        QString FrameNote;  // what the picture's frame leaves out, if anything

        bool operator==(const Content&) const = default;
    };

    // The labels written to; they belong to the window.
    void Attach(QLabel* nameLabel, QLabel* notesLabel);

    // Shows the content; does nothing when it is what is shown already.
    void Show(const Content& content);
    // Shows the current content again, after the line changed its size.
    void Refresh();

    // A character of a list as a reader tells it apart: itself when it has a
    // shape, its name for a comma, else its code ("U+0001").
    static QString Readable(char32_t c);
    // "2 characters not in this font: ы, €", at most `shownAtMost` listed.
    static QString MissingSummary(const QList<char32_t>& missing, qsizetype shownAtMost = 8);
    // Every missing character, a new line after every `perLine`.
    static QString MissingList(const QList<char32_t>& missing, qsizetype perLine);

private:
    void ShowStripFailure();
    void ShowNotes();
    void HideNotes();
    QString ProblemsToolTip() const;
    void SetColour(QLabel* label, QRgb wanted);

    QLabel* name_ = nullptr;
    QLabel* notes_ = nullptr;
    Content content_;
    bool shownOnce_ = false;
};

}  // namespace glyphoria::mainwindow
