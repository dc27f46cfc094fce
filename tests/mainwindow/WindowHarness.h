// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <memory>

#include <QImage>

#include "FixtureFonts.h"
#include "NoLauncher.h"
#include "RecordingMessages.h"
#include "ScriptedDialog.h"
#include "about/MemoryRegistry.h"
#include "fonts/RenderSettings.h"
#include "mainwindow/frmMain.h"

namespace glyphoria::mainwindow {

// A control of the window, found by its object name as a user's tool finds it.
template <typename Control = QWidget>
Control* Find(frmMain& window, const char* name) {
    return window.findChild<Control*>(QLatin1String(name));
}

// One main window with scripted dialogs and recorded messages, shown and
// active, so that focus moves as it does for a user.
class WindowHarness {
public:
    // A window on fixture fonts of its own (Fonts()).
    WindowHarness();
    explicit WindowHarness(FontFolders fontFolders);

    frmMain& Window() { return *window_; }
    // Shows the window and waits until it has the focus.
    bool ShowAndActivate();
    // The window, shown and active: the set-up of most window tests. A
    // window that never becomes active fails the test.
    frmMain& Shown();
    // The fixture fonts of a window made without a fonts directory.
    fixture::FixtureFonts& Fonts() { return *fonts_; }

    // Leaves a settings box with the text typed in it, as a user does by
    // clicking into the document.
    void EnterInBox(QWidget* box, const QString& text);

    // The picture an in-process render gives for these inputs.
    static QImage Expected(const QString& text, const FontRecord& font,
                           const RenderSettings& settings, Colour pictureBackColor = 0);
    // What every load starts the render from, for the first font.
    static RenderSettings StartSettings(const FontRecord& firstFont, bool noIndents = false);

    ScriptedDialog dialog;
    fixture::RecordingMessages messages;
    about::MemoryRegistry registry;
    NoLauncher launcher;

private:
    std::unique_ptr<fixture::FixtureFonts> fonts_;
    std::unique_ptr<frmMain> window_;
};

}  // namespace glyphoria::mainwindow
