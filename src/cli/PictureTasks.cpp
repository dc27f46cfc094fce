// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/PictureTasks.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "base/TextFile.h"
#include "cli/OutputTarget.h"

namespace glyphoria::cli::PictureTasks {

namespace {

const QString kStandardInput = QStringLiteral("standard input");

// A name from a --lines file becomes part of a file name: it may not lead
// out of the folder the pattern names, nor hide the picture.
[[nodiscard]] std::optional<Failure> CheckName(const QString& name) {
    // An empty name would give a hidden file of the extension alone (".png").
    if (name.isEmpty()) return Failure{kBadFileName, QStringLiteral("the name is empty")};
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)) ||
        name.startsWith(u'.')) {
        return Failure{
            kBadFileName,
            QStringLiteral("the name \"%1\" may not hold / or \\ nor start with a dot").arg(name)};
    }
    return std::nullopt;
}

PictureTask FromInput(const RenderRequest& request, const QString& input, qint64 n) {
    PictureTask task;
    const bool standard = input == QStringLiteral("-");
    task.From = standard ? PictureTask::Source::StandardInput : PictureTask::Source::File;
    task.Input = input;
    task.Name = standard ? kStandardInput : input;
    const QString name = standard ? QStringLiteral("stdin") : QFileInfo(input).completeBaseName();
    task.Output = OutputName(request.Output, name, n);
    return task;
}

// "name<Tab>text" names its picture; other lines are named by their number.
PictureTask FromLine(const RenderRequest& request, const QString& line, qint64 number) {
    PictureTask task;
    task.From = PictureTask::Source::Text;
    const QString file =
        request.LinesFile == QStringLiteral("-") ? kStandardInput : request.LinesFile;
    task.Name = QStringLiteral("%1, line %2").arg(file).arg(number);
    const qsizetype tab = line.indexOf(u'\t');
    const QString name = tab < 0 ? QString::number(number) : line.left(tab);
    task.Input = tab < 0 ? line : line.mid(tab + 1);
    task.Fault = CheckName(name);
    task.Output = OutputName(request.Output, name, number);
    return task;
}

// A picture a run made is not replaced by a later one of the same run: the
// later is refused, and the pattern's {n} is the way out.
void RefuseRepeatedOutputs(QList<PictureTask>& tasks) {
    QHash<QString, QString> madeBy;  // output file -> the task that makes it
    // The current folder asked for once, not once a picture.
    const QDir here = QDir::current();
    for (PictureTask& task : tasks) {
        if (task.Fault) continue;
        QString file = QDir::cleanPath(here.absoluteFilePath(task.Output));
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
        // Names that differ in letter case only are one file there.
        file = file.toCaseFolded();
#endif
        const auto first = madeBy.constFind(file);
        if (first == madeBy.constEnd()) {
            madeBy.insert(file, task.Name);
            continue;
        }
        task.Fault = Failure{kBadFileName,
                             QStringLiteral("%1 is the picture of %2 already; {n} in the "
                                            "output pattern gives each picture a name of its own")
                                 .arg(task.Output, *first)};
    }
}

Result<QStringList> LinesOf(const RenderRequest& request, QIODevice& standardInput) {
    if (request.LinesFile != QStringLiteral("-")) return TextFile::ReadLines(request.LinesFile);
    const Result<QString> text = TextFile::ReadDocument(standardInput, kStandardInput);
    if (!text) return text.Error();
    return TextFile::SplitLines(text.Value());
}

}  // namespace

Result<QList<PictureTask>> Of(const RenderRequest& request, QIODevice& standardInput) {
    QList<PictureTask> tasks;
    if (!request.LinesFile.isEmpty()) {
        const Result<QStringList> lines = LinesOf(request, standardInput);
        if (!lines) return lines.Error().InFile(request.LinesFile);
        for (qsizetype k = 0; k < lines.Value().size(); ++k) {
            if (!lines.Value()[k].isEmpty())
                tasks.append(FromLine(request, lines.Value()[k], k + 1));
        }
        if (OutputTarget::Of(request.Output) != OutputTarget::Kind::Discarded)
            RefuseRepeatedOutputs(tasks);
        return tasks;
    }
    if (request.Text) {
        tasks.append(PictureTask{PictureTask::Source::Text, *request.Text, QStringLiteral("--text"),
                                 OutputName(request.Output, QStringLiteral("text"), 1),
                                 std::nullopt});
        return tasks;
    }
    const QStringList inputs =
        request.Inputs.isEmpty() ? QStringList{QStringLiteral("-")} : request.Inputs;
    for (qsizetype k = 0; k < inputs.size(); ++k)
        tasks.append(FromInput(request, inputs[k], k + 1));
    if (OutputTarget::Of(request.Output) != OutputTarget::Kind::Discarded)
        RefuseRepeatedOutputs(tasks);
    return tasks;
}

QString OutputName(const QString& pattern, const QString& name, qint64 n) {
    // One pass, so that a name holding "{n}" stays as it is.
    static constexpr QStringView kName = u"{name}";
    static constexpr QStringView kNumber = u"{n}";
    QString result;
    qsizetype from = 0;
    for (qsizetype at = pattern.indexOf(u'{'); at >= 0; at = pattern.indexOf(u'{', at)) {
        const QStringView rest = QStringView(pattern).sliced(at);
        const QStringView field = rest.startsWith(kName)     ? kName
                                  : rest.startsWith(kNumber) ? kNumber
                                                             : QStringView();
        if (field.isEmpty()) {
            ++at;
            continue;
        }
        result += QStringView(pattern).sliced(from, at - from);
        result += field == kNumber ? QString::number(n) : name;
        at += field.size();
        from = at;
    }
    result += QStringView(pattern).sliced(from);
    return result;
}

Result<QString> ReadText(const PictureTask& task, QIODevice& standardInput) {
    // Files and standard input are read by the one reader, with one limit.
    switch (task.From) {
        case PictureTask::Source::Text:
            return TextFile::ToDocument(task.Input);
        case PictureTask::Source::StandardInput:
            return TextFile::ReadDocument(standardInput, kStandardInput);
        case PictureTask::Source::File:
            break;
    }
    return TextFile::ReadDocument(task.Input);
}

}  // namespace glyphoria::cli::PictureTasks
