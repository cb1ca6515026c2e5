// A program of the family as a test drives it from outside: started as every
// program of the family starts, with one window holding one box. It reads its
// orders from its standard input, one a line, and answers on its standard
// output:
//   message TEXT   shows TEXT as the program's message over the window;
//                  "asking" once the message has the keyboard
//   state          "state ACTIVE TEXT": 1 when its window is the active one,
//                  and the box's text
//   quiet          "quiet 1" once no message is up and its window has done
//                  giving the keyboard back after one; "quiet 0" before
//   quit           ends
// Once its window has the keyboard it writes "ready X Y", the place of the
// middle of its box on the screen.
//   focus_peer --screens yes|no --at X Y
#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <iostream>
#include <string>

#include "lib/ui/ProgramStart.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"

namespace {

void say(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bool screens = false;
    QPoint at(100, 100);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screens" && i + 1 < argc) screens = std::string(argv[++i]) == "yes";
        if (a == "--at" && i + 2 < argc) {
            at.setX(std::atoi(argv[++i]));
            at.setY(std::atoi(argv[++i]));
        }
    }
    lib::ui::startProgram(screens ? lib::ui::SharedScreens::Installed : lib::ui::SharedScreens::NotInstalled);

    QWidget window;
    window.setWindowTitle(QStringLiteral("peer"));
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    box->setObjectName(QStringLiteral("box"));
    layout->addWidget(box);
    window.resize(360, 120);
    window.move(at);
    window.show();
    window.raise();
    window.activateWindow();
    // Up when the window manager made it the active window: it waits as long
    // as a test does for anything.
    if (!QTest::qWaitForWindowActive(&window, 60000)) return 2;
    box->setFocus();
    const QPoint middle = box->mapToGlobal(box->rect().center());
    say(QStringLiteral("ready %1 %2").arg(middle.x()).arg(middle.y()));

    // A peer the test forgot ends by itself.
    QTimer::singleShot(600000, &app, [] { QApplication::exit(3); });

    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QApplication::exit(0);
            return;
        }
        const QString order = QString::fromStdString(line);
        if (order == QLatin1String("quit")) {
            QApplication::exit(0);
        } else if (order == QLatin1String("quiet")) {
            const bool quiet = !QApplication::activeModalWidget() && !plat::ui::givingKeyboardBack();
            say(QStringLiteral("quiet %1").arg(quiet ? 1 : 0));
        } else if (order == QLatin1String("state")) {
            say(QStringLiteral("state %1 %2").arg(QApplication::activeWindow() == &window ? 1 : 0).arg(box->text()));
        } else if (order.startsWith(QLatin1String("message "))) {
            const std::string text = order.mid(8).toStdString();
            // Told once the message stands on the screen with the keyboard.
            auto* look = new QTimer(&app);
            QObject::connect(look, &QTimer::timeout, look, [look] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && QApplication::activeWindow() == modal) {
                    look->stop();
                    look->deleteLater();
                    say(QStringLiteral("asking"));
                }
            });
            look->start(30);
            // Shown from the event loop, not from inside this reading.
            QTimer::singleShot(0, &app, [text] { plat::sys::show(text, "סולרן", plat::sys::Icon::Information); });
        }
    });
    return app.exec();
}
