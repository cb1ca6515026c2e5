/*
 * Runs the input forms of a return for one year under Qt: the constructor makes sure an
 * application exists and installs the page builders, and the destructor clears the form factory
 * and runs the events left. Every helper goes through form(), which takes the Qt form of the
 * current page and activates its window so keys land there. type and enter build on fill, then
 * leave the box with Tab or Return.
 */
#include "forms_fixture.h"

#include <QApplication>
#include <QLabel>

#include "platform/ui/masked_edit.h"

namespace formstest {

FormsTest::FormsTest(int year) : n(year) {
    ensureApp();
    taxreturn::installInputForms(annual::kPageBuilders);
}

FormsTest::~FormsTest() {
    annual::setPageFormFactory({});
    settle();
}

annual::InputForm* FormsTest::form() {
    auto* pf = dynamic_cast<annual::QtPageForm*>(n.Page(n.CurrentPage()).form());
    if (!pf || !pf->form()) return nullptr;
    annual::InputForm* f = pf->form();
    if (!f->isActiveWindow()) {
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    }
    return f;
}

std::string FormsTest::focused() {
    QWidget* w = QApplication::focusWidget();
    annual::InputForm* f = form();
    while (w && f && f->nameOf(w).empty()) w = w->parentWidget();
    return w && f ? f->nameOf(w) : std::string();
}

void FormsTest::fill(const std::string& name, const std::string& text) {
    QWidget* w = form()->control(name);
    w->setFocus(Qt::TabFocusReason);
    settle();
    auto* e = qobject_cast<QLineEdit*>(w);
    ASSERT_NE(e, nullptr) << name;
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    // Typed one key at a time; Hebrew letters as keys that carry their text.
    for (QChar c : QString::fromStdString(text)) {
        if (c.unicode() < 128)
            QTest::keyClick(e, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void FormsTest::type(const std::string& name, const std::string& text) {
    fill(name, text);
    key(Qt::Key_Tab);
}

void FormsTest::enter(const std::string& name, const std::string& text) {
    fill(name, text);
    key(Qt::Key_Return);
}

void FormsTest::key(Qt::Key k, Qt::KeyboardModifiers m) {
    annual::InputForm* f = form();
    QWidget* w = QApplication::focusWidget();
    // A key goes to the focused widget when it lies inside the form, and to the form itself
    // otherwise.
    QTest::keyClick(w && f->isAncestorOf(w) ? w : f, k, m);
    settle();
}

std::string FormsTest::caption(const std::string& label) { return form()->label(label)->text().toStdString(); }

}  // namespace formstest
