// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QListView>

#include "mainwindow/GlyphMapModel.h"

namespace glyphoria::mainwindow {

// The chart of the current font: every character it draws, in a grid that
// wraps with the width. A click on a character, or Enter on the current
// one, chooses it (to be inserted into the document); the arrow keys walk
// the grid.
class GlyphMap : public QListView {
    Q_OBJECT

public:
    explicit GlyphMap(QWidget* parent = nullptr);

    void SetFont(const FontRecord& font);
    const GlyphMapModel& Model() const { return model_; }

signals:
    void characterChosen(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(const QModelIndex& index);
    void DescribeCurrent();

    GlyphMapModel model_;
};

}  // namespace glyphoria::mainwindow
