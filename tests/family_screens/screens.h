// What the family's screen tests share: a page shown as the user sees it, and
// the faults of its layout with the page named.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "lib/FieldText.h"
#include "taxreturn/results/CBL.h"
#include "taxreturn/results/CMain.h"
#include "taxreturn/ui/InputForms.h"
#include "platform/ui/form.h"
#include "platform/ui/ui.h"
#include "tests/support/layout_check.h"
#include "tests/support/qt_app.h"

namespace familyscreens {

// The widest figure a total of an input page shows in a large return.
inline const QString kLongTotal = QStringLiteral("9,876,543");
// The widest figure an amount or a total of an input page can show: the
// smallest 32-bit amount, as the pages write it ("2,147,483,648-").
inline QString widestAmount() {
    return QString::fromStdString(lib::FormatSum(static_cast<double>(std::numeric_limits<int32_t>::min())));
}

// Sets every shown total of an input form (the sunken labels the page
// computes) to a long figure, as a large return fills them.
inline void fillTotals(QWidget* form) {
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->isVisibleTo(form) && l->frameShape() != QFrame::NoFrame) l->setText(kLongTotal);
}

// Shows the form, saves a picture of it when SHOT_DIR names a folder, and
// returns the faults of its layout.
inline std::vector<std::string> faultsOf(QWidget* form, const std::string& page) {
    // In the faces and the text layout the programs set up at start-up.
    plat::ui::installFontSubstitutes();
    plat::ui::useRightToLeftText();
    form->show();
    testsupport::settle(2);
    if (const char* dir = std::getenv("SHOT_DIR"))
        form->grab().save(QString::fromStdString(std::string(dir) + "/" + page + ".png"));
    return testsupport::layoutFaults(form);
}

// Every bordered label of a form (a total, a figure the page shows) draws its
// frame whether it is empty or shows a figure: the pixels along its edge are
// the same both ways, and they are a frame's, not the label's background. Each
// label is tried empty and with the figure and gets its text back.
inline std::vector<std::string> frameFaults(QWidget* form, const QString& figure) {
    std::vector<std::string> out;
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(form) || l->frameShape() == QFrame::NoFrame || l->frameWidth() <= 0) continue;
        const int fw = l->frameWidth();
        // The pixels of the outer band of the frame's width, all round.
        const auto edge = [&](const QString& text) {
            l->setText(text);
            testsupport::settle();
            const QImage img = l->grab().toImage();
            std::vector<QRgb> band;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (x < fw || y < fw || x >= img.width() - fw || y >= img.height() - fw) band.push_back(img.pixel(x, y));
            return band;
        };
        const QString was = l->text();
        const std::vector<QRgb> empty = edge({});
        const std::vector<QRgb> filled = edge(figure);
        l->setText(was);
        testsupport::settle();
        const std::string name = (l->objectName().isEmpty() ? std::string("a bordered label") : l->objectName().toStdString()) +
                                 " of " + form->objectName().toStdString();
        const QRgb back = l->palette().color(l->backgroundRole()).rgb();
        if (std::none_of(empty.begin(), empty.end(), [&](QRgb p) { return p != back; }))
            out.push_back(name + " draws no frame while empty");
        if (empty != filled) out.push_back(name + " draws its frame otherwise when it shows \"" + figure.toStdString() + "\"");
    }
    return out;
}

// The number of bordered labels a form shows.
inline int borderedLabels(QWidget* form) {
    int n = 0;
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->isVisibleTo(form) && l->frameShape() != QFrame::NoFrame && l->frameWidth() > 0) ++n;
    return n;
}

// Chooses "נקבה" on a page-1 form as the user does: the family-status
// buttons take their feminine captions, the longest they have.
inline void chooseFemale(QWidget* form) {
    auto* female = form->findChild<QAbstractButton*>(QStringLiteral("isFemale"));
    ASSERT_NE(female, nullptr);
    female->click();
    testsupport::settle();
    auto* divorced = form->findChild<QAbstractButton*>(QStringLiteral("isGarush"));
    ASSERT_NE(divorced, nullptr);
    ASSERT_EQ(divorced->text(), QString::fromUtf8("גרושה/פרודה"));
}

// Shows input pages 1 to 9 of a return program in turn and hands each page's
// form to `visit` with its number.
template <class Input, class Visit>
void eachInputForm(Input& n, const Visit& visit) {
    for (int p = 1; p <= 9; ++p) {
        ASSERT_TRUE(n.GoPage(p)) << p;
        auto* pf = dynamic_cast<taxreturn::QtPageForm*>(n.Page(p).form());
        ASSERT_TRUE(pf && pf->form()) << p;
        visit(pf->form(), p);
    }
}

