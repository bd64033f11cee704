// Header-valid configuration images through the real main window, offscreen.
//
// Each input becomes a 1024-byte file with the header B4 01 01 (shorter inputs
// are padded with 0xFF, longer ones cut). The window loads it, every listed
// source is selected in turn, the report page is made, a few handlers that
// index lists run, what they changed is undone and redone, a save into a
// folder that does not exist fails, and the window saves. Traps (libFuzzer
// keeps the input):
// - such a file is reported as an error, unless the folder it lies in can no
//   longer be read or written: that is the machine's fault, not the editor's;
// - an error is shown at any other time, or none for the failing save;
// - undo does not give back the loaded state unmarked, redo not the state
//   after the handlers, or the caption's mark is not set exactly when the
//   image differs from the one last loaded or saved;
// - a failed save changes the model, the document's file or the mark;
// - the saved file does not hold what the model holds, does not load, or
//   decodes to another model.
// The sanitizers catch the rest: out-of-range subscripts, overflows, misuse.

#include "core/config_file.h"
#include "core/config_image.h"
#include "core/document_state.h"
#include "report/print_box.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/controls.h"
#include "ui/main/document_keeper.h"
#include "support/model_compare.h"
#include "ui/main/travinbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

QApplication* application = nullptr;
TTravinBox* window = nullptr;
std::string folder;    // a private temporary folder
std::string loadPath;  // the file each input is written to
std::string savePath;  // where the window saves
std::string probePath; // written to tell a machine fault from the editor's

enum class Phase { Other, Load, Save, FailingSave };
Phase phase = Phase::Other;
core::ConfigImage written{}; // what loadPath holds
bool machineFault = false;   // the folder failed us during this input
int failedSaveErrors = 0;    // errors shown for the save that must fail

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "window_fuzzer: %s\n", what.c_str());
    std::fflush(stderr);
    __builtin_trap();
}

void check(bool ok, const char* what)
{
    if (!ok)
        fail(what);
}

bool writeFile(const std::string& path, const core::ConfigImage& image)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool wrote = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    return std::fclose(file) == 0 && wrote;
}

// Reads the whole file, when it is exactly one image long.
bool readFile(const std::string& path, core::ConfigImage& image)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    const std::size_t got = std::fread(image.data(), 1, image.size(), file);
    const bool atEnd = std::fgetc(file) == EOF && !std::ferror(file);
    std::fclose(file);
    return got == image.size() && atEnd;
}

bool fileHolds(const std::string& path, const core::ConfigImage& image)
{
    core::ConfigImage content{};
    return readFile(path, content) && content == image;
}

void reportError(const QString&, const QString& text)
{
    const std::string message = text.toStdString();
    switch (phase) {
    case Phase::Load:
        // The file was written and read back just before: when it still reads
        // back as written, the window rejected a valid file.
        if (fileHolds(loadPath, written))
            fail("a header-valid 1024-byte file was reported as an error: " + message);
        machineFault = true;
        return;
    case Phase::Save:
        // A save may fail when the folder is full or gone; when another file
        // of the same size can be written there now, the window is at fault.
        if (writeFile(probePath, written) && fileHolds(probePath, written))
            fail("saving failed although the folder takes a file: " + message);
        machineFault = true;
        return;
    case Phase::FailingSave:
        ++failedSaveErrors;
        return;
    case Phase::Other:
        break;
    }
    fail("an error was shown outside loading and saving: " + message);
}

// Qt's warnings (the offscreen platform has a few) once each, not per input.
void printOnce(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    static QSet<QString> seen;
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt: %s\n", qPrintable(message));
        std::abort();
    }
    if (!seen.contains(message)) {
        seen.insert(message);
        std::fprintf(stderr, "Qt: %s\n", qPrintable(message));
    }
}

void removeFolder()
{
    if (!folder.empty())
        QDir(QString::fromStdString(folder)).removeRecursively();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(printOnce);

    // Qt takes out the arguments it knows: give it none of libFuzzer's.
    static int argc = 1;
    static char name[] = "window_fuzzer";
    static char* argv[] = {name, nullptr};
    application = new QApplication(argc, argv);

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/travin-window-fuzzer-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("window_fuzzer: cannot make a temporary folder");
        std::exit(1);
    }
    folder = pattern;
    loadPath = folder + "/input.tvc";
    savePath = folder + "/saved.tvc";
    probePath = folder + "/probe.tvc";
    std::atexit(removeFolder);

    window = new TTravinBox;
    window->prompts().showError = reportError;
    window->prompts().askOpenPath = [] { return QString(); };
    window->prompts().askSavePath = [](const QString&) { return QString(); };
    window->FormShow();
    return 0;
}

