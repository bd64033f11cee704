#include "ui/main/save_lock.h"

#include "core/output_file.h"
#include "text/document_texts.h"
#include "ui/main/layout.h"
#include "ui/main/travin_prompts.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

bool takeSaveLock(const std::string& path, core::FileLock& lock, const TTravinPrompts& prompts, int language)
{
    constexpr int pollMs = 20;
    for (;;) {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const core::OutputResult locked = core::lockOutputFile(path, lock, std::chrono::milliseconds(0));
            if (locked.ok || !locked.lockBusy)
                return true;
            if (waited.elapsed() >= prompts.busyPatience.count())
                break;
            // The window paints meanwhile; what the user does waits, so that
            // no second save or close starts in the middle of this one.
            QEventLoop pause;
            QTimer::singleShot(pollMs, &pause, &QEventLoop::quit);
            pause.exec(QEventLoop::ExcludeUserInputEvents);
        }
        const QString text = layout::qs(text::documentText(text::docSaveBusy, language));
        if (!prompts.askRetryBusy || prompts.askRetryBusy(text) != TTravinPrompts::Busy::Retry)
            return false;
    }
}