// How a caption of a form looks, as a table of cases gives it.
struct CaptionLook {
    int page;
    const char* text;
    QColor colour;  // invalid: the window's text colour
    bool bold, underline;
    double points = 0;  // 0: not checked
    int left = -1;      // twips; -1: not checked
};

// The shown label, check box or option button of the forms with this text.
inline QWidget* captionOf(const std::vector<QWidget*>& forms, const QString& text) {
    for (QWidget* form : forms)
        for (QWidget* w : form->findChildren<QWidget*>())
            if (w->isVisibleTo(form) && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) &&
                w->property("text").toString() == text)
                return w;
    return nullptr;
}

// Each caption of the table's page, found on its form, in its colour, weight,
// size and place.
inline void expectLooks(QWidget* form, int page, const std::vector<CaptionLook>& looks) {
    for (const CaptionLook& c : looks) {
        if (c.page != page) continue;
        QWidget* w = captionOf({form}, QString::fromUtf8(c.text));
        ASSERT_NE(w, nullptr) << page << " " << c.text;
        const auto role = qobject_cast<QLabel*>(w) ? QPalette::WindowText : QPalette::ButtonText;
        const QColor expected = c.colour.isValid() ? c.colour : QApplication::palette().color(QPalette::WindowText);
        EXPECT_EQ(w->palette().color(role), expected) << c.text;
        EXPECT_EQ(w->font().bold(), c.bold) << c.text;
        EXPECT_EQ(w->font().underline(), c.underline) << c.text;
        if (c.points > 0) EXPECT_DOUBLE_EQ(plat::ui::designPoints(w), c.points) << c.text;
        if (c.left >= 0) EXPECT_EQ(w->x(), plat::ui::px(c.left)) << c.text;
    }
}

// A large return's figures on the result pages of the two return programs:
// every row shown, each amount of seven digits, the top rate, a large
// family's credit points.
inline constexpr int32_t kAmount = 9876543;
inline constexpr int32_t kRate = 47;
inline constexpr double kPoints = 12.25;
inline constexpr double kCredit = 31752;

template <class Out, class Rows>
void fillResults(Out& out, const Rows& rows) {
    for (const auto& r : taxreturn::resultrows::mainRows())
        for (auto m : {r.m, r.f, r.joint})
            if (m) out.Main().*m = kAmount;
    out.Main().PtorRibit = 12345;
    for (const auto& r : rows.hachnasot()) out.Hachnasot().*r.m = out.Hachnasot().*r.f = kAmount;
    for (const auto& r : rows.nikuim())
        for (auto m : {r.paidM, r.allowedM, r.paidF, r.allowedF}) out.Nikuim().*m = kAmount;
    out.Nikuim().TTLM2 = out.Nikuim().TTLM0 = out.Nikuim().TTLM3 = kAmount;
    for (const auto& r : rows.hishuv())
        for (auto m : {r.msum, r.mmas, r.fsum, r.fmas}) out.Hishuv().*m = kAmount;
    for (const auto& r : rows.meyuchad()) {
        out.Meyuchad().*r.net = out.Meyuchad().*r.mas = kAmount;
        out.Meyuchad().*r.rate = kRate;
        if (r.gross) out.Meyuchad().*r.gross = out.Meyuchad().*r.nikuy = kAmount;
    }
    auto& z = out.Zikuim();
    for (const auto& r : rows.points()) {
        for (auto m : {r.pointsM, r.pointsF})
            if (m) z.*m = kPoints;
        for (auto m : {r.creditM, r.creditF})
            if (m) z.*m = kCredit;
    }
    for (const auto& r : rows.percents()) {
        for (auto m : {r.baseM, r.allowedM, r.creditM, r.baseF, r.allowedF, r.creditF})
            if (m) z.*m = kAmount;
        for (auto m : {r.rateM, r.rateF})
            if (m) z.*m = 35;
    }
    z.ZIKUY_ODEF_M = z.ZIKUY_ODEF_F = z.ZIKUY_TTL_M = z.ZIKUY_TTL_F = kAmount;
    for (const auto& r : rows.tashlumim())
        for (auto m : {r.m, r.f, r.joint})
            if (m) out.Tashlumim().*m = kAmount;
    for (const auto& r : taxreturn::resultrows::blRows())
        for (auto m : {r.incomeM, r.tashM, r.incomeF, r.tashF})
            if (m) out.BL().*m = kAmount;
}

}  // namespace familyscreens
