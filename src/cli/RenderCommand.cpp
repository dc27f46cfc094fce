// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/RenderCommand.h"

#include "base/NativePath.h"

#include <utility>

#include "base/Version.h"
#include "cli/CatalogueCommands.h"
#include "cli/FontSettings.h"
#include "cli/PictureTasks.h"
#include "cli/RenderRequest.h"
#include "fonts/SharedState.h"
#include "render/MissingGlyphs.h"
#include "render/PictureJob.h"
#include "render/StripCache.h"

namespace glyphoria::cli {

namespace {

// Carries a command line through to finished pictures. The arguments become a request; help and
// version are answered at once, and otherwise the fonts are loaded, the wanted one is selected,
// and settings and a list of tasks are made. The tasks run one after another against one output,
// one strip cache and one progress line. A failure before the tasks ends the run, while one inside
// a task is reported and the rest still run. Failures travel back as values and are printed
// through Fail.
const QString kProgram = QStringLiteral("glyphoria-render");

// Every failure is told here: one line, and for a wrong command line where to
// read how it goes.
int Fail(const Failure& failure, QTextStream& err) {
    err << NativePath::Escaped(RenderCommand::ErrorLine(failure)) << '\n';
    if (failure.Code == kBadUsage) err << "Try '" << kProgram << " --help'" << '\n';
    err.flush();
    return failure.Code == kBadUsage ? RenderCommand::kBadUsage : RenderCommand::kFailure;
}

void WarnMissing(const QList<char32_t>& missing, const PictureTask& task, const FontRecord& font,
                 QTextStream& err) {
    if (missing.isEmpty()) return;
    err << kProgram << ": " << task.Name << ": " << missing.size()
        << (missing.size() == 1 ? " character" : " characters") << " not in the font \""
        << font.Name << "\": " << MissingGlyphs::FullList(missing) << '\n';
    err.flush();
}

}  // namespace

RenderCommand::RenderCommand(QString applicationDirectory, qint64 streamAboveBytes,
                             Progress::Settings progress)
    : applicationDirectory_(std::move(applicationDirectory)),
      streamAboveBytes_(streamAboveBytes),
      progress_(progress) {}

QString RenderCommand::ErrorLine(const Failure& failure) {
    QString what = failure.Description;
    // Descriptions that still begin with their file say it only once.
    const QString prefix = failure.Path + QStringLiteral(": ");
    // With Path "a.txt" and the description "a.txt: not found", only "not found" stays here, and
    // the path is put back once below. An empty Path is tested for because its prefix would be a
    // bare ": ".
    if (!failure.Path.isEmpty() && what.startsWith(prefix)) what.remove(0, prefix.size());
    // CR LF is replaced first so that the pair becomes one blank; the other order would leave a
    // carriage return in the line.
    what.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    if (failure.Path.isEmpty()) return kProgram + QStringLiteral(": ") + what;
    return kProgram + QStringLiteral(": ") + failure.Path + QStringLiteral(": ") + what;
}

int RenderCommand::Run(const QStringList& arguments, QIODevice& standardInput,
                       QIODevice& standardOutput, QTextStream& out, QTextStream& err) const {
    const Result<RenderRequest> parsed = ParseRequest(arguments, applicationDirectory_);
    if (!parsed) return Fail(parsed.Error(), err);
    // Must stay valid until the run ends: the PictureOutput made in MakePictures keeps a reference
    // to it.
    const RenderRequest& request = parsed.Value();
    if (request.What == RenderRequest::Action::Help) {
        out << HelpText();
        out.flush();
        return kSuccess;
    }
    if (request.What == RenderRequest::Action::Version) {
        out << kProgram << ' ' << version::kText << '\n';
        out.flush();
        return kSuccess;
    }
    return RunRequest(request, standardInput, standardOutput, out, err);
}

int RenderCommand::RunRequest(const RenderRequest& request, QIODevice& standardInput,
                              QIODevice& standardOutput, QTextStream& out, QTextStream& err) const {
    SharedState state;
    if (auto failure = CatalogueCommands::Load(request.Fonts, state)) {
        return Fail(*failure, err);
    }
    // Checking and listing end before the font is looked up, so a font name that would not be
    // found does not stop them.
    if (request.What == RenderRequest::Action::CheckFonts) {
        return CatalogueCommands::Check(state, out) ? kSuccess : kFailure;
    }
    if (request.What == RenderRequest::Action::ListFonts) {
        CatalogueCommands::List(state, request.Json, out);
        return kSuccess;
    }
    const std::optional<int> font = CatalogueCommands::Find(state, request.Font);
    if (!font) {
        return Fail(Failure{kSubscriptOutOfRange,
                            QStringLiteral("no font \"%1\" (%2 fonts; --list-fonts shows them)")
                                .arg(request.Font)
                                .arg(state.FontCount()),
                            request.Fonts.Described()},
                    err);
    }
    // Selected before SettingsFor, which is given state.CurrentFont; the pictures are drawn with
    // the same font.
    state.SelectFont(*font);
    const Result<RenderSettings> settings = SettingsFor(request, state.CurrentFont);
    if (!settings) return Fail(settings.Error(), err);
    return MakePictures(request, state, settings.Value(), standardInput, standardOutput, err);
}

int RenderCommand::MakePictures(const RenderRequest& request, const SharedState& state,
                                const RenderSettings& settings, QIODevice& standardInput,
                                QIODevice& standardOutput, QTextStream& err) const {
    // When --lines is "-", standard input is read here already. Such tasks carry their own text,
    // so ReadText does not turn to the stream again for them.
    const Result<QList<PictureTask>> tasks = PictureTasks::Of(request, standardInput);
    if (!tasks) return Fail(tasks.Error(), err);
    // Only a warning, told once for the run: PictureOutput turns transparency off by itself for
    // this format.
    if (request.Transparent && request.Format == PictureFormat::kBmp) {
        err << kProgram << ": --transparent: BMP pictures have no transparency; "
            << (request.Batch() ? QStringLiteral("they are") : request.Output + " is")
            << " opaque\n";
        err.flush();
    }
    Progress::Settings shown = progress_;
    // --quiet can only take the progress line away; it does not bring one up where the caller left
    // it off.
    shown.Shown = shown.Shown && !request.Quiet;
    Progress progress(err, kProgram, shown);
    // One picture tells its rows, several the pictures done.
    const auto rowsDone = [&progress](qint64 done, qint64 total) {
        progress.Update(done, total, QStringLiteral("rows"));
    };
    // A batch gets an empty callback, as row counts would overwrite the count of pictures on the
    // same line. The callback refers to progress, which is therefore declared before output and
    // outlives it.
    PictureOutput output(request, standardOutput, streamAboveBytes_,
                         request.Batch() ? PictureOutput::RowsDone() : rowsDone);
    // The strip is decoded, and its cells painted, once for all the
    // pictures of a run.
    StripCache strips(StripCache::Watch::OneRun);
    bool failed = false;
    const qint64 total = tasks.Value().size();
    for (qint64 k = 0; k < total; ++k) {
        // A failing picture is reported and the others are made all the same.
        if (auto failure = MakePicture(tasks.Value()[k], request, state, settings, output, strips,
                                       standardInput, err, progress)) {
            // The progress line has no line feed, so it is wiped first; the message would
            // otherwise start at its end.
            progress.Finish();
            // The status Fail gives is dropped: whatever went wrong with a picture, the run ends
            // with kFailure.
            Fail(*failure, err);
            failed = true;
        }
        // Failed pictures count too: of 3 with the second failing, the count still goes 1, 2, 3
        // and reaches the total.
        if (request.Batch()) progress.Update(k + 1, total, QStringLiteral("pictures"));
    }
    progress.Finish();
    return failed ? kFailure : kSuccess;
}

std::optional<Failure> RenderCommand::MakePicture(
    const PictureTask& task, const RenderRequest& request, const SharedState& state,
    const RenderSettings& settings, PictureOutput& output, StripCache& strips,
    QIODevice& standardInput, QTextStream& err, Progress& progress) const {
    if (task.Fault) {
        Failure fault = *task.Fault;
        fault.Path = task.Name;
        return fault;
    }
    Result<QString> text = PictureTasks::ReadText(task, standardInput);
    if (!text) return text.Error().InFile(task.Name);
    const PictureJob job(text.Value(), state.CurrentFont, settings, output.Frame(), &strips);
    // Missing characters only bring a warning: the picture is still written, and the exit status
    // does not change for them.
    if (request.WarnMissing && !job.Missing().isEmpty()) {
        progress.Finish();
        WarnMissing(job.Missing(), task, state.CurrentFont, err);
    }
    return output.Write(job, task.Output);
}

}  // namespace glyphoria::cli
