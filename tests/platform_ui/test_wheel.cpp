// The wheel over a window's boxes: a closed list box, or a value box without
// the keyboard, keeps its value and the wheel scrolls what holds it (the
// page's scroll area, a grid's own scroll bar beside its rows, once the
// values on the page stand).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/box_focus.h"
#include "platform/ui/wheel.h"
#include "tests/support/qt_app.h"

namespace {

// A window whose page scrolls in a scroll area: a drop-down list, a combo box
// that takes typing, a spin box, a line box that holds the keyboard, and a
// grid of rows with a scroll bar of its own beside them.
struct WheelOverBoxes : testsupport::AppFirst, ::testing::Test {
    std::unique_ptr<QScrollArea> window = std::make_unique<QScrollArea>();
    QWidget* page = new QWidget;
    QComboBox* list = new QComboBox(page);
    QComboBox* typed = new QComboBox(page);
    QSpinBox* spin = new QSpinBox(page);
    QLineEdit* line = new QLineEdit(page);
    QWidget* grid = new QWidget(page);
    QComboBox* rowList = new QComboBox(grid);
    QScrollBar* gridBar = new QScrollBar(Qt::Vertical, grid);

    void SetUp() override {
        plat::ui::keepValuesFromTheWheel();
        for (QComboBox* c : {list, typed, rowList}) c->addItems({"א", "ב", "ג", "ד", "ה"});
        typed->setEditable(true);
        for (QComboBox* c : {list, typed, rowList}) c->setCurrentIndex(2);
        spin->setRange(0, 100);
        spin->setValue(50);
        rowList->setGeometry(0, 0, 150, 24);
        gridBar->setGeometry(160, 0, 16, 100);
        gridBar->setRange(0, 10);
        gridBar->setValue(5);
        auto* lay = new QVBoxLayout(page);
        // Room above the boxes: a notch of the page leaves them in sight.
        lay->addSpacing(150);
        lay->addWidget(line);
        lay->addWidget(list);
        lay->addWidget(typed);
        lay->addWidget(spin);
        grid->setMinimumHeight(100);
        lay->addWidget(grid);
        lay->addStretch();
        page->setMinimumHeight(2000);
        window->setWidget(page);
        window->setWidgetResizable(true);
        window->resize(300, 500);
        ASSERT_TRUE(testsupport::showActive(window.get()));
        line->setFocus();
        testsupport::settle();
        pageBar()->setValue(0);
    }
    QScrollBar* pageBar() const { return window->verticalScrollBar(); }
    // One notch of the wheel at the middle of `over`, as the window gets it
    // (up: away from the user).
    void wheel(QWidget* over, bool up) {
        const QPoint at = over->mapTo(window.get(), over->rect().center());
        QWheelEvent e(at, over->mapToGlobal(over->rect().center()), QPoint(), QPoint(0, up ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window->windowHandle(), &e);
        testsupport::settle();
    }
};

TEST_F(WheelOverBoxes, AClosedListOrABoxWithoutTheKeyboardKeepsItsValueAndThePageScrolls) {
    struct Case {
        const char* name;
        QWidget* box;
        std::function<std::string()> value;
        bool keyboardInIt;
    };
    const Case cases[] = {
        {"a drop-down list", list, [&] { return list->currentText().toStdString(); }, false},
        {"a drop-down list with the keyboard", list, [&] { return list->currentText().toStdString(); }, true},
        {"a combo box that takes typing", typed, [&] { return typed->currentText().toStdString(); }, false},
        {"a combo box that takes typing, typed in", typed, [&] { return typed->currentText().toStdString(); }, true},
        {"a spin box", spin, [&] { return spin->text().toStdString(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (c.keyboardInIt ? c.box : line)->setFocus();
        testsupport::settle();
        QWidget* had = QApplication::focusWidget();
        const std::string before = c.value();
        pageBar()->setValue(0);
        wheel(c.box, false);
        EXPECT_EQ(c.value(), before);
        EXPECT_GT(pageBar()->value(), 0) << "the page did not scroll";
        const int down = pageBar()->value();
        if (down > 0) {
            // Turned back over the box where it now stands.
            wheel(c.box, true);
            EXPECT_EQ(c.value(), before);
            EXPECT_LT(pageBar()->value(), down);
        }
        EXPECT_EQ(QApplication::focusWidget(), had) << "the wheel moved the keyboard";
    }
}

// Over a row's list the wheel scrolls the grid's rows, as over its bar, once
// the value with the keyboard stands; past the bar's end the page scrolls.
TEST_F(WheelOverBoxes, OverAGridRowTheGridScrollsOnceTheValuesStand) {
    bool stands = false;
    int checks = 0;
    plat::ui::checkBeforeActions(line, [&] {
        ++checks;
        return stands;
    });
    line->setFocus();
    testsupport::settle();

    wheel(rowList, false);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(gridBar->value(), 5) << "the grid scrolled on a refused value";
    EXPECT_EQ(rowList->currentIndex(), 2);

    stands = true;
    wheel(rowList, false);
    EXPECT_GT(gridBar->value(), 5);
    EXPECT_EQ(rowList->currentIndex(), 2);
    EXPECT_EQ(pageBar()->value(), 0);

    // At the grid's end the rows have nowhere to go: the page scrolls, and
    // nothing is checked since nothing the boxes show changes.
    gridBar->setValue(gridBar->maximum());
    checks = 0;
    wheel(rowList, false);
    EXPECT_EQ(gridBar->value(), gridBar->maximum());
    EXPECT_GT(pageBar()->value(), 0);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(rowList->currentIndex(), 2);
    plat::ui::checkBeforeActions(line, [] { return true; });
}

}  // namespace
