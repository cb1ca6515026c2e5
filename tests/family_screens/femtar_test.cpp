// Femtar10: the ten pages of a large form-6111 report, with the texts, rules
// and frames the pages paint beside their boxes.
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <cmath>

#include "form6111/core/PageImage.h"
#include "form6111/ui/PageView.h"
#include "form6111/ui/frmMain.h"
#include "platform/ui/form.h"
#include "platform/ui/ui.h"
#include "screens.h"
#include "tests/form6111_core/fixture.h"

namespace form6111::test {
namespace {

using familyscreens::faultsOf;

// The pixels a text of the page's picture inks, drawn as the page draws it,
// in the page's coordinates; null when it inks nothing.
QRect paintedInk(const DrawItem& it) {
    const QRect place = PageView::textPlace(it).adjusted(0, -4, 0, 4);
    constexpr int pad = 60;
    QImage img(place.width() + 2 * pad, place.height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setFont(PageView::textFont(it));
        p.setPen(Qt::black);
        p.drawText(QRect(QPoint(pad, pad), place.size()), PageView::textFlags(it) | Qt::TextDontClip,
                   QString::fromStdString(it.text));
    }
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 64) ink |= QRect(x, y, 1, 1);
    return ink.isNull() ? ink : ink.translated(place.topLeft() - QPoint(pad, pad));
}

// The texts a page paints (its title, the line codes, the section names), by
// their ink, with the place the page draws them in.
std::vector<testsupport::DrawnText> paintedTexts(const PageView& view) {
    std::vector<testsupport::DrawnText> out;
    for (const DrawItem& it : pageImage(view.number(), view.scale())) {
        if (it.kind != DrawItem::Text || it.text.empty()) continue;
        out.push_back({"\"" + it.text + "\"", paintedInk(it), PageView::textPlace(it).adjusted(0, -4, 0, 4)});
    }
    return out;
}

// Every rule the page paints keeps 3 pixels clear of every text and of every
// frame it does not belong to; a frame (a box's border) keeps a blank pixel
// between it and any text, as an edit box does.
std::vector<std::string> ruleFaults(const PageView& view) {
    struct Text {
        std::string name;
        std::vector<QRect> pieces;
    };
    std::vector<Text> texts;
    for (const auto& d : paintedTexts(view))
        if (!d.ink.isNull()) texts.push_back({d.name, {d.ink}});
    for (QLabel* l : view.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&view) || l->text().trimmed().isEmpty()) continue;
        std::vector<QRect> pieces;
        for (const QRect& p : testsupport::inkPiecesOf(l)) pieces.push_back(p.translated(l->pos()));
        texts.push_back({l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"", pieces});
    }
    auto meets = [](const std::vector<QRect>& pieces, const QRect& line, int margin) {
        for (const QRect& p : pieces)
            if (p.adjusted(-margin, -margin, margin, margin).intersects(line)) return true;
        return false;
    };
    const std::vector<DrawItem> image = pageImage(view.number(), view.scale());
    // A frame is drawn round its place, just outside it.
    auto outerOf = [](const DrawItem& frame) { return PageView::textPlace(frame).adjusted(-1, -1, 1, 1); };
    std::vector<std::string> faults;
    for (const DrawItem& it : image) {
        const QRect r = PageView::textPlace(it);
        if (it.kind == DrawItem::Rule) {
            // Drawn from its left end across its width, one pixel high.
            const QRect line(r.left(), r.top(), plat::ui::px(it.rect.width) + 1, 1);
            for (const Text& t : texts)
                if (meets(t.pieces, line, 3))
                    faults.push_back("the rule at " + std::to_string(line.y()) + " meets " + t.name);
            for (const DrawItem& frame : image) {
                const QRect outer = outerOf(frame);
                if (frame.kind == DrawItem::Frame && !outer.contains(line) && meets({outer}, line, 3) &&
                    !outer.adjusted(3, 3, -3, -3).contains(line))
                    faults.push_back("the rule at " + std::to_string(line.y()) + " meets the frame at " +
                                     std::to_string(outer.x()) + "," + std::to_string(outer.y()));
            }
        } else if (it.kind == DrawItem::Frame) {
            const QRect outer = outerOf(it);
            const std::vector<QRect> edges{QRect(outer.left(), outer.top(), outer.width(), 1),
                                           QRect(outer.left(), outer.bottom(), outer.width(), 1),
                                           QRect(outer.left(), outer.top(), 1, outer.height()),
                                           QRect(outer.right(), outer.top(), 1, outer.height())};
            for (const Text& t : texts) {
                for (const QRect& e : edges)
                    if (meets(t.pieces, e, 1)) {
                        faults.push_back("the frame at " + std::to_string(outer.x()) + "," + std::to_string(outer.y()) +
                                         " meets " + t.name);
                        break;
                    }
            }
        }
    }
    return faults;
}

