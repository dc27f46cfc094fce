// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/FontNameLine.h"

#include <algorithm>

#include <QDir>
#include <QFontMetrics>

#include "render/MissingGlyphs.h"
#include "ui/PlainText.h"
#include "ui/ReadableColour.h"

namespace glyphoria::mainwindow {

// Fills two labels with a font's name and short notes on its shortcomings. Show keeps a copy of
// the content and hands over to Refresh, which goes one of two ways: a strip failure takes the
// name label alone, else the name is set first and the notes are fitted into the room it leaves.
// Widths are measured from the labels as they stand, so Refresh has to run again when they change
// size. Attach must come before either.
void FontNameLine::Attach(QLabel* nameLabel, QLabel* notesLabel) {
    name_ = nameLabel;
    notes_ = notesLabel;
    for (QLabel* label : {name_, notes_}) label->setTextFormat(Qt::PlainText);
    notes_->hide();
}

// A default Content equals the initial content_, so shownOnce_ lets a first call with empty
// content through; without it the labels would stay unset.
void FontNameLine::Show(const Content& content) {
    if (shownOnce_ && content == content_) return;
    content_ = content;
    shownOnce_ = true;
    Refresh();
}

void FontNameLine::Refresh() {
    if (!content_.StripFailure.isEmpty()) {
        ShowStripFailure();
        return;
    }
    name_->setText(tr("Font name: ") + content_.FontName);
    // Takes back the red that an earlier strip failure may have left.
    SetColour(name_, 0);
    name_->setToolTip(ui::PlainToolTip(ProblemsToolTip()));
    ShowNotes();
}

void FontNameLine::ShowStripFailure() {
    // The picture stays clear; say here, without stopping the user, why.
    const QString full = tr("%1 - cannot draw with it: %2")
                             .arg(tr("Font name: ") + content_.FontName,
                                  QDir::toNativeSeparators(content_.StripFailure));
    // Cut in the middle, so that the start of the name and the end of the reason stay readable.
    name_->setText(name_->fontMetrics().elidedText(full, Qt::ElideMiddle, name_->width()));
    name_->setToolTip(ui::PlainToolTip(full));
    SetColour(name_, kFailureColour);
    HideNotes();
}

QString FontNameLine::ProblemsToolTip() const {
    if (content_.Problems.isEmpty()) return QString();
    QStringList problems;
    for (const QString& problem : content_.Problems) problems << QStringLiteral("- ") + problem;
    return tr("The glyph strip of this font has problems:\n%1").arg(problems.join(u'\n'));
}

void FontNameLine::ShowNotes() {
    QStringList notes;
    QStringList details;
    if (!content_.FrameNote.isEmpty()) {
        notes << content_.FrameNote;
        details << content_.FrameNote;
    }
    if (!content_.Problems.isEmpty()) {
        notes << (content_.Problems.size() == 1
                      ? tr("strip: 1 problem")
                      : tr("strip: %1 problems").arg(content_.Problems.size()));
        details << ProblemsToolTip();
    }
    if (!content_.Missing.isEmpty()) {
        notes << MissingSummary(content_.Missing);
        details << tr("Not in this font (%1): %2")
                       .arg(content_.Missing.size())
                       .arg(MissingList(content_.Missing, kToolTipListLine));
    }
    if (notes.isEmpty()) {
        HideNotes();
        return;
    }
    // The notes lie over the unused end of the name label, in the coordinates of the parent both
    // labels must share. With x 10, width 300 and a text 100 wide, left is 118, right 309 and the
    // width 192; a name that fills the label leaves width 0.
    const int nameEnd = name_->x() + name_->fontMetrics().horizontalAdvance(name_->text());
    const int left = nameEnd + kNotesGap;
    const int right = name_->geometry().right();
    notes_->setGeometry(left, name_->y(), std::max(right - left + 1, 0), name_->height());
    const QString full = notes.join(QStringLiteral(" · "));
    // Elided after setGeometry, since width() must already be the new one.
    notes_->setText(notes_->fontMetrics().elidedText(full, Qt::ElideRight, notes_->width()));
    notes_->setAccessibleName(full);  // a screen reader reads all of it
    notes_->setToolTip(ui::PlainToolTip(details.join(QStringLiteral("\n\n"))));
    SetColour(notes_, kNotesColour);
    notes_->show();
}

void FontNameLine::HideNotes() {
    notes_->hide();
    notes_->setText(QString());
    notes_->setToolTip(QString());
}

void FontNameLine::SetColour(QLabel* label, QRgb wanted) {
    // Through the palette, not a style sheet: a style sheet set and cleared
    // again would leave the label in another font. Only the text colour is
    // set; the rest follows the window's theme.
    label->setPalette(QPalette());
    // 0 stands for the theme's own colour; opaque black would be 0xFF000000.
    if (wanted == 0) return;
    const QColor background = label->palette().color(QPalette::Window);
    QPalette coloured;
    coloured.setColor(QPalette::WindowText, ui::ReadableOn(QColor::fromRgb(wanted), background));
    label->setPalette(coloured);
}

QString FontNameLine::Readable(char32_t c) {
    // A comma is named: the list itself is separated by commas.
    return c == u',' ? tr("comma") : MissingGlyphs::Shown(c);
}

QString FontNameLine::MissingSummary(const QList<char32_t>& missing, qsizetype shownAtMost) {
    const QString list = MissingGlyphs::ShortList(missing, shownAtMost, Readable);
    if (missing.size() == 1) return tr("1 character not in this font: %1").arg(list);
    // The list goes in last, so a percent sign among the characters is not taken for a place
    // marker.
    return tr("%1 characters not in this font: %2").arg(missing.size()).arg(list);
}

QString FontNameLine::MissingList(const QList<char32_t>& missing, qsizetype perLine) {
    return MissingGlyphs::FullList(missing, perLine, Readable);
}

}  // namespace glyphoria::mainwindow
