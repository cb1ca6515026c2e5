// The main window of the betterment-tax program with the deal's forms, as the
// program starts it, and a user's typing on its pages.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <filesystem>
#include <memory>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/ui/ShevForm.h"
#include "betterment/results/ui/ResultForms.h"
#include "betterment/ui/MDIMain.h"
#include "betterment/ui/frmPrint.h"
#include "lib/mdlMadad.h"
#include "platform/sys/messages.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace betterment::uitest {

namespace fs = std::filesystem;
using testsupport::settle;

inline fs::path familyOut() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

// The main window with the deal's forms, as the program starts it.
struct Forms : ::testing::Test, testsupport::AppFirst {
    fs::path dir = testsupport::freshTempFolder("qubrin_forms_");
    plat::sys::ScopedRecorder rec;
    std::unique_ptr<MDIMain> w;

    void SetUp() override {
        fs::copy_file(familyOut() / kDealTemplateName, dir / kDealTemplateName);
        PrepareDealDatabase(dir);
        w = std::make_unique<MDIMain>(dir);
        installShevForms(*w);
        w->Form_Load();
        ASSERT_TRUE(testsupport::showActive(w.get()));
        settle();
    }
    void TearDown() override {
        w.reset();
        settle();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    ShevForm* form() const {
        QWidget* p = w->currentPage();
        return p ? p->findChild<ShevForm*>() : nullptr;
    }
    QWidget* control(const char* name) const {
        ShevForm* f = form();
        return f ? f->find(name) : nullptr;
    }
    std::string focused() const {
        ShevForm* f = form();
        for (QWidget* x = QApplication::focusWidget(); f && x; x = x->parentWidget()) {
            const std::string n = x->objectName().toStdString();
            if (f->find(n) == x) return n;
        }
        return {};
    }
    // Keys into the widget that has the focus.
    void press(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    }
    // Puts the focus into a box, types the text over what it holds and leaves with Enter.
    void type(const char* box, const QString& text) {
        QWidget* c = control(box);
        ASSERT_NE(c, nullptr) << box;
        c->setFocus(Qt::TabFocusReason);
        settle();
        QWidget* edit = QApplication::focusWidget();
        ASSERT_NE(edit, nullptr);
        if (auto* m = qobject_cast<zrvMask*>(c)) m->msk->clear();
        if (auto* t = qobject_cast<zrvText*>(c)) t->txt->clear();
        for (QChar ch : text) {
            if (ch.unicode() < 128) {
                QTest::keyClick(edit, ch.toLatin1());
            } else {  // a Hebrew letter, as a key carrying it
                QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(edit, &down);
                QApplication::sendEvent(edit, &up);
            }
        }
        press(Qt::Key_Return);
    }
    // The deal of the end-to-end case typed on page 1: an individual sells the
    // whole asset for 2,000,000 on 01/06/2019; bought on 01/03/2005 for
    // 600,000 (60 %, or the whole when `twoPurchases` is false) and on
    // 01/07/2008 for 500,000 (40 %).
    void typeDeal(bool twoPurchases) {
        type("sS2_ISKA_ID", "19");
        type("sS2_ISKA_NAME", QString::fromUtf8("דירה בחיפה"));
        auto* single = qobject_cast<QRadioButton*>(control("sS2_S_SINGLE"));
        ASSERT_NE(single, nullptr);
        if (!single->isChecked()) QTest::mouseClick(single, Qt::LeftButton, {}, QPoint(single->width() - 8, 8));
        settle();
        type("sS2_S_TTL", "2000000");
        type("sS2_S_RATE", "100");
        type("sS2_S_DATE", "01/06/2019");
        type("sS2_B1_DATE", "01/03/2005");
        type("sS2_B1_SUM", "600000");
        type("sS2_B1_RATE", twoPurchases ? "60" : "100");
        if (twoPurchases) {
            type("sS2_B2_DATE", "01/07/2008");
            type("sS2_B2_SUM", "500000");
        }
    }
    // The print command with its dialog: `use` ticks what is to be printed on
    // the dialog once it is open, then the dialog's print button is clicked.
    // False when no dialog opened.
    bool printWith(const std::function<void(frmPrint&)>& use) {
        bool opened = false;
        std::function<void(int)> look = [&](int tries) {
            if (auto* d = dynamic_cast<frmPrint*>(QApplication::activeModalWidget())) {
                opened = true;
                use(*d);
                d->cmdPrint()->click();
                if (d->isVisible()) d->cmdCancel()->click();  // refused: out of the way
            } else if (tries > 0) {
                QTimer::singleShot(20, [&look, tries] { look(tries - 1); });
            }
        };
        QTimer::singleShot(0, [&look] { look(250); });
        w->mnuIskaPrint_Click();
        settle();
        return opened;
    }
};

}  // namespace betterment::uitest
