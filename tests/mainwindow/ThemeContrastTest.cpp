// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The red and orange notes and a marked setting box stay readable on a light
// and on a dark theme: contrast of at least 4.5 to 1 against what they stand on.

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "FixtureFonts.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "fonteditor/FontEditor.h"
#include "ui/ReadableColour.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// Checks colours at two levels: the functions that compute them, and the palettes and pixels of
// windows actually shown. A test that shows a window first builds a Theme, which switches the
// whole application to Fusion and the row's palette, and only then a WindowHarness, so the window
// is made under that theme and is gone before the old one returns. Dark rows use the palette built
// here, light rows a style's standard palette. Readability is judged against
// ui::kReadableContrast, while the ratio function itself is held to fixed numbers.
QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    return dark;
}

// The application in the Fusion style with the palette, for one test.
class Theme {
public:
    // The initialisers save the old style and palette before the body replaces them. The style is
    // kept by name because setStyle takes ownership and disposes of the style it replaces, so a
    // saved pointer would dangle.
    explicit Theme(const QPalette& palette)
        : styleName_(QApplication::style()->name()), palette_(QApplication::palette()) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // Comes after setStyle because a style may bring a palette of its own when it is set.
        QApplication::setPalette(palette);
    }
    // Runs on an early return from a failed check too, so the next test does not inherit this
    // theme. The style is created anew from its name, and again the palette goes last.
    ~Theme() {
        QApplication::setStyle(QStyleFactory::create(styleName_));
        QApplication::setPalette(palette_);
    }

private:
    QString styleName_;
    QPalette palette_;
};

// Reads the label's palette roles, not its painted pixels, so it holds for a label that draws
// WindowText on Window.
double TextContrast(const QWidget* label) {
    return ui::ContrastRatio(label->palette().color(QPalette::WindowText),
                             label->palette().color(QPalette::Window));
}

}  // namespace

// Qt Test runs each slot once per row of the _data slot with the same name, so a Theme or harness
// local to a slot is built afresh for every row.
class ThemeContrastTest : public QObject {
    Q_OBJECT

private slots:
    void readableColoursKeepTheirHue_data() {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("background");
        // About 5.6 to 1 already, so this red must come back unchanged. On the dark grey of the
        // next row it reaches only about 2.1 to 1 and has to be altered.
        QTest::newRow("red on light grey") << QColor(0xC00000) << QColor(0xEFEFEF);
        QTest::newRow("red on dark grey") << QColor(0xC00000) << QColor(45, 45, 48);
        QTest::newRow("orange on dark grey") << QColor(0xA04000) << QColor(45, 45, 48);
        QTest::newRow("orange on black") << QColor(0xA04000) << QColor(Qt::black);
        QTest::newRow("orange on white") << QColor(0xA04000) << QColor(Qt::white);
        // On this grey even white gives only about 3.9 to 1, while black gives about 5.3, so the
        // colour can become readable only by getting darker.
        QTest::newRow("dark red on mid grey") << QColor(0x800000) << QColor(0x808080);
    }
    void readableColoursKeepTheirHue() {
        QFETCH(QColor, wanted);
        QFETCH(QColor, background);
        const QColor made = ui::ReadableOn(wanted, background);
        QVERIFY2(ui::ContrastRatio(made, background) >= ui::kReadableContrast,
                 qPrintable(made.name() + " on " + background.name()));
        // A colour that is readable as it stands must not be touched, not even slightly.
        if (ui::ContrastRatio(wanted, background) >= ui::kReadableContrast) QCOMPARE(made, wanted);
        // White and black have no hue: Qt reports -1 for them, which would be 25 away from the
        // orange's 24. For other results two degrees allow for rounding to whole colour channels.
        if (made != Qt::white && made != Qt::black)
            QVERIFY(qAbs(made.toHsl().hslHue() - wanted.toHsl().hslHue()) <= 2);
    }

