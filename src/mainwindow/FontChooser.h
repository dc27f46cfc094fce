// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QWidget>

#include "fonts/FontRecord.h"
#include "mainwindow/FontListModel.h"
#include "mainwindow/GlyphMap.h"

namespace glyphoria::mainwindow {

// Fonts by sight, beside the font bar: a filter box, the catalogue's fonts
// each drawn in itself (filtered by the box, letter case ignored), and the
// glyph map of the current font. Choosing a font here tells the window,
// which selects it as the font bar does; the window tells it back which font
// is current, so that the list, the bar and the map stay in step.
//
// Object names: FontFilter, FontList, GlyphMap.
class FontChooser : public QWidget {
    Q_OBJECT

public:
    explicit FontChooser(QWidget* parent = nullptr);

    // The catalogue and its font at `position` (1-based) as current; the
    // glyph map shows `current` (which may be the font as being edited).
    void Follow(const QList<FontRecord>& fonts, int position, const FontRecord& current);

    QLineEdit* Filter() const { return filter_; }
    QListView* List() const { return list_; }
    GlyphMap* Map() const { return map_; }
    const FontListModel& Fonts() const { return fonts_; }

signals:
    // A font chosen in the list: its catalogue position, 1-based.
    void fontChosen(int position);
    void characterChosen(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FilterChanged(const QString& text);
    void CurrentRowChanged(const QModelIndex& current);
    void SelectPosition(int position);
    void ChooseFirstMatch();

    FontListModel fonts_;
    QSortFilterProxyModel filtered_;
    QLabel* filterLabel_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* mapLabel_ = nullptr;
    GlyphMap* map_ = nullptr;
    int position_ = 0;        // the current font's, 1-based; 0 before the first Follow
    bool following_ = false;  // the window's choice being shown, not the user's
};

}  // namespace glyphoria::mainwindow
