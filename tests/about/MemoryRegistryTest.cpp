// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <array>

#include <QTest>

#include "TestHive.h"
#include "TestRegistry.h"

using namespace glyphoria;
using namespace glyphoria::about;

// The in-memory hive keeps the meaning of the real API, which the reader
// relies on: status codes, sizes and read-only access.
class MemoryRegistryTest : public QObject {
    Q_OBJECT

private slots:
    // The statuses are the numbers of the Windows API: 0 for success, 2 for a key or value not
    // found, 5 for access denied. A hive that answered with other numbers would fail here.
    void opensKeys_data() {
        QTest::addColumn<QString>("keyPath");
        QTest::addColumn<quint32>("access");
        QTest::addColumn<int>("status");
        QTest::newRow("the key itself") << "SOFTWARE\\Tools\\Info" << quint32(0x20019) << 0;
        QTest::newRow("letter case ignored") << "software\\TOOLS\\info" << quint32(0x20019) << 0;
        // Only the deepest key is stored; the keys on the way to it exist because of it.
        QTest::newRow("a key above") << "SOFTWARE\\Tools" << quint32(0x20019) << 0;
        QTest::newRow("query rights only") << "SOFTWARE\\Tools\\Info" << quint32(0x1) << 0;
        // This is the mask of the first row plus 0x100, the flag that picks the 64-bit view; it
        // asks for no write right.
        QTest::newRow("64-bit view") << "SOFTWARE\\Tools\\Info" << quint32(0x20119) << 0;
        QTest::newRow("missing key") << "SOFTWARE\\Tools\\Other" << quint32(0x20019) << 2;
        // "SOFTWARE\Too" begins the stored path as text but ends inside a name, and only whole
        // names match.
        QTest::newRow("part of a name") << "SOFTWARE\\Too" << quint32(0x20019) << 2;
        QTest::newRow("write rights refused") << "SOFTWARE\\Tools\\Info" << quint32(0x2003F) << 5;
        // One write right on top of the read rights is enough to be refused.
        QTest::newRow("set value refused")
            << "SOFTWARE\\Tools\\Info" << quint32(0x20019 | 0x2) << 5;
    }
    void opensKeys() {
        QFETCH(QString, keyPath);
        QFETCH(quint32, access);
        QFETCH(int, status);
        TestHive hive;
        hive.Set("SOFTWARE\\Tools\\Info", "Path", Registry::kRegSz, QByteArray("x\0", 2));
        // Starts at a value other than 0, so the check for 0 after a failure shows that OpenKeyEx
        // itself cleared it.
        Registry::Handle key = 12345;
        QCOMPARE(
            hive.Hive.OpenKeyEx(Registry::kLocalMachine, keyPath.toStdString(), 0, access, key),
            status);
        QCOMPARE(key != 0, status == 0);
        QCOMPARE(hive.Hive.OpenKeyCount(), status == 0 ? 1 : 0);
        if (status == 0) {
            QCOMPARE(hive.Hive.CloseKey(key), 0);
            QCOMPARE(hive.Hive.OpenKeyCount(), 0);
            // Closing takes the handle out of use, so a second close is refused.
            QCOMPARE(hive.Hive.CloseKey(key), Registry::kInvalidHandle);
        }
    }

    // Two different refusals: the other root is a valid handle under which the path does not
    // exist, while 99 is neither a root nor an open key.
    void keepsRootsApart() {
        TestHive hive;
        hive.Set("SOFTWARE\\Tools", "Path", Registry::kRegSz, QByteArray("x\0", 2));
        Registry::Handle key = 0;
        const Registry::Handle currentUser = 0x80000001;
        QCOMPARE(hive.Hive.OpenKeyEx(currentUser, "SOFTWARE\\Tools", 0, Registry::kKeyRead, key),
                 Registry::kFileNotFound);
        QCOMPARE(hive.Hive.OpenKeyEx(99, "SOFTWARE\\Tools", 0, Registry::kKeyRead, key),
                 Registry::kInvalidHandle);
    }

