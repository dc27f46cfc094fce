// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <vector>

#include "TestRegistry.h"
#include "app/StartRequest.h"
#include "base/BoundedRead.h"
#include "base/NativePath.h"

using namespace glyphoria;
using namespace glyphoria::app;

namespace {

// argv as the system hands it over: the bytes of each argument.
struct Argv {
    // The pointers lead into this object's own byte arrays. The loop goes by reference and data()
    // is the writable form, so each array detaches from the caller's before its address is taken.
    // The closing null pointer is there because C promises that argv[argc] is null.
    explicit Argv(const QList<QByteArray>& arguments) : bytes(arguments) {
        for (QByteArray& argument : bytes) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
    }
    // The closing null is not an argument: {"glyphoria", "a.txt"} makes three pointers and a count
    // of 2.
    int Count() const { return int(pointers.size()) - 1; }
    char** Values() { return pointers.data(); }

    // Holds the memory the pointers refer to, so it must not change once the constructor has
    // filled them.
    QList<QByteArray> bytes;
    std::vector<char*> pointers;
};

}  // namespace

// Hands raw argument bytes to StartRequest::Read and checks the request that comes back, or that
// none does. One test creates a real file and opens it again through the request, so the name has
// to survive the whole way from bytes to path and back. The other looks at options and refused
// command lines without touching the disk. Qt Test takes the rows of each test from the slot of
// the same name ending in _data.
class StartRequestTest : public QObject {
    Q_OBJECT

private slots:
    void theFileNamedOpensWhateverItsEncoding_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("afterDashes");
        QTest::newRow("ASCII") << QByteArray("notes.txt") << false;
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xd0\xb6.txt") << false;
        // Not UTF-8: Latin-1 and Windows-1251 names, as archives from
        // Windows unpack them.
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.txt") << false;
        QTest::newRow("Windows-1251") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2.txt") << false;
        QTest::newRow("a leading dash after --") << QByteArray("-\xe9.txt") << true;
    }

    void theFileNamedOpensWhateverItsEncoding() {
        QFETCH(QByteArray, name);
        QFETCH(bool, afterDashes);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Joined as bytes, since a detour through QString could replace a byte such as \xe9 that
        // is not valid UTF-8.
        const QByteArray path = QFile::encodeName(folder.path()) + '/' + name;
        // By its bytes: QFile cannot name a file that is no valid UTF-8.
        std::FILE* file = std::fopen(path.constData(), "wb");
        QVERIFY(file);
        std::fputs("the document\n", file);
        std::fclose(file);
        // Checked before the command line is read, so a fault in the path conversion shows here
        // and not as a wrong request.
        QVERIFY(NativePath::Exists(NativePath::FromBytes(path)));
        QList<QByteArray> arguments{"glyphoria"};
        if (afterDashes) arguments.append("--");
        arguments.append(path);
        Argv argv(arguments);

        const std::optional<StartRequest> request = StartRequest::Read(argv.Count(), argv.Values());

        QVERIFY(request);
        // Compared as bytes: the document's path must turn back into exactly what was passed in,
        // whatever form it has in between.
        QCOMPARE(NativePath::ToBytes(request->Document), path);
        QFile opened;
        const std::optional<Failure> failure =
            BoundedRead::OpenForReading(request->Document, opened);
        // The message may be evaluated even when the check passes, so it must not reach into an
        // empty optional.
        QVERIFY2(!failure, failure ? qPrintable(failure->WithPath()) : "");
        QCOMPARE(opened.readAll(), QByteArray("the document\n"));
        QVERIFY(!request->FontToEdit);
    }

    // Refused rows leave the document and the font blank, because the test returns before it
    // compares them.
    void optionsAndWrongCommandLines_data() {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("fontToEdit");
        // The first argument is the program's own name, so a bare start still has a count of 1.
        QTest::newRow("nothing") << QList<QByteArray>{"glyphoria"} << true << ""
                                 << "";
        QTest::newRow("a font to edit")
            << QList<QByteArray>{"glyphoria", "--edit-font", "Basic"} << true << ""
            << "Basic";
        // Here the option's value is joined by "=", in the row above it is an argument of its own;
        // both forms must give "Basic".
        QTest::newRow("both") << QList<QByteArray>{"glyphoria", "--edit-font=Basic", "a.txt"}
                              << true << "a.txt"
                              << "Basic";
        QTest::newRow("two files")
            << QList<QByteArray>{"glyphoria", "a.txt", "b.txt"} << false << ""
            << "";
        QTest::newRow("an unknown option")
            << QList<QByteArray>{"glyphoria", "--frobnicate"} << false << ""
            << "";
    }

    void optionsAndWrongCommandLines() {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(bool, accepted);
        QFETCH(QString, document);
        QFETCH(QString, fontToEdit);
        Argv argv(arguments);
        const std::optional<StartRequest> request = StartRequest::Read(argv.Count(), argv.Values());
        QCOMPARE(request.has_value(), accepted);
        // The comparison above has already settled that a refusal was expected, and there is no
        // request to look into.
        if (!request) return;
        QCOMPARE(request->Document, document);
        // An absent font counts as empty text, which is what the rows without the option expect.
        QCOMPARE(request->FontToEdit.value_or(QString()), fontToEdit);
    }
};

GLYPHORIA_REGISTER_TEST(StartRequestTest);

#include "StartRequestTest.moc"
