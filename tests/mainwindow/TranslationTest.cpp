// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The Russian catalogue: complete, in step with the sources, loaded for a
// Russian locale, and the English texts untouched without it.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "FixtureFonts.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "ui/Translations.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// Checks the catalogue both as a file and in use. ReadCatalogue turns the XML into a flat list of
// entries, which one test holds to rules for each text and another compares with a catalogue
// freshly made from the sources. The remaining tests load the translations through
// ui::Translations and look at the texts of a window. Tests whose tools were not there at build or
// run time are skipped, not failed.
const QString kCatalogue = QStringLiteral(GLYPHORIA_SOURCE_DIR "/translations/glyphoria_ru.ts");

// One message of the catalogue. The context is copied into each entry because the same source text
// may occur in several contexts.
struct Entry {
    QString context;
    QString source;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete" or empty
};

// Gives an empty list when the file cannot be opened, and the entries read so far when the XML is
// malformed, since atEnd() turns true on an error. Callers therefore check that they got
// something.
QList<Entry> ReadCatalogue(const QString& path) {
    QList<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return entries;
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            // An entry is complete only at the end of its message, when source and translation
            // have both been seen.
            if (xml.isEndElement() && xml.name() == u"message") entries.append(entry);
            continue;
        }
        if (xml.name() == u"name") {
            // Stays in force for all the messages that follow, until the next context names
            // itself.
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Starting from blank fields keeps a message without a translation from inheriting the
            // one before it.
            entry = Entry{context, {}, {}, {}};
        } else if (xml.name() == u"source") {
            entry.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The attributes have to be read first: readElementText moves the reader on to the end
            // tag, where they are gone.
            entry.type = xml.attributes().value(QStringLiteral("type")).toString();
            entry.translation = xml.readElementText();
        }
    }
    return entries;
}

