// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "TestRegistry.h"
#include "fonts/FontLoader.h"

using namespace glyphoria;

namespace {

// Lays out a shipped and a user's font folder in scratch space and checks the catalogue LoadFonts
// makes of the two: its order, which folder wins a shared name, and how broken or absent fonts are
// reported. The merge test writes PIC descriptors to the shipped folder and FNT ones to the
// user's, so the kind of a loaded record proves which file was read. Tests of the program's own
// folders point XDG_DATA_HOME at a scratch folder through DataHome, which has to stay alive while
// the user folder is looked up.
const QByteArray kPic = "sz:5,7\r\nchrs:AB\r\ntype:PIC\r\n";
const QByteArray kFnt = "sz:4,9\r\nchrs:ABC\r\ntype:FNT\r\n";

// A shipped fonts folder and a user's one, side by side in a scratch folder.
struct TwoFolders {
    // Removed with all it holds when the struct goes out of scope. The two paths below are only
    // names until a test creates something there.
    QTemporaryDir root;
    QString Shipped() const { return root.path() + QStringLiteral("/shipped"); }
    QString User() const { return root.path() + QStringLiteral("/user"); }
    // The order matters: the user's folder comes last, and its fonts replace shipped ones of the
    // same name.
    FontFolders Both() const { return FontFolders({Shipped(), User()}); }
};

// Sets XDG_DATA_HOME for one test and puts the old value back.
class DataHome {
public:
    // The initialisers save the old state before the body overwrites the variable.
    explicit DataHome(const QString& path)
        : had_(qEnvironmentVariableIsSet("XDG_DATA_HOME")), old_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(path));
    }
    ~DataHome() {
        if (had_) {
            qputenv("XDG_DATA_HOME", old_);
        } else {
            qunsetenv("XDG_DATA_HOME");
        }
    }

private:
    // Kept apart from the value because qgetenv gives an empty array both for an unset variable
    // and for an empty one, and the destructor has to restore the right one of the two.
    bool had_;
    QByteArray old_;
};

}  // namespace

class UserFontsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row: fonts (name:kind) in the shipped folder, in the user's, and
    // the catalogue expected (name:folder, s for shipped, u for the user's).
    void mergesShippedAndUserFonts_data() {
        QTest::addColumn<QStringList>("shipped");
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<QStringList>("catalogue");
        // Ordering by character code would put Delta and Gamma ahead of the small letters; here
        // they fall among them.
        QTest::newRow("sorted together, case ignored")
            << QStringList{"beta", "Delta"} << QStringList{"alpha", "Gamma", "c"}
            << QStringList{"alpha:u", "beta:s", "c:u", "Delta:s", "Gamma:u"};
        QTest::newRow("a user font replaces the shipped one of its name")
            << QStringList{"Basic", "Terminal"} << QStringList{"Basic"}
            << QStringList{"Basic:u", "Terminal:s"};
        // One entry remains for the two spellings, and it carries the user's: TERMINAL, not
        // Terminal.
        QTest::newRow("the same name in other letter case replaces it too")
            << QStringList{"Basic", "Terminal"} << QStringList{"TERMINAL"}
            << QStringList{"Basic:s", "TERMINAL:u"};
        // With no user font to write, the test never creates the user's folder, so this row also
        // shows that a missing folder is no failure.
        QTest::newRow("no user folder")
            << QStringList{"Basic"} << QStringList{} << QStringList{"Basic:s"};
        QTest::newRow("only user fonts")
            << QStringList{} << QStringList{"Mine"} << QStringList{"Mine:u"};
        // Names that begin with an underscore or a dot are passed over, and having nothing else in
        // the folder is no error.
        QTest::newRow("names the user's folder leaves out")
            << QStringList{"Basic"} << QStringList{"_drafts", ".git"} << QStringList{"Basic:s"};
    }
    void mergesShippedAndUserFonts() {
        QFETCH(QStringList, shipped);
        QFETCH(QStringList, user);
        QFETCH(QStringList, catalogue);
        TwoFolders folders;
        // Made explicitly so that the folder exists even in the row that ships no font.
        QVERIFY(QDir().mkpath(folders.Shipped()));
        for (const QString& name : shipped) {
            fixture::WriteDescriptor(folders.Shipped() + u'/' + name, kPic);
        }
        for (const QString& name : user) {
            fixture::WriteDescriptor(folders.User() + u'/' + name, kFnt);
        }

        SharedState state;
        const auto failure = LoadFonts(folders.Both(), state);
        QVERIFY2(!failure, qPrintable(failure ? failure->WithPath() : QString()));
        QStringList listed;
        for (const FontRecord& font : state.Fonts) {
            const bool fromUser = font.Folder == folders.User();
            QVERIFY(fromUser || font.Folder == folders.Shipped());
            // Read from the folder it is listed from: user fonts here are FNT.
            QVERIFY(font.Kind == (fromUser ? kFntFont : kPicFont));
            QCOMPARE(font.BitmapPath, font.Folder + u'/' + font.Name + QStringLiteral("/font.bmp"));
            listed << font.Name + (fromUser ? QStringLiteral(":u") : QStringLiteral(":s"));
        }
        QCOMPARE(listed, catalogue);
    }

    void aBrokenUserFontFailsTheLoadNamingItsFile() {
        TwoFolders folders;
        fixture::WriteDescriptor(folders.Shipped() + "/Basic", kPic);
        fixture::WriteDescriptor(folders.User() + "/Mine", "sz:5,7\r\nchrs:AB\r\n");
        SharedState state;
        const auto failure = LoadFonts(folders.Both(), state);
        QVERIFY(failure);
        QCOMPARE(failure->Code, int(kInputPastEnd));
        QVERIFY2(failure->WithPath().contains(folders.User() + "/Mine/font.dat, line 3: "),
                 qPrintable(failure->WithPath()));
        // One broken font empties the whole result: the sound Basic is not kept either.
        QVERIFY(state.Fonts.isEmpty());
    }

    void noFontInEitherFolderIsAnEmptyScan() {
        // Neither folder is created here, so the scan has nothing to read and ends in kNoFonts.
        TwoFolders folders;
        SharedState state;
        const auto failure = LoadFonts(folders.Both(), state);
        QVERIFY(failure);
        QCOMPARE(failure->Code, int(kNoFonts));
    }

    // An empty path stands for no folder, never for the working folder.
    void anEmptyPathListsNothing() {
        QTemporaryDir working;
        // A font in the working folder makes a wrong reading of the empty path visible: it would
        // be listed as Stray.
        fixture::WriteDescriptor(working.path() + "/Stray", kPic);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        const QList<FontEntry> entries = FontLoader::ListFonts(QString());
        // The working folder is put back before the result is compared, since a failed comparison
        // returns at once and would leave later tests in a folder already removed.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(entries.size(), 0);
    }

    void theUserFolderFollowsXdgDataHome() {
        QTemporaryDir home;
        // Declared after the scratch folder, so it is destroyed first and the variable is restored
        // before that folder disappears.
        const DataHome dataHome(home.path());
        QCOMPARE(FontFolders::UserFolder(), home.path() + "/glyphoria/_fonts");
        const FontFolders program = FontFolders::ForProgram(home.path() + "/bin");
        QCOMPARE(program.Paths().size(), 2);
        QCOMPARE(program.Paths().last(), home.path() + "/glyphoria/_fonts");
    }

    // The program's catalogue: what it ships, then what the user added.
    void theProgramReadsTheUserFolder() {
        QTemporaryDir home;
        const DataHome dataHome(home.path());
        fixture::WriteDescriptor(home.path() + "/bin/_fonts/Shipped", kPic);
        fixture::WriteDescriptor(home.path() + "/glyphoria/_fonts/Own", kFnt);
        SharedState state;
        const auto failure = LoadFonts(FontFolders::ForProgram(home.path() + "/bin"), state);
        QVERIFY2(!failure, qPrintable(failure ? failure->WithPath() : QString()));
        QCOMPARE(state.FontCount(), 2);
        // Own comes first because the merged list is sorted by name, although its folder is the
        // last one searched.
        QCOMPARE(state.Fonts[0].Name, QStringLiteral("Own"));
        QCOMPARE(state.Fonts[0].Folder, home.path() + "/glyphoria/_fonts");
        QCOMPARE(state.Fonts[1].Folder, home.path() + "/bin/_fonts");
    }
};

GLYPHORIA_REGISTER_TEST(UserFontsTest);
#include "UserFontsTest.moc"