    // A handle already opened can serve as the root of a further path, as in the real API. The
    // second key gets a handle of its own, is counted separately and needs its own close.
    void opensBelowAnOpenKey() {
        TestHive hive;
        hive.Set("SOFTWARE\\Tools\\Info", "Path", Registry::kRegSz, QByteArray("x\0", 2));
        Registry::Handle software = 0;
        Registry::Handle info = 0;
        QCOMPARE(hive.Hive.OpenKeyEx(Registry::kLocalMachine, "SOFTWARE", 0, Registry::kKeyRead,
                                     software),
                 0);
        QCOMPARE(hive.Hive.OpenKeyEx(software, "Tools\\Info", 0, Registry::kKeyRead, info), 0);
        QVERIFY(info != software);
        QCOMPARE(hive.Hive.OpenKeyCount(), 2);
        std::uint32_t type = 0;
        std::array<unsigned char, 8> buffer{};
        // The size goes in as the room in the buffer, 8, and comes back as the length of the
        // stored value, 2.
        std::uint32_t size = buffer.size();
        QCOMPARE(hive.Hive.QueryValueEx(info, "path", type, buffer.data(), size), 0);
        QCOMPARE(size, 2u);
        hive.Hive.CloseKey(info);
        hive.Hive.CloseKey(software);
        QCOMPARE(hive.Hive.OpenKeyCount(), 0);
    }

    // The value takes 6 bytes: four characters, the zero written out and the one that ends the
    // literal. With room for 5 the status is 234, more data, and the size becomes the 6 that are
    // needed; for a missing value the size stays at the 16 passed in.
    void queriesValues_data() {
        QTest::addColumn<QString>("valueName");
        QTest::addColumn<quint32>("bufferSize");
        QTest::addColumn<int>("status");
        QTest::addColumn<quint32>("sizeAfter");
        QTest::newRow("fits") << "Path" << quint32(16) << 0 << quint32(6);
        QTest::newRow("fits exactly") << "Path" << quint32(6) << 0 << quint32(6);
        QTest::newRow("one byte short") << "Path" << quint32(5) << 234 << quint32(6);
        QTest::newRow("name case ignored") << "PATH" << quint32(16) << 0 << quint32(6);
        QTest::newRow("missing value") << "Other" << quint32(16) << 2 << quint32(16);
        QTest::newRow("default value missing") << "" << quint32(16) << 2 << quint32(16);
    }
    void queriesValues() {
        QFETCH(QString, valueName);
        QFETCH(quint32, bufferSize);
        QFETCH(int, status);
        QFETCH(quint32, sizeAfter);
        TestHive hive;
        hive.Set("SOFTWARE\\Tools", "Path", Registry::kRegSz, QByteArray("/bin\0", 6));
        Registry::Handle key = 0;
        QCOMPARE(hive.Hive.OpenKeyEx(Registry::kLocalMachine, "SOFTWARE\\Tools", 0,
                                     Registry::kKeyRead, key),
                 0);
        std::array<unsigned char, 16> buffer{};
        // A pattern that does not occur in the stored bytes, so that a write into the buffer on
        // failure would show.
        buffer.fill(0xAA);
        std::uint32_t type = 0;
        // The array always has 16 bytes; only the size told to the hive shrinks, so a short row
        // cannot overrun real memory.
        std::uint32_t size = bufferSize;
        QCOMPARE(hive.Hive.QueryValueEx(key, valueName.toStdString(), type, buffer.data(), size),
                 status);
        QCOMPARE(size, sizeAfter);
        if (status == 0) {
            QCOMPARE(type, Registry::kRegSz);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer.data()), size),
                     QByteArray("/bin\0", 6));
        } else {
            QCOMPARE(buffer[0], 0xAA);  // nothing written on failure
        }
        hive.Hive.CloseKey(key);
    }

    // 7 was never handed out by this hive, and 0 is what a failed opening leaves behind; neither
    // may pass for an open key.
    void queriesOnlyOpenKeys() {
        TestHive hive;
        hive.Set("SOFTWARE\\Tools", "Path", Registry::kRegSz, QByteArray("x\0", 2));
        std::uint32_t type = 0;
        std::array<unsigned char, 4> buffer{};
        std::uint32_t size = buffer.size();
        QCOMPARE(hive.Hive.QueryValueEx(7, "Path", type, buffer.data(), size),
                 Registry::kInvalidHandle);
        QCOMPARE(hive.Hive.CloseKey(0), Registry::kInvalidHandle);
    }
};

GLYPHORIA_REGISTER_TEST(MemoryRegistryTest);
#include "MemoryRegistryTest.moc"
