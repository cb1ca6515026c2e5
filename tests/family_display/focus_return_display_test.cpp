// Two runs of a program side by side on a desktop: a message of the first is
// answered and the user goes at once to the second. The second keeps the
// keyboard; the first, which gives the keyboard back to its window after a
// message, takes nothing from it.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

#include <memory>

#include "tests/support/real_display.h"

namespace {

// A run of the peer program: a window with one box, started as the family's
// programs start (tests/family_display/focus_peer.cpp).
class Peer {
public:
    Peer(bool screens, QPoint at) {
        p_.setProgram(QStringLiteral(VARNEL_FOCUS_PEER));
        p_.setArguments({"--screens", screens ? "yes" : "no", "--at", QString::number(at.x()),
                         QString::number(at.y())});
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start();
    }
    ~Peer() {
        if (p_.state() == QProcess::NotRunning) return;
        tell("quit");
        if (!p_.waitForFinished(testsupport::kPatience)) {
            p_.kill();
            p_.waitForFinished(testsupport::kPatience);
        }
    }
    // The next line it writes that starts with `word`, within the patience
    // of a test (empty when none came).
    QString waitFor(const QString& word) {
        QDeadlineTimer limit(testsupport::kPatience);
        while (!limit.hasExpired()) {
            while (p_.canReadLine()) {
                const QString line = QString::fromUtf8(p_.readLine()).trimmed();
                if (line.startsWith(word)) return line;
            }
            p_.waitForReadyRead(50);
            QCoreApplication::processEvents();
        }
        return {};
    }
    void tell(const QString& order) {
        p_.write((order + '\n').toUtf8());
        p_.waitForBytesWritten(testsupport::kPatience);
    }
    // The middle of its box on the screen, once its window is up.
    QPoint ready() {
        const QStringList f = waitFor("ready").split(' ');
        return f.size() == 3 ? QPoint(f[1].toInt(), f[2].toInt()) : QPoint();
    }
    // Whether its window is the active one, and the box's text.
    std::pair<bool, std::string> state() {
        tell("state");
        const QString line = waitFor("state");
        return {line.section(' ', 1, 1) == "1", line.section(' ', 2).toStdString()};
    }
    // Whether it has no message up and has done giving the keyboard back.
    bool quiet() {
        tell("quiet");
        return waitFor("quiet") == QLatin1String("quiet 1");
    }

private:
    QProcess p_;
};

struct Program {
    const char* name;
    bool screens;         // the program shows the shared tables screens
    const char* message;  // what it says after a save
};

// In each program: window 1 has "222" in its box and says its save message;
// Enter answers it, and at once the user clicks the box of window 2 and
// types 555. The digits are in window 2, which is still the active one once
// window 1 has done giving the keyboard back after its message; window 1's
// box still holds "222".
TEST(TwoRunsOnDisplay, TheWindowTheUserWentToKeepsTheKeyboardAfterAMessageOfTheOther) {
    REQUIRE_REAL_DISPLAY();
    const Program programs[] = {
        {"Varnel19", false, "הדו\"ח נשמר בהצלחה"},
        {"Varnel18", false, "הדו\"ח נשמר בהצלחה"},
        {"Yaldor", true, "הדו\"ח נשמר בהצלחה"},
        {"Qubrin", true, "העיסקה נשמרה בהצלחה !"},
        {"Femtar10", false, "נתוני נישום נשמרו בהצלחה"},
    };
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        Peer first(program.screens, {100, 200});
        const QPoint firstBox = first.ready();
        ASSERT_FALSE(firstBox.isNull());
        Peer second(program.screens, {700, 200});
        const QPoint secondBox = second.ready();
        ASSERT_FALSE(secondBox.isNull());
        const auto click = [](QPoint g) {
            return testsupport::xdotool(
                {"mousemove", "--sync", QString::number(g.x()), QString::number(g.y()), "click", "1"});
        };
        ASSERT_TRUE(click(firstBox));
        ASSERT_TRUE(testsupport::waitUntil([&] { return first.state().first; })) << "the first did not take the keyboard";
        ASSERT_TRUE(testsupport::realType("222"));
        ASSERT_TRUE(testsupport::waitUntil([&] { return first.state().second == "222"; }));
        first.tell(QStringLiteral("message ") + QString::fromUtf8(program.message));
        ASSERT_FALSE(first.waitFor("asking").isEmpty());
        ASSERT_TRUE(testsupport::xdotool({"key", "--clearmodifiers", "Return"}));
        ASSERT_TRUE(click(secondBox));
        ASSERT_TRUE(testsupport::xdotool({"type", "--clearmodifiers", "--delay", "30", "555"}));
        EXPECT_TRUE(testsupport::waitUntil([&] { return first.quiet(); })) << "the first's message never went";
        EXPECT_TRUE(testsupport::waitUntil([&] { return second.state().second == "555"; }));
        EXPECT_EQ(second.state(), std::make_pair(true, std::string("555")));
        EXPECT_EQ(first.state(), std::make_pair(false, std::string("222")));
    }
}

}  // namespace
