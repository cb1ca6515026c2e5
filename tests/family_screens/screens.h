// What the family's screen tests share: a page shown as the user sees it, and
// the faults of its layout with the page named.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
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
#include "tests/support/drawn_figure.h"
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

// The faces and the text layout the programs set up at start-up, before
// their first window: a test sets them up before it makes its first form.
inline void programLook() {
    plat::ui::installFontSubstitutes();
    plat::ui::useRightToLeftText();
}

// Shows the form and returns every label of it that draws a negative figure
// with its minus anywhere but first on the left of its digits; counts the
// negative figures it shows.
inline std::vector<std::string> minusFaults(QWidget* form, int& negatives) {
    programLook();
    form->show();
    testsupport::settle();
    std::vector<std::string> out;
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(form) || !testsupport::negativeFigure(l->text())) continue;
        ++negatives;
        if (std::string f = testsupport::minusNotOnTheLeft(l); !f.empty()) out.push_back(std::move(f));
    }
    return out;
}

// The texts of a shown result page that stand on its right edge, less than
// the 3 pixels from it that the narrowest designed margin keeps.
inline std::vector<std::string> onTheRightEdge(QWidget* form) {
    std::vector<std::string> out;
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->isVisibleTo(form) && !l->text().trimmed().isEmpty() &&
            l->mapTo(form, QPoint(l->width(), 0)).x() > form->width() - 3)
            out.push_back(l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"");
    return out;
}

// Shows the form, saves a picture of it when SHOT_DIR names a folder, and
// returns the faults of its layout.
inline std::vector<std::string> faultsOf(QWidget* form, const std::string& page) {
    programLook();
    form->show();
    testsupport::settle(2);
    if (const char* dir = std::getenv("SHOT_DIR"))
        form->grab().save(QString::fromStdString(std::string(dir) + "/" + page + ".png"));
    return testsupport::layoutFaults(form);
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

// Fills a return program's input form as the largest return shows it: every
// amount box and every total (the bordered labels the page computes) with
// the widest amount, every count box with two digits, every date box with a
// date, every text box with a name as long as the box takes, every list on its
// longest entry; on page 1 "נקבה" is chosen, which gives the family-status
// buttons their longest captions.
inline void fillLargest(QWidget* form) {
    const QString amount = widestAmount();
    const QString name = QString::fromUtf8("כהן-אברהמי יהושע בן ציון ");
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(form) || e->isReadOnly()) continue;
        if (auto* m = qobject_cast<plat::ui::MaskedEdit*>(e)) {
            // The widest amount the box takes: as many nines as it takes
            // characters, where that is fewer than the widest amount has.
            if (m->format() == QLatin1String("#,##0"))
                m->setBoxText(m->limit() > 0 && m->limit() < amount.size() ? QString(m->limit(), QLatin1Char('9'))
                                                                          : amount);
            else if (m->format() == QLatin1String("0"))
                m->setBoxText(QStringLiteral("99"));
            else if (m->mask() == QLatin1String("##/##/####"))
                m->setBoxText(QStringLiteral("28/08/2008"));
            continue;
        }
        if (qobject_cast<QComboBox*>(e->parentWidget())) continue;  // a list's line
        const QVariant limit = e->property("typingLimit");
        if (!limit.isValid()) continue;
        QString text;
        while (text.size() < limit.toInt()) text += name;
        e->setText(text.left(limit.toInt()));
    }
    for (QComboBox* c : form->findChildren<QComboBox*>()) {
        if (!c->isVisibleTo(form)) continue;
        int longest = -1;
        for (int i = 0; i < c->count(); ++i)
            if (longest < 0 || c->itemText(i).size() > c->itemText(longest).size()) longest = i;
        if (longest >= 0) c->setCurrentIndex(longest);
    }
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->isVisibleTo(form) && l->frameShape() != QFrame::NoFrame) l->setText(amount);
    if (form->objectName() == QLatin1String("frmPratim")) chooseFemale(form);
}

// The captions of a form drawn smaller than their design size. The input
// forms of the return programs have the room for every caption they show, the
// longest included, so none of them is made smaller.
inline std::vector<std::string> smallerCaptions(QWidget* form) {
    std::vector<std::string> out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w))) continue;
        const double design = plat::ui::designPoints(w), drawn = w->font().pointSizeF();
        if (drawn < design - 0.01)
            out.push_back(w->objectName().toStdString() + " \"" + w->property("text").toString().toStdString() +
                          "\" at " + testsupport::pointsText(drawn) + " pt, its size " +
                          testsupport::pointsText(design) + " pt");
    }
    return out;
}