// The levels shown again, and the zone displays with them, as after the value
// slider was moved.
void refreshLevels()
{
    window->parts().sliderBox->refreshMainWindow();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    written.fill(0xFF);
    std::memcpy(written.data(), data, std::min(size, written.size()));
    written[0] = 0xB4;
    written[1] = 0x01;
    written[2] = 0x01;
    if (!writeFile(loadPath, written) || !fileHolds(loadPath, written))
        return 0; // the machine's fault: nothing to test

    machineFault = false;
    core::ConfigModel& model = window->document()->model();

    phase = Phase::Load;
    window->loaddata(QString::fromStdString(loadPath));
    phase = Phase::Other;
    if (machineFault)
        return 0;
    check(model.configImage == written && model.currentFileName == loadPath, "the window did not load the file");
    check(!window->isWindowModified(), "a loaded file is marked as changed");
    const core::ConfigModel loaded = model;

    // Every source the list shows, as a click on it.
    QListWidget* list = window->control<QListWidget>(QStringLiteral("ListBox1"));
    check(list->count() >= 1 && list->count() <= core::sourceSlots, "the source list shows sources that do not exist");
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row); // row 0 is the one a load selects
        check(model.currentSource == row, "a click on a source did not select it");
        refreshLevels();
    }

    window->parts().printBox->fillpage();

    // Handlers that index lists with what the file holds, reached as the
    // controls reach them: the German flag, and each box choosing the entry
    // it shows.
    window->ParaSet();
    emit window->control<TImage>(QStringLiteral("Image34"))->clicked();
    refreshLevels();
    for (const char* name : {"ComboBox1", "ComboBox6", "ComboBox14", "ComboBox4"}) {
        QComboBox* box = window->control<QComboBox>(QString::fromLatin1(name));
        emit box->activated(box->currentIndex());
    }
    refreshLevels();
    QCoreApplication::processEvents(); // what the handlers posted, as between two clicks

    // What the handlers changed is one step: undo gives the loaded state back, redo the changed one.
    DocumentKeeper& keeper = *window->parts().keeper;
    const TDocument& document = *window->document();
    auto checkMark = [&] {
        check(window->isWindowModified() == document.isModified(), "the caption's mark differs from the document");
    };
    keeper.recordStep();
    checkMark();
    const core::ConfigModel changed = model;
    const bool stepMade = document.history().canUndo();
    check(stepMade == !core::sameDocument(changed, loaded), "the handlers' change is not exactly one step");
    if (stepMade) {
        check(keeper.undo(), "undo did nothing");
        check(core::sameDocument(model, loaded), "undo did not give back the loaded state");
        check(!document.isModified() && !window->isWindowModified(), "the loaded state is marked as changed after undo");
        check(!document.history().canUndo() && document.history().canRedo(), "undo left the wrong steps");
        check(keeper.redo(), "redo did nothing");
        check(core::sameDocument(model, changed), "redo did not give back the changed state");
        check(!document.history().canRedo(), "redo left a step to redo");
        checkMark();
    }

    // A save that fails: reported once; the model, the file and the mark stay.
    {
        const bool marked = window->isWindowModified();
        failedSaveErrors = 0;
        phase = Phase::FailingSave;
        const bool saved = window->savedata(QString::fromStdString(folder + "/missing/failed.tvc"));
        phase = Phase::Other;
        check(!saved && failedSaveErrors == 1, "a save into a missing folder was not reported as failed");
        check(core::sameDocument(model, changed), "a failed save changed the model");
        check(document.history().file() == loadPath, "a failed save changed the document's file");
        check(window->isWindowModified() == marked, "a failed save changed the caption's mark");
    }

    phase = Phase::Save;
    window->savedata(QString::fromStdString(savePath));
    phase = Phase::Other;
    if (machineFault)
        return 0;

    // The saved file holds the model's image, loads, and decodes to the model.
    core::ConfigImage content{};
    if (!readFile(savePath, content)) {
        if (writeFile(probePath, written) && fileHolds(probePath, written))
            fail("the saved file is not one image long");
        return 0;
    }
    check(content == model.configImage, "the saved file does not hold the model's image");
    core::ConfigModel reloaded;
    const core::LoadResult result = core::loadConfigFile(savePath, reloaded);
    check(result.status == core::LoadStatus::Loaded, "the saved file does not load");
    const std::string differences = testsupport::savedDifferences(reloaded, testsupport::namesAsSaved(model));
    if (!differences.empty())
        fail("the saved file decodes to another model: " + differences);
    check(!window->isWindowModified(), "the saved configuration is marked as changed");
    return 0;
}