    void contrastRatiosAreThoseOfTheGuidelines_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The two ends of the scale: (1 + 0.05) / (0 + 0.05) = 21 for black on white, and 1 for a
        // colour on itself.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(0x123456) << QColor(0x123456) << 1.0;
        // The luminance of this grey is about 0.184, so 1.05 / 0.234 gives 4.48, just short of
        // 4.5. A rough formula would miss it by more than the 0.01 allowed below.
        QTest::newRow("mid grey on white") << QColor(0x777777) << QColor(Qt::white) << 4.48;
        QTest::newRow("order does not count") << QColor(Qt::white) << QColor(0x777777) << 4.48;
    }
    void contrastRatiosAreThoseOfTheGuidelines() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ui::ContrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(ui::ContrastRatio(a, b))));
    }

    void theFontEditorsGridReadsOnEitherTheme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light theme") << false;
        QTest::newRow("dark theme") << true;
    }
    void theFontEditorsGridReadsOnEitherTheme() {
        QFETCH(bool, dark);
        // The argument is evaluated before the constructor runs, so the light row takes the
        // standard palette of the style in force until then, not that of the new Fusion style.
        const Theme theme(dark ? DarkPalette() : QApplication::style()->standardPalette());
        WindowHarness harness;
        frmMain& window = harness.Shown();
        fonteditor::FontEditor* editor = window.EditFont();
        QVERIFY(editor);
        editor->ChooseGlyph(editor->Model().IndexOf(U'A'));
        fonteditor::PixelGrid* grid = editor->Grid();
        const GlyphCell& glyph = editor->Model().Glyph(editor->CurrentGlyph());
        // Takes the colours from what the grid really paints. Widget coordinates are used below as
        // image coordinates, which holds at a device pixel ratio of 1.
        const QImage shown = grid->grab().toImage();
        const int scale = grid->Scale();
        // Repeats the grid's layout: the glyph centred, each of its pixels a square of Scale()
        // screen pixels. With a width of 200, a glyph 8 wide and a scale of 20, the origin is (200
        // - 160) / 2 = 20, and pixel 3 is sampled at 20 + 60 + 10 = 90. If the grid places its
        // glyph differently, this has to follow.
        const QPoint origin((grid->width() - glyph.Width() * scale) / 2,
                            (grid->height() - glyph.Height() * scale) / 2);
        // A pixel's colour on the screen, at its middle.
        const auto colourOf = [&](QPoint pixel) {
            return QColor(shown.pixel(origin + pixel * scale + QPoint(scale / 2, scale / 2)));
        };
        // Each pixel overwrites the one found before it, so the last ink and the last background
        // pixel are compared. Either stays empty if the glyph has none, which the check after the
        // loops catches before they are dereferenced.
        std::optional<QPoint> ink, background;
        for (int y = 0; y < glyph.Height(); ++y) {
            for (int x = 0; x < glyph.Width(); ++x) {
                (glyph.Pixel({x, y}) != 0 ? ink : background) = QPoint(x, y);
            }
        }
        QVERIFY(ink && background);
        QVERIFY2(ui::ContrastRatio(colourOf(*ink), colourOf(*background)) >= ui::kReadableContrast,
                 qPrintable(colourOf(*ink).name() + " on " + colourOf(*background).name()));
    }

    void notesAndMarksStayReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light theme") << false;
        QTest::newRow("dark theme") << true;
    }
    void notesAndMarksStayReadable() {
        QFETCH(bool, dark);
        const Theme theme(dark ? DarkPalette() : QApplication::style()->standardPalette());
        fixture::FixtureFonts fonts;
        fonts.AddGamma();
        WindowHarness harness(fonts.Path());
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();

        // Orange: characters the font lacks.
        Find<QScrollBar>(window, "VScroll1")->setValue(3);
        // A hidden label has a palette too, so without this check the contrast could pass with no
        // note on the screen.
        QVERIFY(Find<QLabel>(window, "FontNotesLabel")->isVisible());
        QVERIFY2(TextContrast(Find<QLabel>(window, "FontNotesLabel")) >= ui::kReadableContrast,
                 qPrintable(QString::number(TextContrast(Find<QLabel>(window, "FontNotesLabel")))));

        // Red: a strip that cannot be read.
        const QString strip = fonts.StripPath("Gamma");
        // With the strip renamed, the drawing set off by the key press below fails and Label1 has
        // to say so.
        QVERIFY(QFile::rename(strip, strip + ".away"));
        QTest::keyClick(Find<QPlainTextEdit>(window, "Text1"), Qt::Key_X);
        // Makes sure the label holds the error before its colour is measured, not its ordinary
        // text.
        QVERIFY(Find<QLabel>(window, "Label1")->text().contains("cannot draw"));
        QVERIFY2(TextContrast(Find<QLabel>(window, "Label1")) >= ui::kReadableContrast,
                 qPrintable(QString::number(TextContrast(Find<QLabel>(window, "Label1")))));
        // The strip goes back so that the setting box is tested with a font that can be read
        // again.
        QVERIFY(QFile::rename(strip + ".away", strip));

        // A marked setting box: its text on its tinted base.
        harness.EnterInBox(Find<SettingBox>(window, "Text4"), "oops");
        QVERIFY(Find<SettingBox>(window, "Text4")->IsMarkedInvalid());
        // An entry box draws Text on Base, not the WindowText on Window that TextContrast reads,
        // so its roles are compared directly.
        const QPalette box = Find<SettingBox>(window, "Text4")->palette();
        QVERIFY2(ui::ContrastRatio(box.color(QPalette::Text), box.color(QPalette::Base)) >=
                     ui::kReadableContrast,
                 qPrintable(box.color(QPalette::Base).name()));
    }
};

GLYPHORIA_REGISTER_TEST(ThemeContrastTest);
#include "ThemeContrastTest.moc"