// Whether a text stands within a width in a font at a size.
bool fitsAt(QFont f, double points, const QString& text, int width) {
    f.setPointSizeF(points);
    return QFontMetricsF(f).horizontalAdvance(text) <= width;
}

// Whether a label's text, drawn at a size, keeps its ink in the label's room.
bool inkFits(const QLabel* l, double points) {
    QFont f = l->font();
    f.setPointSizeF(points);
    QRect ink;
    for (const QRect& p : testsupport::inkPiecesOf(l, f)) ink |= p;
    return testsupport::labelTextRect(l).contains(ink);
}

// Every text of a page at its own size times the display size's scale; a
// smaller one only where its text does not fit its place at that size (a
// box's figure as the box lays it out: whole and aligned, not scrolled).
std::vector<std::string> sizeFaults(const PageView& view) {
    std::vector<std::string> faults;
    auto check = [&](const std::string& what, double shown, double design, bool fits) {
        if (std::abs(shown - design) < 0.01 || (shown < design && !fits)) return;
        faults.push_back(what + " at " + std::to_string(shown) + " pt, its size " + std::to_string(design) + " pt");
    };
    for (QWidget* w : view.findChildren<QWidget*>()) {
        const double design = view.designPoints(w);
        if (design <= 0) continue;
        bool fits = true;
        if (const auto* l = qobject_cast<QLabel*>(w)) fits = inkFits(l, design);
        if (const auto* b = qobject_cast<QLineEdit*>(w)) {
            QFont f = b->font();
            f.setPointSizeF(design);
            fits = plat::ui::boxTextFits(b, f, b->displayText());
        }
        check(w->objectName().toStdString(), w->font().pointSizeF(), design, fits);
    }
    for (const DrawItem& it : pageImage(view.number(), view.scale()))
        if (it.kind == DrawItem::Text && !it.text.empty())
            check("\"" + it.text + "\"", PageView::textFont(it).pointSizeF(), it.points,
                  fitsAt(PageView::textFont(it), it.points, QString::fromStdString(it.text), PageView::textPlace(it).width()));
    return faults;
}

// A label drawn smaller than its size at the display size is drawn at the
// largest size, in the fitting's quarter points, whose ink stays in its room:
// a quarter point more would not fit.
std::vector<std::string> largestSizeFaults(const PageView& view) {
    std::vector<std::string> faults;
    for (QLabel* l : view.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&view) || l->text().trimmed().isEmpty()) continue;
        const double design = view.designPoints(l), shown = l->font().pointSizeF();
        if (design <= 0 || shown >= design - 0.01) continue;
        if (inkFits(l, shown + 0.25))
            faults.push_back(l->objectName().toStdString() + " \"" + l->text().toStdString() + "\" at " +
                             std::to_string(shown) + " pt, though it fits at " + std::to_string(shown + 0.25) +
                             " pt (its size " + std::to_string(design) + " pt)");
    }
    return faults;
}

class FemtarScreens : public StoredReports {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        StoredReports::SetUp();
    }
    // The report started from its file number, then its names, every mark
    // that can be set at once, and every amount box holding `amount` as typed.
    void fill(const std::string& amount) {
        window_ = std::make_unique<frmMain>(*report_, *db_);
        window_->Form_Load("123456782");
        report_->setText("txtShem", "כהן-אברהמי יהושע בן ציון ובניו");
        report_->setText("txtShemMesayea", "רו\"ח בן-שמעון אליהו ושות'");
        report_->setText("txtTZ", "123456782");
        for (const auto& m : page(1).marks) {
            if (m.flagDetails.empty()) report_->clickMark(m.name, int(m.options.size()) - 1);
            else
                for (size_t i = 0; i < m.options.size(); ++i) report_->clickMark(m.name, int(i));
        }
        for (int p = 1; p <= kPageCount; ++p) {
            PageState& s = report_->page(p);
            for (size_t g = 0; g < s.boxes.size(); ++g)
                for (size_t i = 0; i < s.boxes[g].size(); ++i) {
                    const BoxRef b{p, int(g), int(i)};
                    report_->box(b) = amount;
                    ASSERT_TRUE(report_->leaveAmount(b).accepted);
                }
        }
        window_->refreshAll();
        window_->show();
        testsupport::settle();
    }
    void TearDown() override {
        messages_->script({plat::sys::Answer::No});
        window_.reset();
        testsupport::settle();
        StoredReports::TearDown();
    }
    std::unique_ptr<frmMain> window_;
};

