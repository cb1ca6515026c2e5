// The form-6111 program Femtar10 (installed as Femtar11 beside its database).
// Its command line, the arguments joined by a blank, is the identity number of
// the report to open.
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <filesystem>

#include "form6111/core/Program.h"
#include "form6111/core/cDB.h"
#include "form6111/core/cRes.h"
#include "form6111/core/mdlFemtar.h"
#include "form6111/ui/frmMain.h"
#include "lib/ui/Guarded.h"
#include "lib/ui/ProgramStart.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
    lib::ui::Application app(argc, argv);
    lib::ui::startProgram(lib::ui::SharedScreens::NotInstalled);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        form6111::setScreenSize(s->geometry().width(), s->geometry().height());

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const std::string program = std::filesystem::path(argv[0]).filename().string();

    // A missing template or a report database the user chose not to set aside
    // ends the program before anything is written.
    auto storage = form6111::OpenStorage(std::filesystem::current_path(), program);
    if (!storage) return 1;
    form6111::setStorage(std::move(storage));

    form6111::Report report;
    form6111::frmMain window(report, form6111::gDB());
    window.Form_Load(form6111::CommandLine(args));
    plat::ui::showMainWindow(&window);

    // For the end-to-end tests: write the caption to the file named and end.
    if (const QByteArray out = qgetenv("FEMTAR10_CAPTION_FILE"); !out.isEmpty()) {
        QTimer::singleShot(0, &app, [&window, out] {
            QFile f(QString::fromLocal8Bit(out));
            if (f.open(QIODevice::WriteOnly)) f.write(window.windowTitle().toUtf8());
            f.close();
            QApplication::exit(0);
        });
    }
    return app.exec();
}
