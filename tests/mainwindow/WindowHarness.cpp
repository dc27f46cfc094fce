// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "WindowHarness.h"

#include <tuple>

#include <QApplication>
#include <QTest>

#include "fonts/SharedState.h"
#include "render/RenderSurfaces.h"
#include "ui/QtPicture.h"

namespace glyphoria::mainwindow {

// Members are built in the header's order: the dialog, messages, registry and launcher first, then
// fonts_, whose path window_ needs. Destruction runs backwards, so the window goes before
// everything it was given.
WindowHarness::WindowHarness()
    : fonts_(std::make_unique<fixture::FixtureFonts>()),
      window_(std::make_unique<frmMain>(fonts_->Path(), dialog, messages, registry, launcher)) {}

// fonts_ stays null here, so Fonts() must not be called on such a harness.
WindowHarness::WindowHarness(FontFolders fontFolders)
    : window_(std::make_unique<frmMain>(std::move(fontFolders), dialog, messages, registry,
                                        launcher)) {}

bool WindowHarness::ShowAndActivate() {
    window_->show();
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
}

frmMain& WindowHarness::Shown() {
    // qFail records the failure but does not return from the test function as QVERIFY does, so the
    // caller still gets the window.
    if (!ShowAndActivate()) QTest::qFail("the window did not become active", __FILE__, __LINE__);
    return *window_;
}

void WindowHarness::EnterInBox(QWidget* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
    // Taking the focus away is what ends the entry. Focus only moves in an active window, so
    // Shown() has to come first.
    Find<QPlainTextEdit>(*window_, "Text1")->setFocus(Qt::MouseFocusReason);
}

QImage WindowHarness::Expected(const QString& text, const FontRecord& font,
                               const RenderSettings& settings, Colour pictureBackColor) {
    // Fresh surfaces keep the result free of anything the window drew before.
    RenderSurfaces surfaces;
    surfaces.Output.SetBackColor(pictureBackColor);
    // A strip that cannot be drawn leaves the cleared picture, as the window shows it.
    std::ignore = RenderText(text, font, settings, surfaces);
    return ui::ToQImage(surfaces.Output.Image());
}

RenderSettings WindowHarness::StartSettings(const FontRecord& firstFont, bool noIndents) {
    // The core's start values; tests/fonts/StartValuesTest says what they are.
    return SharedState::StartSettings(firstFont, noIndents);
}

}  // namespace glyphoria::mainwindow
