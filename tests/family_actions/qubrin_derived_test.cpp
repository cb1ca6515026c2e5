// Qubrin on a real display: a figure of the deal's first page corrected and
// an action taken at once, the keyboard still in the box, as practitioners
// do. What the action computes, stores, prints or grosses up is what the
// boxes show: the sale value of the asset value and the part sold typed, the
// second share completed from the first, a birth year of two digits in the
// 1900s.
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/pages/mdlCommon.h"
#include "platform/print/recording.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/ui.h"
#include "tests/betterment_ui/qubrin_on_display.h"
#include "tests/support/keys_at_caret.h"

namespace betterment {
namespace {

using testsupport::realClick;
using testsupport::realKeys;

// A deal of one purchase, typed box by box and each box left: an asset of
// 1,000,000, all of it sold on 01/06/2022 by an individual born in 1950,
// bought whole on 01/01/2010 for 400,000.
const std::pair<const char*, const char*> kDeal[] = {
    {"sS2_S_OLD", "1950"},         {"sS2_S_TTL", "1000000"},   {"sS2_S_RATE", "100"},
    {"sS2_S_DATE", "01/06/2022"},  {"sS2_B1_DATE", "01/01/2010"}, {"sS2_B1_SUM", "400000"},
    {"sS2_B1_RATE", "100"},
};

// One box corrected, after the boxes of `before` were typed and left.
struct Change {
    const char* what;
    std::vector<std::pair<const char*, const char*>> before;
    const char* box;
    const char* text;
    // The deal as the boxes then stand.
    double sale;
    double second;  // the second purchase's share
    int born;
};

const Change kChanges[] = {
    {"the asset value 1,000,000 made 2,000,000", {}, "sS2_S_TTL", "2000000", 2000000, 0, 1950},
    {"the part sold 100 made 50", {}, "sS2_S_RATE", "50", 500000, 0, 1950},
    // Half of 1,000,000.50: the sale value keeps its agorot, 500,000.25.
    {"the asset value made 1,000,000.50, half sold", {{"sS2_S_RATE", "50"}}, "sS2_S_TTL", "1000000.50", 500000.25, 0,
     1950},
    // A second purchase dated and priced, its share not given yet.
    {"the first share 100 made 60",
     {{"sS2_B2_DATE", "01/01/2015"}, {"sS2_B2_SUM", "100000"}},
     "sS2_B1_RATE",
     "60",
     1000000,
     40,
     1950},
    {"the birth year 1950 typed as 70", {}, "sS2_S_OLD", "70", 1000000, 0, 1970},
};

std::string amount(double v) { return mdlCommon::Dbl2Str(v, 2, true); }

struct QubrinDerived : uitest::QubrinActing {
    // A fresh deal on page 1, typed under the number `id`, then the change
    // typed on the real keyboard and the keyboard left in its box.
    void typeChange(const Change& c, const std::string& id = "19") {
        w->mnuEditBack_Click();
        ASSERT_TRUE(w->input().NewIska());
        w->input().GoPage(1);
        testsupport::settle();
        type("sS2_ISKA_ID", QString::fromStdString(id));
        for (const auto& [box, text] : kDeal) type(box, QString::fromUtf8(text));
        auto* single = qobject_cast<QAbstractButton*>(control("sS2_S_SINGLE"));
        ASSERT_NE(single, nullptr);
        single->setChecked(true);
        for (const auto& [box, text] : c.before) type(box, QString::fromUtf8(text));
        testsupport::settle();
        typeInto(box(c.box), QString::fromUtf8(c.text));
        ASSERT_EQ(QApplication::focusWidget(), box(c.box));
    }
    // Runs `act`, answering with Enter each message it brings, until it has
    // run its course; their texts.
    std::vector<QString> answeringEach(const std::function<bool()>& act) {
        auto texts = std::make_shared<std::vector<QString>>();
        QPointer<QTimer> timer = new QTimer(w.get());
        timer->setInterval(50);
        QObject::connect(timer, &QTimer::timeout, timer, [texts] {
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!m || !m->isVisible() || QApplication::activeWindow() != m || m->property("answered").toBool())
                return;
            m->setProperty("answered", true);
            texts->push_back(m->text());
            testsupport::sendKeysLater({"Return"});
        });
        timer->start();
        EXPECT_TRUE(act());
        testsupport::actionOver();
        delete timer.data();
        return *texts;
    }
    double stored(const std::string& id, const char* column) {
        plat::db::Database d = OpenDeals(dir);
        return d.scalar(std::string("SELECT ") + column + " FROM tblMainDetails WHERE S2_ISKA_ID = ?",
                        {plat::Variant(id)})
            .toDouble();
    }
};

bool clickAt(QWidget* w) { return w && realClick(w, w->rect().center()); }

struct Action {
    const char* name;
    std::function<bool(QubrinDerived&)> run;
};

// The computation is of the deal as the boxes show it: its sale value, its
// shares and the seller's age.
TEST_F(QubrinDerived, AComputationTakesTheFiguresTheBoxesShow) {
    const Action actions[] = {
        {"F2", [](QubrinDerived&) { return realKeys({"F2"}); }},
        {"the toolbar's compute button", [](QubrinDerived& t) { return clickAt(t.toolbarButton("CALC")); }},
        {"the menu's betterment tax chosen with the mouse",
         [](QubrinDerived& t) { return t.chooseFromMenu("mnuCalc", "mnuCalcShevah"); }},
        {"Page Down, then F2", [](QubrinDerived&) { return realKeys({"Next"}) && realKeys({"F2"}); }},
    };
    for (const Change& c : kChanges)
        for (const Action& a : actions) {
            SCOPED_TRACE(std::string(c.what) + ", then " + a.name);
            typeChange(c);
            if (HasFatalFailure()) return;
            for (const QString& m : answeringEach([&] { return a.run(*this); })) ADD_FAILURE() << m.toStdString();
            ASSERT_FALSE(w->editing()) << "no result shown";
            const IS2Data& p = w->input().IS2();
            EXPECT_DOUBLE_EQ(p.S2_S_SUM, c.sale);
            EXPECT_DOUBLE_EQ(w->output().OP1().P1_S_SUM, c.sale);
            EXPECT_DOUBLE_EQ(p.S2_B2_RATE, c.second);
            EXPECT_EQ(w->output().gRechishaCnt(), c.second > 0 ? 2 : 1);
            EXPECT_EQ(p.S2_S_OLD, c.born);
        }
}

// Ctrl+S stores the figures the boxes show, the sale value with the asset
// value and the part sold it comes of: read back from the file.
TEST_F(QubrinDerived, ASaveStoresTheFiguresTheBoxesShow) {
    int n = 0;
    for (const Change& c : kChanges) {
        SCOPED_TRACE(std::string(c.what) + ", then Ctrl+S");
        const std::string id = "D" + std::to_string(++n);
        typeChange(c, id);
        if (HasFatalFailure()) return;
        const std::vector<QString> said = answeringEach([] { return realKeys({"ctrl+s"}); });
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], QString::fromUtf8("העיסקה נשמרה בהצלחה !"));
        EXPECT_DOUBLE_EQ(stored(id, "S2_S_SUM"), c.sale);
        EXPECT_DOUBLE_EQ(stored(id, "S2_S_SUM"), stored(id, "S2_S_TTL") * stored(id, "S2_S_RATE") / 100);
        EXPECT_DOUBLE_EQ(stored(id, "S2_B2_RATE"), c.second);
        EXPECT_DOUBLE_EQ(stored(id, "S2_S_OLD"), c.born);
    }
}