// Empties the amount boxes a form was filled with: no return holds the widest
// amount in every box at once (a page's totals would pass the range of an
// amount and the page could not be left).
inline void emptyAmounts(QWidget* form) {
    for (auto* m : form->findChildren<plat::ui::MaskedEdit*>())
        if (m->format() == QLatin1String("#,##0")) m->setBoxText({});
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

// No text of a form stands on the band of another label: the coloured
// background of a title (its grey band) is the title's alone.
inline std::vector<std::string> bandFaults(QWidget* form) {
    std::vector<std::string> out;
    const QColor formBack = form->palette().color(QPalette::Window);
    std::vector<std::pair<const QLabel*, QRect>> bands;
    for (const QLabel* l : form->findChildren<QLabel*>())
        if (l->isVisibleTo(form) && l->autoFillBackground() &&
            l->palette().color(l->backgroundRole()) != formBack)
            bands.push_back({l, QRect(l->mapTo(form, QPoint(0, 0)), l->size())});
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form)) continue;
        QRect ink;
        QString text;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            text = l->text();
            ink = testsupport::inkOf(l);
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !qobject_cast<const QPushButton*>(b)) {
            text = b->text();
            ink = testsupport::buttonTextOf(b).first;
        }
        if (text.trimmed().isEmpty() || ink.isNull()) continue;
        ink.translate(w->mapTo(form, QPoint(0, 0)));
        for (const auto& [band, place] : bands)
            if (band != w && place.intersects(ink))
                out.push_back(w->objectName().toStdString() + " \"" + text.toStdString() + "\" stands on the band of \"" +
                              band->text().toStdString() + "\"");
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
        if (c.points > 0) {
            EXPECT_DOUBLE_EQ(plat::ui::designPoints(w), c.points) << c.text;
        }
        if (c.left >= 0) {
            EXPECT_EQ(w->x(), plat::ui::px(c.left)) << c.text;
        }
    }
}

// A large return's figures on the result pages of the two return programs:
// every row shown, each amount at its widest (the smallest 32-bit amount,
// "2,147,483,648-"), the top rate, a large family's credit points.
inline constexpr int32_t kAmount = std::numeric_limits<int32_t>::min();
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

// The boxes of a form the user is not typing in that show their text from
// elsewhere than its start: the character at neither end of the box, as it is
// drawn now, is the text's first (a right-to-left text starts at the right
// end, a left-to-right one at the left).
inline std::vector<std::string> boxesNotFromTheirStart(QWidget* form) {
    std::vector<std::string> out;
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || e->displayText().isEmpty() || e->hasFocus()) continue;
        e->grab();  // the text laid out as it is drawn now
        const QRect r = e->contentsRect();
        const int y = r.center().y();
        // The place between two characters nearest each end: the text's own
        // start (0) at one of them when its first character is shown whole.
        const int first = std::min(e->cursorPositionAt(QPoint(r.left() + 1, y)), e->cursorPositionAt(QPoint(r.right() - 1, y)));
        QString name = e->objectName();
        for (QWidget* p = e->parentWidget(); name.isEmpty() && p; p = p->parentWidget()) name = p->objectName();
        if (first > 0 || e->hasSelectedText())
            out.push_back(name.toStdString() + " shows \"" + e->displayText().toStdString() + "\" from character " +
                          std::to_string(first) + (e->hasSelectedText() ? ", selected" : ""));
    }
    return out;
}

// The boxes of a form whose text is wider than the box, each entered with the
// keyboard, its caret taken to the text's end, and left for the next: the way
// a user leaves a long text.
inline void enterAndLeaveLongTexts(QWidget* form) {
    std::vector<QLineEdit*> long_;
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
            e->fontMetrics().horizontalAdvance(e->displayText()) > e->contentsRect().width() - 8)
            long_.push_back(e);
    for (QLineEdit* e : long_) {
        QWidget* target = e;
        while (target->focusProxy()) target = target->focusProxy();
        target->setFocus(Qt::TabFocusReason);
        testsupport::settle();
        QTest::keyClick(e, Qt::Key_End);
    }
    // The last one left for a box that shows no text of its own.
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        if (e->isVisible() && e->isEnabled() && e->displayText().isEmpty() && std::find(long_.begin(), long_.end(), e) == long_.end()) {
            QWidget* target = e;
            while (target->focusProxy()) target = target->focusProxy();
            target->setFocus(Qt::TabFocusReason);
            break;
        }
    testsupport::settle();
}

// Every input page of a return program filled with texts at their typing
// limit: a box the user is not in shows its text from its start once the page
// opens, once the user has left it with the caret at the text's end, and once
// the page is turned away and back.
template <class Input>
void expectTextsFromTheirStart(Input& n) {
    eachInputForm(n, [&](QWidget* form, int p) {
        fillLargest(form);
        emptyAmounts(form);
        form->show();
        testsupport::settle();
        const std::string page = "page " + std::to_string(p);
        EXPECT_EQ(boxesNotFromTheirStart(form), std::vector<std::string>{}) << page << " opened";
        enterAndLeaveLongTexts(form);
        EXPECT_EQ(boxesNotFromTheirStart(form), std::vector<std::string>{}) << page << " left";
    });
    eachInputForm(n, [&](QWidget* form, int p) {
        form->show();
        testsupport::settle();
        EXPECT_EQ(boxesNotFromTheirStart(form), std::vector<std::string>{}) << "page " << p << " turned to";
    });
}

}  // namespace familyscreens
