// Timings of the editor's user actions, offscreen, and a check that memory
// stays flat over many cycles of them.
//
//   travin_bench [--benchmark_...]   Google Benchmark of the actions below
//   travin_bench --cycles N          N cycles of load, every source, a language
//                                    switch and the report page; exits 1 when
//                                    memory grows
//
// Every action is the window's own handler, run as a click would run it,
// followed where the user would see it by a synchronous repaint of the window.

#include "core/config_file.h"
#include "core/config_model.h"
#include "report/print_box.h"
#include "text/language_table.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/travinbox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QListWidget>
#include <QSlider>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

QTemporaryDir* workDir = nullptr;

QString workPath(const char* name) { return QDir(workDir->path()).filePath(QString::fromLatin1(name)); }

// A configuration with all ten sources in use, each set up differently.
QString tenSourceFile()
{
    static QString path;
    if (path.isEmpty()) {
        core::ConfigModel model;
        core::SetDefaults(model);
        model.sourceCount = 10;
        for (int s = 0; s < core::sourceSlots; ++s) {
            model.sourceName[s] = "Source " + std::to_string(s);
            for (int k = 0; k < core::inputCount; ++k)
                model.inputLevel[s][k] = (s + k) % 21;
        }
        model.languageIndex = 0;
        path = workPath("ten.tvc");
        if (!core::saveConfigFile(path.toStdString(), model).ok) {
            std::fprintf(stderr, "travin_bench: cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    }
    return path;
}

// Waits for the window's first paint after show().
class FirstFrame : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

std::unique_ptr<TTravinBox> shownWindow()
{
    auto window = std::make_unique<TTravinBox>();
    window->prompts().showError = [](const QString&, const QString& text) {
        std::fprintf(stderr, "travin_bench: %s\n", qPrintable(text));
        std::exit(1);
    };
    FirstFrame frame;
    window->installEventFilter(&frame);
    window->show();
    while (!frame.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window->removeEventFilter(&frame);
    return window;
}

void selectSource(TTravinBox& window, int row)
{
    window.control<QListWidget>(QStringLiteral("ListBox1"))->setCurrentRow(row); // shows the source, as a click does
}

void BM_WindowToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = shownWindow();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LoadTenSources(benchmark::State& state)
{
    auto window = shownWindow();
    const QString path = tenSourceFile();
    for (auto _ : state)
        window->loaddata(path);
}
BENCHMARK(BM_LoadTenSources)->Unit(benchmark::kMillisecond);

void BM_SourceSwitch(benchmark::State& state)
{
    auto window = shownWindow();
    window->loaddata(tenSourceFile());
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % window->control<QListWidget>(QStringLiteral("ListBox1"))->count();
        selectSource(*window, row);
        window->repaint();
    }
}
BENCHMARK(BM_SourceSwitch)->Unit(benchmark::kMillisecond);

void BM_LanguageSwitchWithRepaint(benchmark::State& state)
{
    auto window = shownWindow();
    bool english = false;
    for (auto _ : state) {
        english = !english;
        if (english)
            window->selectLanguage(text::English);
        else
            window->selectLanguage(text::German);
        window->repaint();
    }
}
BENCHMARK(BM_LanguageSwitchWithRepaint)->Unit(benchmark::kMillisecond);

void BM_SliderStepWithRepaint(benchmark::State& state)
{
    auto window = shownWindow();
    QSlider* bar = window->parts().sliderBox->TrackBar1;
    bar->setRange(0, 20);
    window->parts().sliderBox->setTag(3); // input level IN3 of the selected source
    int value = 0;
    for (auto _ : state) {
        value = (value + 1) % 21;
        bar->setValue(value); // TrackBar1Change: model, level fields, outlets, zone levels
        window->repaint();
    }
    window->parts().sliderBox->setTag(0);
}
BENCHMARK(BM_SliderStepWithRepaint)->Unit(benchmark::kMillisecond);

void BM_ReportPage(benchmark::State& state)
{
    auto window = shownWindow();
    window->loaddata(tenSourceFile());
    for (auto _ : state) {
        window->parts().printBox->fillpage();
        benchmark::DoNotOptimize(window->parts().printBox->pageText().size());
    }
}
BENCHMARK(BM_ReportPage)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    auto window = shownWindow();
    window->loaddata(tenSourceFile());
    const QString path = workPath("saved.tvc");
    for (auto _ : state)
        window->savedata(path);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// Memory in use now, in KiB: the heap's allocated bytes where the C library
// tells them (glibc), else the resident size; 0 where neither can be read.
// The heap's count is exact, so caches that Qt trims and pages the allocator
// keeps do not blur it.
long memoryInUseKiB()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return static_cast<long>(mallinfo2().uordblks / 1024);
#elif defined(__linux__)
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
#else
    return 0;
#endif
}

// Load, every source, a language switch, the report page, and the window
// painted: `cycles` times. Memory is read after the first third (allocators
// and caches warmed up: on a busy machine they go on growing for some 90
// cycles, by up to 150 KiB) and at the end; more than 128 KiB of growth fails.
// A leak of 1 KiB a cycle fails from about 200 cycles on.
int memoryCycles(long cycles)
{
    auto window = shownWindow();
    const QString path = tenSourceFile();
    const long allowedKiB = 128;
    const long warmUp = std::max(1L, cycles / 3);
    long before = 0;
    for (long c = 0; c < cycles; ++c) {
        if (c == warmUp)
            before = memoryInUseKiB();
        window->loaddata(path);
        for (int row = 0; row < window->control<QListWidget>(QStringLiteral("ListBox1"))->count(); ++row)
            selectSource(*window, row);
        if (c % 2 == 0)
            window->selectLanguage(text::German);
        else
            window->selectLanguage(text::English);
        window->parts().printBox->fillpage();
        QCoreApplication::processEvents();
    }
    const long after = memoryInUseKiB();
    std::printf("memory in use over %ld cycles: %ld KiB after %ld cycles, %ld KiB at the end (%+ld KiB)\n", cycles,
                before, warmUp, after, after - before);
    if (before == 0 || after == 0) {
        std::printf("memory in use cannot be read on this system: not checked\n");
        return 0;
    }
    if (after - before > allowedKiB) {
        std::printf("FAIL: memory grew by more than %ld KiB\n", allowedKiB);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    workDir = &dir;

    if (argc == 3 && std::strcmp(argv[1], "--cycles") == 0)
        return memoryCycles(std::atol(argv[2]));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