// Sorted, so a translation may change the order of its arguments: "%2 of %1" and "%1: %2" both
// give %1, %2. Repeats are kept, so a text that uses %1 twice does not match one that uses it
// once. One digit is taken, so "%10" counts as %1.
QStringList Placeholders(const QString& text) {
    QStringList found;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("%\\d")).globalMatch(text);
    while (it.hasNext()) found << it.next().captured();
    found.sort();
    return found;
}

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextHasARussianTranslation() {
        const QList<Entry> entries = ReadCatalogue(kCatalogue);
        // An unreadable catalogue gives no entries, and the loop below would then pass without
        // checking anything.
        QVERIFY(entries.size() > 50);
        for (const Entry& entry : entries) {
            const QString what = entry.context + ": " + entry.source;
            QVERIFY2(entry.type.isEmpty(), qPrintable(what + " is " + entry.type));
            QVERIFY2(!entry.translation.trimmed().isEmpty(), qPrintable(what));
            // Only a text without words, such as "%1: %2", stays as it is.
            const bool words =
                entry.source.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}")));
            // A translation equal to its source passes if the text is shorter than four
            // characters, such as "OK", or has no two Latin letters in a row.
            QVERIFY2(entry.translation != entry.source || entry.source.size() < 4 || !words,
                     qPrintable(what + " is left in English"));
            QCOMPARE(Placeholders(entry.translation), Placeholders(entry.source));
            // An Alt letter where the English has one, and only there.
            QCOMPARE(entry.translation.count(u'&'), entry.source.count(u'&'));
        }
    }

    // Every text of the sources is in the catalogue, and the catalogue holds
    // nothing the sources no longer say: lupdate over the sources agrees.
    void theCatalogueIsInStepWithTheSources() {
        const QString lupdate = QStringLiteral(GLYPHORIA_LUPDATE);
        if (lupdate.isEmpty() || !QFile::exists(lupdate))
            QSKIP("lupdate (Debian qt6-l10n-tools) is not installed");
        // Writing to a new file leaves the catalogue itself alone and gives lupdate no older
        // entries to merge, so the result holds only what the sources say.
        QTemporaryDir dir;
        const QString fresh = dir.filePath("fresh.ts");
        QProcess run;
        const QString src = QStringLiteral(GLYPHORIA_SOURCE_DIR "/src");
        run.start(lupdate,
                  {"-silent", "-no-obsolete", "-locations", "none", "-I", src, src + "/mainwindow",
                   src + "/ui", src + "/about", src + "/app", src + "/fonteditor", src + "/base",
                   src + "/files", src + "/picturefiles", src + "/fonts", src + "/render",
                   src + "/fontio", "-ts", fresh});
        // Also false when lupdate does not start, so the exit code below is that of a finished
        // run.
        QVERIFY(run.waitForFinished(120000));
        QCOMPARE(run.exitCode(), 0);
        const auto keys = [](const QList<Entry>& entries) {
            QSet<QString> set;
            // The separator keeps context and source apart: without it "ab" with "c" and "a" with
            // "bc" would make the same key. Translations are left out, since the fresh file has
            // none.
            for (const Entry& entry : entries) set.insert(entry.context + u'\x1f' + entry.source);
            return set;
        };
        const QSet<QString> inSources = keys(ReadCatalogue(fresh));
        const QSet<QString> inCatalogue = keys(ReadCatalogue(kCatalogue));
        // Two empty sets would agree with each other, so a run that found no texts has to fail
        // here.
        QVERIFY(!inSources.isEmpty());
        // QFAIL leaves the test at once, so one differing text is reported per run, and which one
        // depends on the order of the set.
        for (const QString& key : inSources - inCatalogue)
            QFAIL(qPrintable("not in the catalogue: " + QString(key).replace(u'\x1f', ": ")));
        for (const QString& key : inCatalogue - inSources)
            QFAIL(qPrintable("no longer in the sources: " + QString(key).replace(u'\x1f', ": ")));
    }

    void catalogueIsFoundByLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("found");
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << true;
        // The language decides, not the country: Russian in another territory finds the same
        // catalogue.
        QTest::newRow("Russian, Ukraine") << QLocale(QLocale::Russian, QLocale::Ukraine) << true;
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << false;
    }
    void catalogueIsFoundByLanguage() {
        if (!GLYPHORIA_TRANSLATIONS) QSKIP("built without Qt's Linguist tools (qt6-tools-dev)");
        QFETCH(QLocale, locale);
        QFETCH(bool, found);
        ui::Translations translations;
        QCOMPARE(translations.Load(locale), found);
    }

    void theWindowSpeaksRussianWithTheCatalogueAndEnglishWithout() {
        if (!GLYPHORIA_TRANSLATIONS) QSKIP("built without Qt's Linguist tools (qt6-tools-dev)");
        {
            ui::Translations russian;
            QVERIFY(russian.Load(QLocale(QLocale::Russian)));
            // Installed directly on the application, and before the harness is made, because a
            // text is translated at the moment it is looked up. The cast is needed because Own()
            // gives a const translator and Qt takes a plain one.
            QVERIFY(QCoreApplication::installTranslator(const_cast<QTranslator*>(&russian.Own())));
            WindowHarness harness;
            frmMain& window = harness.Shown();
            // Taken out as soon as the window is shown. The texts compared below are those the
            // window already holds, and a comparison that fails and returns leaves no translator
            // installed.
            QCoreApplication::removeTranslator(const_cast<QTranslator*>(&russian.Own()));
            QCOMPARE(Find<QPushButton>(window, "Command4")->text(), QStringLiteral("&Открыть..."));
            QCOMPARE(window.windowTitle(), QStringLiteral("Glyphoria — демонстрация библиотеки"));
            QVERIFY(
                Find<QLabel>(window, "Label1")->text().startsWith(QStringLiteral("Шрифт: Alpha")));
        }
        // The Russian window and its translator ended with the block above, so this window is
        // built with the English source texts.
        WindowHarness harness;
        frmMain& window = harness.Shown();
        QCOMPARE(Find<QPushButton>(window, "Command4")->text(), QStringLiteral("&Open..."));
        QCOMPARE(window.windowTitle(), QStringLiteral("Glyphoria Library Demo"));
        QCOMPARE(Find<QLabel>(window, "Label1")->text(), QStringLiteral("Font name: Alpha"));
    }
};

GLYPHORIA_REGISTER_TEST(TranslationTest);
#include "TranslationTest.moc"
