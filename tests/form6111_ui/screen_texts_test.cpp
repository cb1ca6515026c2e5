// What the form-6111 pages show of their largest figures and longest texts:
// every amount, subtotal and total whole with its sign at each display size,
// the minus standing before the digits as in the boxes; the report's and the
// preparer's names whole on pages 4, 5 and 10; page 1's number boxes whole
// and its long texts shown from their start; every box's frame drawn whole
// at every size, beside its neighbours too.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "form6111/core/PageImage.h"
#include "form6111/core/cRes.h"
#include "form6111/ui/frmMain.h"
#include "platform/ui/ui.h"
#include "tests/form6111_core/fixture.h"
#include "tests/support/drawn_figure.h"
#include "tests/support/layout_check.h"
#include "tests/support/qt_app.h"

namespace form6111::test {
namespace {

using testsupport::settle;

class ScreenTexts : public StoredReports {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        // The program's look: right-to-left, its texts laid out right to left.
        direction_ = QApplication::layoutDirection();
        style_ = QApplication::style()->name();
        QApplication::setLayoutDirection(Qt::RightToLeft);
        plat::ui::useRightToLeftText();
        StoredReports::SetUp();
        window_ = std::make_unique<frmMain>(*report_, *db_);
        window_->Form_Load("");
        window_->show();
        settle();
    }
    // Every page shown at every display size, in turn: `look(size, page, view)`.
    template <class Look>
    void eachSizeAndPage(Look look) {
        for (int res : {1, 2, 3}) {
            window_->ChangeRes(res);
            for (int p = 1; p <= kPageCount; ++p) {
                window_->ShowPage(p);
                settle();
                look(res, p, window_->page(p));
            }
        }
    }
    void TearDown() override {
        messages_->script({plat::sys::Answer::No});
        window_.reset();
        settle();
        StoredReports::TearDown();
        QApplication::setLayoutDirection(direction_);
        QApplication::setStyle(QStyleFactory::create(style_));
    }
    // Every amount box of the report left with a value: `high` in the
    // groups named, `low` in the others.
    void fill(const std::string& high, const std::string& low, const std::set<std::string>& highGroups) {
        for (int p = 1; p <= kPageCount; ++p) {
            PageState& s = report_->page(p);
            for (size_t g = 0; g < s.boxes.size(); ++g)
                for (size_t i = 0; i < s.boxes[g].size(); ++i) {
                    const BoxRef b{p, int(g), int(i)};
                    report_->box(b) = highGroups.count(page(p).groups[g].name) ? high : low;
                    ASSERT_TRUE(report_->leaveAmount(b).accepted);
                }
        }
        window_->CalcTTLS();
        window_->refreshAll();
    }
    // The room a line edit lays its text out in: its contents less two
    // pixels on each side, and a pixel for the cursor.
    static int room(const QLineEdit* b) {
        const QMargins m = b->textMargins();
        return b->contentsRect().width() - m.left() - m.right() - 4 - 1;
    }
    std::unique_ptr<frmMain> window_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    QString style_;
};

// Where a figure is cut: the box or label and its text, with the widths.
std::string cut(const QWidget* w, const QString& text, int need, int room) {
    return w->objectName().toStdString() + " \"" + text.toStdString() + "\" needs " + std::to_string(need) +
           " px in " + std::to_string(room) + " px at " + std::to_string(w->font().pointSizeF()) + " pt";
}

// Every box and label showing a figure shows all its digits and its sign, at
// each display size, for the largest figures the boxes take and the totals
// that add them up: a figure too wide for its place at its size is drawn
// smaller, never below 5 points. A negative figure's minus stands before its
// digits, on the left, as the boxes show it.
TEST_F(ScreenTexts, EveryFigureIsShownWholeWithItsSign) {
    report_->setText("txtTZ", "123456782");
    report_->setText("txtTik", "123456782");
    report_->setText("txtTikMaam", "123456782");
    report_->setText("txtTikNik", "12345678");
    report_->setText("txtAnafKalkali", "9999");
    report_->setText("txtMsOsekMesayea", "999999999");
    report_->clickMark("lblIFRS", 1);
    report_->setText("txtIFRSYear", "2019");
    report_->setText("txtIFRSOption", "2");
    // The groups that 6666 adds: with the others at the largest amount and
    // these at the least, 6666 and page 5's chain are the most negative.
    const std::set<std::string> added{"txtHachMech", "txtHachMimun", "txtHachAcher", "txtRevHefMesh"};
    std::set<std::string> every;
    for (int p = 1; p <= kPageCount; ++p)
        for (const Group& g : page(p).groups) every.insert(g.name);
    struct Fill {
        const char* what;
        std::string high, low;
        std::set<std::string> highGroups;
    };
    std::set<std::string> others;
    for (const auto& g : every)
        if (!added.count(g)) others.insert(g);
    const Fill fills[] = {
        {"the largest amounts", "9999999999999", "", every},
        {"the least amounts", "", "-999999999999", {}},
        {"6666 at its least", "9999999999999", "-999999999999", others},
    };
    int negatives = 0;
    for (const Fill& f : fills) {
        fill(f.high, f.low, f.highGroups);
        ASSERT_EQ(window_->page(5)->labelOf("lblTTLYisumHor")->text().isEmpty(), false) << f.what;
        eachSizeAndPage([&](int res, int p, PageView* v) {
            const std::string where = std::string(f.what) + ", size " + std::to_string(res) + ", page " + std::to_string(p);
            for (QLineEdit* b : v->findChildren<QLineEdit*>()) {
                const bool figure = b->property("code").isValid() || b->property("numericKeys").toBool() ||
                                    b->objectName() == "txtAnafKalkali" || b->objectName() == "txtMsOsekMesayea";
                if (!figure || b->displayText().isEmpty() || b->hasFocus()) continue;
                const int need = QFontMetrics(b->font()).horizontalAdvance(b->displayText());
                EXPECT_LE(need, room(b)) << where << ": " << cut(b, b->displayText(), need, room(b));
                EXPECT_GE(b->font().pointSizeF(), 5.0) << where << ": " << b->objectName().toStdString();
            }
            for (QLabel* l : v->findChildren<QLabel*>()) {
                if (!l->objectName().startsWith("lblTTL") && l->objectName() != "lblRevHef") continue;
                const QString t = l->text();
                ASSERT_FALSE(t.isEmpty()) << where << ": " << l->objectName().toStdString();
                const QRect roomRect = testsupport::labelTextRect(l);
                // Its ink as the font's metrics give it, within the label's box; its
                // pixels within the room the label keeps inside its frame.
                const int need = QFontMetrics(l->font()).tightBoundingRect(t).width();
                EXPECT_LE(need, l->width()) << where << ": " << cut(l, t, need, l->width());
                const QRect ink = testsupport::inkOf(l);
                EXPECT_TRUE(roomRect.contains(ink)) << where << ": " << cut(l, t, ink.width(), roomRect.width());
                EXPECT_GE(l->font().pointSizeF(), 5.0) << where << ": " << l->objectName().toStdString();
                if (!testsupport::negativeFigure(t)) continue;
                EXPECT_EQ(testsupport::minusNotOnTheLeft(l), "") << where;
                ++negatives;
            }
        });
    }
    EXPECT_GT(negatives, 0);
}

// The report's name and the preparer's name, as long as page 1's boxes show
// them, stand whole on pages 4, 5 and 10 at every display size.
TEST_F(ScreenTexts, TheNamesOfLongReportsStandWholeOnTheirPages) {
    const std::string name = "חברת השקעות ונכסים בינלאומים מאוחדת בערבון מוגבל (1998) בע\"מ";
    const std::string preparer = "משרד רואי חשבון כהן-אברהמי, הלוי ושות'";
    ASSERT_EQ(QString::fromStdString(name).size(), 60);
    ASSERT_EQ(QString::fromStdString(preparer).size(), 38);
    for (const auto& [shem, mesayea] : {std::pair{name, preparer}, std::pair{name, name}}) {
        report_->setText("txtShem", shem);
        report_->setText("txtShemMesayea", mesayea);
        window_->refreshAll();
        for (int res : {1, 2, 3}) {
            window_->ChangeRes(res);
            for (int p : {4, 5, 10}) {
                window_->ShowPage(p);
                settle();
                for (const char* label : {"lblShem", "lblMesayea"}) {
                    auto* l = window_->page(p)->findChild<QLabel*>(label);
                    ASSERT_NE(l, nullptr);
                    ASSERT_FALSE(l->text().isEmpty());
                    const QRect roomRect = testsupport::labelTextRect(l);
                    const QRect ink = testsupport::inkOf(l);
                    EXPECT_TRUE(roomRect.contains(ink))
                        << "size " << res << ", page " << p << ": " << cut(l, l->text(), ink.width(), roomRect.width());
                    EXPECT_GE(l->font().pointSizeF(), 5.0);
                }
            }
        }
    }
}

// Long texts opened with a report show from their start in page 1's boxes,
// as a box that was never entered shows a text; a box of a figure shows all
// of it.
TEST_F(ScreenTexts, LongTextsOpenedShowFromTheirStart) {
    const std::map<std::string, std::string> texts{
        {"txtShem", "חברת השקעות ונכסים בינלאומיים מאוחדת בערבון מוגבל (1998) בע\"מ"},
        {"txtTeur", "ייבוא, שיווק והפצה של ציוד רפואי, מכשור מעבדה וחומרים מתכלים לבתי חולים"},
        {"txtKtovetEsek", "רחוב הנביאים 125, קומה 4, דירה 12, ירושלים 9510125, ת.ד. 4455"},
        {"txtKtovetChesh", "שדרות רוטשילד 200, תל אביב-יפו 6688114, מגדל השחר קומה 30"},
        {"txtShemMesayea", "משרד רואי חשבון כהן-אברהמי, לוי ושות' - סניף ירושלים והמרכז"},
        {"txtMiktzoaMesayea", "רואה חשבון ויועץ מס מוסמך, מגשר בסכסוכים עסקיים"},
    };
    window_->page(1)->amountBox("1010")->setFocus();
    settle();
    report_->setText("txtTZ", "000000018");
    report_->setText("txtTik", "000000018");
    report_->clickMark("lblIFRS", 1);
    report_->setText("txtIFRSYear", "2019");
    for (const auto& [box, text] : texts) report_->setText(box, text);
    ASSERT_EQ(program_->SaveNishom(), SaveOutcome::Saved);
    window_->ClearFields(false);
    ASSERT_TRUE(program_->Open("000000018", "000000018"));
    window_->refreshAll();
    for (int res : {1, 2, 3}) {
        window_->ChangeRes(res);
        window_->ShowPage(1);
        settle();
        PageView* p1 = window_->page(1);
        for (const auto& [name, text] : texts) {
            QLineEdit* b = p1->headerBox(name);
            ASSERT_EQ(b->text().toStdString(), text);
            ASSERT_FALSE(b->hasFocus()) << name;
            // The character at the box's right end, where a right-to-left text
            // starts, as the box is drawn now.
            b->grab();
            const QRect r = b->contentsRect();
            EXPECT_LE(b->cursorPositionAt(QPoint(r.right() - 4, r.center().y())), 1)
                << "size " << res << ": " << name << " shows its end";
        }
        QLineEdit* year = p1->headerBox("txtIFRSYear");
        EXPECT_EQ(year->text(), "2019");
        const int need = QFontMetrics(year->font()).horizontalAdvance(year->displayText());
        EXPECT_LE(need, room(year)) << "size " << res << ": " << cut(year, year->text(), need, room(year));
    }
}

// Every box and label frame of every page, read off the page as drawn at
// each display size: where two boxes stand side by side, the line between
// them is there too.
// The pixels of a frame's four lines that are not in a frame's colour.
std::string missingEdges(const QImage& img, const QRect& line, const std::set<QRgb>& inks) {
    std::string out;
    auto check = [&](const char* side, QPoint from, QPoint step, int count) {
        int missing = 0;
        for (int k = 0; k < count; ++k) {
            const QPoint at = from + step * k;
            if (img.rect().contains(at) && !inks.count(img.pixel(at) & 0xFFFFFF)) ++missing;
        }
        if (missing) out += std::string(" ") + side + " (" + std::to_string(missing) + " px)";
    };
    check("left", line.topLeft(), {0, 1}, line.height());
    check("right", line.topRight(), {0, 1}, line.height());
    check("top", line.topLeft(), {1, 0}, line.width());
    check("bottom", line.bottomLeft(), {1, 0}, line.width());
    return out;
}

TEST_F(ScreenTexts, EveryFrameIsDrawnWholeAtEverySize) {
    int frames = 0;
    eachSizeAndPage([&](int res, int p, PageView* v) {
        const QImage img = v->grab().toImage();
        const auto items = pageImage(p, v->scale());
        std::set<QRgb> inks;
        for (const DrawItem& it : items)
            if (it.kind == DrawItem::Frame) inks.insert(it.colour);
        for (const DrawItem& it : items) {
            if (it.kind != DrawItem::Frame) continue;
            // The frame's lines run just outside the place of its box.
            const QRect place = PageView::textPlace(it);
            const QRect line(place.left() - 1, place.top() - 1, place.width() + 2, place.height() + 2);
            const std::string missing = missingEdges(img, line, inks);
            EXPECT_EQ(missing, "") << "size " << res << ", page " << p << ", the frame at " << it.rect.left
                                   << "," << it.rect.top << " lacks its line on the" << missing;
            ++frames;
        }
    });
    EXPECT_GT(frames, 0);
}

}  // namespace
}  // namespace form6111::test
