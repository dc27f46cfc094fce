#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "RenderCommand.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QFile standardInput;
    if (!standardInput.open(stdin, QIODevice::ReadOnly)) return RenderCommand::kFailure;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const RenderCommand command(QCoreApplication::applicationDirPath());
    return command.Run(QCoreApplication::arguments(), standardInput, out, err);
}
