// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "about/SysInfoLauncher.h"

#include <array>
#include <limits>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>

#include "about/RegistryKey.h"
#include "base/Failure.h"

namespace glyphoria::about {

QString SysInfoLauncher::UnavailableMessage() {
    return QCoreApplication::translate("SysInfoLauncher",
                                       "System Information Is Unavailable At This Time");
}

SysInfoLauncher::SysInfoLauncher(Registry& registry, ProgramLauncher& launcher,
                                 ui::Messages& messages)
    : registry_(registry), launcher_(launcher), messages_(messages) {}

void SysInfoLauncher::StartSysInfo() {
    const std::optional<QString> tool = FindTool();
    if (tool && launcher_.StartDetached(*tool)) return;
    messages_.Show(UnavailableMessage(), ui::Messages::kOkOnly);
}

// The full path first, unchecked; otherwise the shared tools folder, which
// must hold the tool as an ordinary file. A failure of the reader itself ends
// the search at once.
std::optional<QString> SysInfoLauncher::FindTool() {
    QString pathText;
    const Result<bool> path =
        GetKeyValue(Registry::kLocalMachine, QString::fromLatin1(kToolPathKey),
                    QString::fromLatin1(kToolPathValue), pathText);
    if (!path.Ok()) return std::nullopt;
    if (path.Value()) return pathText;

    const Result<bool> folder =
        GetKeyValue(Registry::kLocalMachine, QString::fromLatin1(kToolFolderKey),
                    QString::fromLatin1(kToolFolderValue), pathText);
    if (!folder.Ok() || !folder.Value()) return std::nullopt;
    const QString tool = ToolInFolder(pathText);
    if (!IsOrdinaryFile(tool)) return std::nullopt;
    return tool;
}

Result<bool> SysInfoLauncher::GetKeyValue(Registry::Handle keyRoot, const QString& keyName,
                                          const QString& subKeyRef, QString& keyVal) {
    const RegistryKey key(registry_, keyRoot, EightBit(keyName).toStdString());
    std::array<unsigned char, kBufferSize> buffer{};
    std::uint32_t type = 0;
    std::uint32_t size = kBufferSize;
    if (!key.IsOpen() || registry_.QueryValueEx(key.Handle(), EightBit(subKeyRef).toStdString(),
                                                type, buffer.data(), size) != Registry::kSuccess) {
        keyVal.clear();
        return false;
    }
    if (size == 0) {
        return Failure{kInvalidArgument,
                       QStringLiteral("The registry value %1 holds no bytes").arg(subKeyRef)};
    }

    // A text stored with its terminating zero loses it here.
    const qsizetype length = qMin<std::uint32_t>(size, kBufferSize);
    const bool endsInZero = buffer[length - 1] == 0;
    const QByteArray cut(reinterpret_cast<const char*>(buffer.data()),
                         endsInZero ? length - 1 : length);

    if (type == Registry::kRegSz) {
        keyVal = TextOf(cut);
    } else if (type == Registry::kRegDword) {
        Result<QString> number = NumberOf(cut);
        if (!number.Ok()) return number.Error();
        keyVal = std::move(number).Value();
    }
    return true;
}

QString SysInfoLauncher::ToolInFolder(const QString& folder) {
#ifdef Q_OS_WIN
    const QLatin1Char separator('\\');
#else
    const QLatin1Char separator('/');
#endif
    return folder + separator + QLatin1String(kToolFileName);
}

// Ordinary files only: folders and hidden files do not count. The name is
// taken literally, never as a pattern.
bool SysInfoLauncher::IsOrdinaryFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

// Key paths and value names go to the registry in the system's 8-bit code page.
QByteArray SysInfoLauncher::EightBit(const QString& text) { return text.toLocal8Bit(); }

// On Windows the bytes are in the system's code page. Elsewhere UTF-8 is the
// norm; bytes that are not valid UTF-8 are taken one character per byte.
QString SysInfoLauncher::TextOf(const QByteArray& bytes) {
#ifdef Q_OS_WIN
    return QString::fromLocal8Bit(bytes);
#else
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
#endif
}

// The bytes, least significant first, as one unsigned number in decimal. A
// REG_DWORD gives 0 to 4294967295; wider data is read the same way as long as
// the number fits 64 bits.
Result<QString> SysInfoLauncher::NumberOf(const QByteArray& bytes) {
    constexpr quint64 kLargestBeforeShift = std::numeric_limits<quint64>::max() >> 8;
    quint64 number = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
        if (number > kLargestBeforeShift) {
            return Failure{kOverflow, QStringLiteral("The registry number is too large")};
        }
        number = (number << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return QString::number(number);
}

}  // namespace glyphoria::about
