// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QLineEdit>

namespace glyphoria::mainwindow {

// A settings text box: its value is applied when the user leaves it, and a
// text that could not be applied stays marked, with the reason as tool tip,
// until a valid one is.
class SettingBox : public QLineEdit {
    Q_OBJECT

public:
    static constexpr QRgb kMarkColour = 0xFFD00000u;
    static constexpr int kMarkWidth = 2;

    explicit SettingBox(QWidget* parent = nullptr);

    void MarkInvalid(const QString& reason);
    void ClearMark();
    // The tool tip while the box is not marked.
    void SetHint(const QString& hint);
    bool IsMarkedInvalid() const { return markedInvalid_; }

signals:
    // The focus went to another control of the program; not sent when the
    // user merely switches to another program or opens a context menu.
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool markedInvalid_ = false;
    QString hint_;
    QString description_;  // the accessible description while not marked
};

}  // namespace glyphoria::mainwindow
