/*
 * Runs the tables download on a worker thread while the window's thread spins a local event loop
 * behind a progress dialog. A timer polls the shared atomics every 100 ms. Cancel, the application
 * quitting or the worker finishing all end the wait, and the worker is joined before download goes
 * out of scope. updateTablesAndTell wraps the run, turns an exception into a failure and shows one
 * message.
 */
#include "lib/ui/TablesUpdate.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <thread>

#include "lib/ui/StartScreen.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"

namespace lib::ui {

namespace {

QString bytesText(int64_t n) {
    // Under 10 KB the count is in bytes; from there on it is whole kilobytes rounded down, so
    // 10240 gives "10 KB" and 20000 gives "19 KB".
    if (n < 10 * 1024) return QString::number(n) + QStringLiteral(" בתים");
    return QString::number(n / 1024) + QStringLiteral(" KB");
}

// A cause ends its sentence with one full stop.
std::string sentence(std::string cause) {
    // An empty cause becomes "." and "x." stays as it is, while "x" becomes "x.".
    if (cause.empty() || cause.back() != '.') cause += '.';
    return cause;
}

}  // namespace

MadadTable::UpdateFailure runTablesUpdate(QWidget* parent) {
    using Failure = MadadTable::UpdateFailure;
    const std::string url = MadadTable::TablesFileAddress();
    if (url.empty()) return Failure::NoAddress;
    // Both checks come before any thread starts, so these failures return without a dialog.
    if (!MadadTable::IsAllowedAddress(url)) return Failure::NotSecure;

    MadadTable::Download download;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> total{0};
    // Download stays the result unless the worker stores what Fetch returns.
    Failure fetched = Failure::Download;

    // The lambda captures locals by reference. The Join guard below is destroyed before them and
    // joins the thread first, so they outlive it.
    std::thread worker([&] {
        fetched = download.Fetch(
            url,
            [&](int64_t now, int64_t all) {
                // The callback runs on the worker thread, hence the atomics that the timer reads.
                received = now;
                total = all;
            },
            &cancel);
        done = true;
    });
    // Whatever ends the wait (the program closing among them), the transfer is
    // stopped and its thread joined before the temporary file goes.
    struct Join {
        std::atomic<bool>& cancel;
        std::thread& worker;
        ~Join() {
            if (worker.joinable()) {
                cancel = true;
                worker.join();
            }
        }
    } join{cancel, worker};

    {
        QProgressDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("dlgTablesDownload"));
        dialog.setWindowTitle(QStringLiteral("עדכון מדדים"));
        dialog.setLayoutDirection(Qt::RightToLeft);
        dialog.setLabelText(QStringLiteral("מוריד את הטבלאות מהאתר..."));
        dialog.setCancelButtonText(QStringLiteral("ביטול"));
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        // A 0..0 range shows a busy bar until a total is known.
        dialog.setRange(0, 0);

        QEventLoop loop;
        QTimer tick;
        tick.setInterval(100);
        // Cancel only raises the flag; the loop keeps running until the worker notices the flag
        // and finishes.
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
            cancel = true;
            dialog.setLabelText(QStringLiteral("מבטל..."));
        });
        // On quit the loop ends at once, and the join that follows waits for the worker with
        // cancel raised.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, [&] {
            cancel = true;
            loop.quit();
        });
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (done) {
                loop.quit();
                return;
            }
            const int64_t now = received, all = total;
            // The bar stays busy when the total is unknown (0 or less) or too large for the
            // dialog's int range (2^31 or more).
            if (all > 0 && all < (int64_t{1} << 31)) {
                dialog.setRange(0, static_cast<int>(all));
                // min keeps the value inside the range if more bytes arrive than were announced.
                dialog.setValue(static_cast<int>(std::min(now, all)));
                dialog.setLabelText(QStringLiteral("מוריד את הטבלאות מהאתר: ") + bytesText(now) +
                                    QStringLiteral(" מתוך ") + bytesText(all));
            } else if (!cancel) {
                // After Cancel this branch is skipped, so the "cancelling" label stays up.
                dialog.setLabelText(QStringLiteral("מוריד את הטבלאות מהאתר: ") + bytesText(now));
            }
        });
        tick.start();
        dialog.show();
        // A download that has already finished needs no loop.
        if (!done) loop.exec();
        tick.stop();
    }
    // Leaving the loop without done means the quit ended it, which counts as a cancel.
    cancel = cancel || !done;
    worker.join();
    // A download that succeeded while Cancel was pressed still counts as cancelled, so nothing is
    // installed. A real failure keeps its own reason.
    if (cancel && fetched == Failure::None) fetched = Failure::Cancelled;
    if (fetched != Failure::None) return fetched;

    plat::sys::Hourglass busy;
    return MadadTable::InstallTables(download.File());
}

TablesUpdateTold updateTablesAndTell(QWidget* parent) {
    using Failure = MadadTable::UpdateFailure;
    const std::string title = "עדכון מדדים";
    TablesUpdateTold told;
    std::string cause;
    try {
        told.failure = runTablesUpdate(parent);
        cause = MadadTable::FailureText(told.failure);
    } catch (const std::exception& e) {
        // A no-space error becomes NoRoom with the library's own text; any other exception becomes
        // Replace, described from the exception.
        told.failure = plat::sys::isNoRoom(e) ? Failure::NoRoom : Failure::Replace;
        cause = told.failure == Failure::NoRoom ? MadadTable::FailureText(Failure::NoRoom) : plat::sys::describe(e);
    }
    // The month is read after the attempt either way, so it is the month of the tables in force.
    told.month = lastIndexMonth();
    if (told.failure == Failure::Cancelled) return told;  // the user's own choice: nothing to tell
    if (told.failure == Failure::None) {
        plat::sys::show("טבלאות מדדים וסכומים מעודכנות לחודש " + told.month, title, plat::sys::Icon::Information);
        return told;
    }
    // The month that follows is that of the tables still in force, not of an update.
    std::string text = "עדכון הטבלאות נכשל: " + sentence(cause);
    if (!told.month.empty()) text += "\nהטבלאות שבשימוש מעודכנות לחודש " + told.month;
    plat::sys::show(text, title, plat::sys::Icon::Warning);
    return told;
}

}  // namespace lib::ui