// At each display size every page of a report filled with the largest amounts
// its boxes take shows its texts at their own sizes, whole and apart, and
// keeps its rules and frames clear of them.
TEST_F(FemtarScreens, EveryPageOfALargeReportKeepsItsTextsApart) {
    fill("9999999999999");
    ASSERT_EQ(window_->page(3)->amountBox("3510")->text().toStdString(), "9,999,999,999,999");
    ASSERT_EQ(window_->page(10)->findChild<QLabel*>("lblShem")->text().toStdString(), "כהן-אברהמי יהושע בן ציון ובניו");
    ASSERT_EQ(window_->page(7)->findChild<QLabel*>("lblTik(8)")->text().toStdString(), "2");
    for (int res : {1, 2, 3}) {
        window_->ChangeRes(res);
        for (int p = 1; p <= kPageCount; ++p) {
            window_->ShowPage(p);
            testsupport::settle();
            PageView* view = window_->page(p);
            const std::string name = "femtar-size" + std::to_string(res) + "-page" + std::to_string(p);
            faultsOf(view, name);
            EXPECT_EQ(sizeFaults(*view), std::vector<std::string>{}) << name;
            EXPECT_EQ(largestSizeFaults(*view), std::vector<std::string>{}) << name;
            EXPECT_EQ(testsupport::layoutFaults(view, paintedTexts(*view)), std::vector<std::string>{}) << name;
            EXPECT_EQ(ruleFaults(*view), std::vector<std::string>{}) << name;
        }
    }
}

// Every text box of the report with a text at its typing limit: a box the user
// is not in shows its text from its start once the report opens, once the
// user has left it with the caret at the text's end, and after pages turned
// away and back, at each display size.
TEST_F(FemtarScreens, BoxesNotTypedInShowTheirTextsFromTheStart) {
    using familyscreens::boxesNotFromTheirStart;
    fill("9999999999999");
    const QString words = QString::fromUtf8("כהן-אברהמי יהושע בן ציון, רחוב הנביאים 125 ירושלים ");
    for (const auto& h : page(1).header) {
        if (h.numericKeys || (h.rule != HeaderRule::Normal && h.rule != HeaderRule::KtovetEsek)) continue;
        QString text;
        while (text.size() < (h.maxLength > 0 ? h.maxLength : 80)) text += words;
        report_->setText(h.name, plat::ui::ss(text.left(h.maxLength > 0 ? h.maxLength : 80)));
    }
    window_->refreshAll();
    testsupport::settle();
    for (int res : {1, 3}) {
        window_->ChangeRes(res);
        const std::string size = "size " + std::to_string(res);
        window_->ShowPage(1);
        testsupport::settle();
        EXPECT_EQ(boxesNotFromTheirStart(window_->page(1)), std::vector<std::string>{}) << size << ", opened";
        familyscreens::enterAndLeaveLongTexts(window_->page(1));
        EXPECT_EQ(boxesNotFromTheirStart(window_->page(1)), std::vector<std::string>{}) << size << ", left";
        // The page turned from a long name typed to its end, and back.
        QLineEdit* name = window_->page(1)->headerBox("txtShem");
        name->setFocus(Qt::TabFocusReason);
        testsupport::settle();
        QTest::keyClick(name, Qt::Key_End);
        window_->ShowPage(2);
        testsupport::settle();
        window_->ShowPage(1);
        testsupport::settle();
        EXPECT_EQ(boxesNotFromTheirStart(window_->page(1)), std::vector<std::string>{}) << size << ", turned from a box";
        for (int p : {2, 3, 2, 1}) {
            window_->ShowPage(p);
            testsupport::settle();
            EXPECT_EQ(boxesNotFromTheirStart(window_->page(p)), std::vector<std::string>{})
                << size << ", page " << p << " turned to";
        }
    }
}

// Shown at the small size and then at the large one, every label takes its
// size at the large one afresh: the largest at which it fits, not the size it
// was made at the small one. The largest amounts make the totals too long for
// their places at the small size.
TEST_F(FemtarScreens, ALargerSizeAfterASmallerOneDrawsEachLabelAsLargeAsItFits) {
    fill("9999999999999");
    for (int res : {1, 3}) {
        window_->ChangeRes(res);
        for (int p = 1; p <= kPageCount; ++p) {
            window_->ShowPage(p);
            testsupport::settle();
        }
    }
    for (int p = 1; p <= kPageCount; ++p) {
        window_->ShowPage(p);
        testsupport::settle();
        EXPECT_EQ(largestSizeFaults(*window_->page(p)), std::vector<std::string>{}) << "page " << p;
        EXPECT_EQ(sizeFaults(*window_->page(p)), std::vector<std::string>{}) << "page " << p;
    }
}

}  // namespace
}  // namespace form6111::test
