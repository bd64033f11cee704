#include "ui/main/pdf_command.h"

#include "report/print_box.h"
#include "ui/main/travinbox.h"

#include <QApplication>
#include <QFile>

#include <iostream>

namespace cli {

namespace {

// The command's own messages go to standard error; Qt's notes about the
// platform (no runtime folder, no fonts database, ...) are of no use there.
void keepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << message.toStdString() << '\n';
}

} // namespace

int exportPdf(const Options& options, int argc, char* argv[])
{
    Options check = options;
    check.mode = Mode::Check;
    if (const int status = runWithoutWindow(check, std::cout, std::cerr); status != 0)
        return status;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepQuiet);
    QApplication app(argc, argv);
    TTravinBox window;
    bool failed = false;
    window.showError = [&failed](const QString&, const QString& text) {
        std::cerr << "travin-config: " << text.toStdString() << '\n';
        failed = true;
    };
    window.setStartupFile(QFile::decodeName(options.path.c_str()));
    window.FormShow();
    if (failed)
        return 1;
    window.PrintBox->fillpage(); // what the Print button shows
    const QString out = QFile::decodeName(options.outPath.c_str());
    const QString reason = window.PrintBox->writePdf(out);
    if (!reason.isEmpty()) {
        std::cerr << "travin-config: cannot write " << options.outPath << ": " << reason.toStdString() << '\n';
        return 1;
    }
    return 0;
}

} // namespace cli