// Ctrl+P prints the deal's pages with the figures the boxes show.
TEST_F(QubrinDerived, ThePrintoutOfTheDealShowsTheFiguresTheBoxesShow) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(std::string(c.what) + ", then Ctrl+P");
        typeChange(c);
        if (HasFatalFailure()) return;
        plat::print::RecordingJobs jobs;
        bool opened = false;
        std::function<void(int)> look = [&](int tries) {
            if (auto* d = dynamic_cast<frmPrint*>(QApplication::activeModalWidget())) {
                opened = true;
                for (QCheckBox* k : {d->chkDetails(), d->chkCalc(), d->chkNispah(), d->chkRechisha()})
                    if (k->isChecked() != (k == d->chkDetails())) k->click();
                d->cmdPrint()->click();
                if (d->isVisible()) d->cmdCancel()->click();
            } else if (tries > 0) {
                QTimer::singleShot(20, [&look, tries] { look(tries - 1); });
            }
        };
        QTimer::singleShot(0, [&look] { look(250); });
        for (const QString& m : answeringEach([] { return realKeys({"ctrl+p"}); })) ADD_FAILURE() << m.toStdString();
        ASSERT_TRUE(opened) << "no print dialog";
        ASSERT_FALSE(jobs.jobs().empty()) << "nothing printed";
        std::string paper;
        for (const auto& t : jobs.last().texts) paper += t.text + "\n";
        EXPECT_NE(paper.find("שווי המכירה: " + amount(c.sale)), std::string::npos) << paper;
        EXPECT_NE(paper.find(std::to_string(c.born)), std::string::npos) << paper;
        if (c.second > 0) {
            EXPECT_NE(paper.find("40.00%"), std::string::npos) << paper;
        }
    }
}

// The full grossing-up starts from the sale value of the boxes: the sum it
// adds is the tax of the sale value it offers, and Yes writes the asset
// value that gives it into the box.
TEST_F(QubrinDerived, TheFullGrossingUpStartsFromTheSaleValueTheBoxesShow) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(std::string(c.what) + ", then the full grossing-up");
        typeChange(c);
        if (HasFatalFailure()) return;
        const std::vector<QString> said =
            answeringEach([this] { return chooseFromMenu("mnuCalc", "mnuCalcFullSim"); });
        ASSERT_EQ(said.size(), 1u);
        const std::string text = said[0].toStdString();
        const std::string head = "סכום התמורה שחושב: ";
        const size_t at = text.find(head);
        ASSERT_NE(at, std::string::npos) << text;
        const double offered = mdlCommon::Str2Dbl(text.substr(at + head.size(), text.find('\n', at) - at - head.size()));
        EXPECT_NEAR(offered - c.sale, w->output().OP1().P1_MAS_4, 0.01) << text;
        if (c.sale == 2000000) {
            EXPECT_EQ(amount(offered), "2,493,137.33");
        }
        const IS2Data& p = w->input().IS2();
        EXPECT_DOUBLE_EQ(p.S2_B2_RATE, c.second);
        EXPECT_EQ(p.S2_S_OLD, c.born);
        // Answered Yes: the asset value of the sale value offered, in its box.
        // (the offer is shown to the agora: its asset value within two agorot).
        EXPECT_NEAR(mdlCommon::Str2Dbl(box("sS2_S_TTL")->text().toStdString()), offered * 100 / p.S2_S_RATE, 0.02);
    }
}

}  // namespace
}  // namespace betterment
