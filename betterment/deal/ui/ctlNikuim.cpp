/*
 * Puts the deductions grid on screen over a ctlNikuimModel: kRows rows of a number label, an
 * editable description list, date and amount boxes and a purchase list, with a vertical scroll bar
 * and add and remove buttons. The widgets show only the visible rows. push() copies the model's
 * rows, lists and scroll range into them with pushing_ set, so their signals write nothing back,
 * and pull() copies the user's entries into the model. The model calls both through its pull and
 * push hooks, which the constructor sets and the destructor clears. Button clicks and scroll moves
 * run the model's action under runGuarded and then push, so the screen follows the model even when
 * the action fails.
 */
#include "betterment/deal/ui/ctlNikuim.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/pages/mdlCommon.h"
#include "betterment/deal/ui/ShevForm.h"
#include "betterment/deal/ui/mdlControls.h"
#include "betterment/deal/ui/zrvControls.h"
#include "lib/ui/Guarded.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/wheel.h"

namespace betterment {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
// For example, name("sS3_N_TEXT", 3) gives "sS3_N_TEXT(3)".
std::string name(const char* base, int r) { return std::string(base) + "(" + std::to_string(r) + ")"; }
}  // namespace

ctlNikuim::ctlNikuim(std::shared_ptr<ctlNikuimModel> model, ShevForm& form, QWidget* parent)
    : QWidget(parent), keep_(std::move(model)), model_(*keep_) {
    setLayoutDirection(Qt::RightToLeft);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(1);
    auto head = [](const char* t) {
        auto* l = ShevForm::caption(t);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    auto* note = ShevForm::caption("(לאחר ניכוי פחת)");
    note->setAlignment(Qt::AlignCenter);
    g->addWidget(note, 0, 3);
    // Headings sit on grid row 1, so screen row r goes on grid row r+1, and column 0 above the
    // numbers stays empty.
    addRow(g, 1, {nullptr, head("פרטי הניכוי"), head("תאריך"), head("סכום"), head("רכישה")});
    for (int r = 1; r <= ctlNikuimModel::kRows; ++r) {
        RowWidgets& w = rows_[static_cast<size_t>(r - 1)];
        w.lblNikuyNum = new QLabel(QString::number(r));
        w.lblNikuyNum->setAlignment(Qt::AlignCenter);
        w.lblNikuyNum->setFixedWidth(28);
        w.sS3_N_TEXT = new QComboBox;
        w.sS3_N_TEXT->setEditable(true);
        // Typed text is not added to the list; the items come only from the model in push().
        w.sS3_N_TEXT->setInsertPolicy(QComboBox::NoInsert);
        w.sS3_N_TEXT->setMinimumWidth(200);
        w.sS3_N_TEXT->setFixedHeight(22);
        w.sS3_N_DATE = new zrvMask;
        w.sS3_N_DATE->setInputType(zrvMask::Date);
        w.sS3_N_DATE->setFixedSize(90, 22);
        w.sS3_N_SUM = new zrvMask;
        w.sS3_N_SUM->setNumericScale(2);
        w.sS3_N_SUM->setFixedSize(110, 22);
        w.sS3_N_RECHISHA = new QComboBox;
        w.sS3_N_RECHISHA->setFixedHeight(22);
        // The chosen index is the value b that pull() stores in the model.
        for (const auto& p : ctlNikuimModel::Purchases()) w.sS3_N_RECHISHA->addItem(q(p));
        form.add(name("lblNikuyNum", r), w.lblNikuyNum);
        form.add(name("sS3_N_TEXT", r), w.sS3_N_TEXT);
        form.add(name("sS3_N_DATE", r), w.sS3_N_DATE);
        form.add(name("sS3_N_SUM", r), w.sS3_N_SUM);
        form.add(name("sS3_N_RECHISHA", r), w.sS3_N_RECHISHA);
        addRow(g, r + 1, {w.lblNikuyNum, w.sS3_N_TEXT, w.sS3_N_DATE, w.sS3_N_SUM, w.sS3_N_RECHISHA});
        plat::ui::showTextFromStart(w.sS3_N_TEXT->lineEdit());
        // Filtering both the list and its line edit lets a focus-out of either reach eventFilter
        // and so DescriptionLeft.
        w.sS3_N_TEXT->installEventFilter(this);
        w.sS3_N_TEXT->lineEdit()->installEventFilter(this);
        // The keyboard back from the list's popup, a message or another
        // window enters nothing: the caret stays where it was.
        QComboBox* text = w.sS3_N_TEXT;
        plat::ui::followEntering(
            text->focusProxy() ? text->focusProxy() : text,
            [text](Qt::FocusReason) { mdlControls::EnterField(text, mdlCommon::HebrewLayout); },
            [text] { mdlControls::MarkControl(text, 0); });
        QComboBox* purchase = w.sS3_N_RECHISHA;
        plat::ui::followEntering(
            purchase, [purchase](Qt::FocusReason) { mdlControls::MarkControl(purchase, 1); },
            [purchase] { mdlControls::MarkControl(purchase, 0); });
    }
    scrlNikuim = new QScrollBar(Qt::Vertical);
    form.add("scrlNikuim", scrlNikuim);
    // The bar spans grid rows 2 to kRows+1, beside the rows, in column 5.
    g->addWidget(scrlNikuim, 2, 5, ctlNikuimModel::kRows, 1);
    cmdAddNikuy = new QPushButton(QString::fromUtf8("הוסף ניכוי"));
    cmdRemoveNikuy = new QPushButton(QString::fromUtf8("הסר ניכוי"));
    form.add("cmdAddNikuy", cmdAddNikuy);
    form.add("cmdRemoveNikuy", cmdRemoveNikuy);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddNikuy);
    buttons->addWidget(cmdRemoveNikuy);
    buttons->addStretch(1);
    g->addLayout(buttons, ctlNikuimModel::kRows + 2, 1, 1, 4);

    // The buttons leave the keyboard in the deal's boxes: after a click the
    // keys typed go on landing in a box, never on the button.
    cmdAddNikuy->setFocusPolicy(Qt::NoFocus);
    cmdRemoveNikuy->setFocusPolicy(Qt::NoFocus);
    connect(scrlNikuim, &QScrollBar::valueChanged, this, [this](int v) {
        // The values that push() sets come back here and are ignored, so they are not written into
        // the model again.
        if (pushing_) return;
        lib::ui::runGuarded([&] { model_.setScrollValue(v); });
        // A value refused keeps the rows (and the bar) where they were.
        if (scrlNikuim->value() != model_.scrollValue()) push();
    });
    connect(cmdAddNikuy, &QPushButton::clicked, this, [this] {
        bool added = false;
        // If the model's call fails, runGuarded stops the lambda before added is set, so no row is
        // entered.
        lib::ui::runGuarded([&] {
            model_.cmdAddNikuy_Click();
            added = true;
        });
        push();
        // The keyboard goes to the deduction just added.
        if (added) enterRow(model_.itemCount() - model_.scrollValue());
    });
    connect(cmdRemoveNikuy, &QPushButton::clicked, this, [this] {
        lib::ui::runGuarded([&] { model_.cmdRemoveNikuy_Click(); });
        push();
    });
    model_.pull = [this] { pull(); };
    model_.push = [this] { push(); };
    // The first push fills the new widgets from the model.
    push();
}

ctlNikuim::~ctlNikuim() {
    // Clearing the hooks keeps the model from calling into a grid that is being destroyed.
    model_.pull = nullptr;
    model_.push = nullptr;
    // Ends the focus following that followEntering set up on the rows' lists.
    for (QWidget* w : findChildren<QWidget*>()) plat::ui::stopFollowing(w);
}

void ctlNikuim::enterRow(int r) {
    if (r < 1 || r > ctlNikuimModel::kRows) return;
    QComboBox* box = row(r).sS3_N_TEXT;
    QWidget* target = box->focusProxy() ? box->focusProxy() : box;
    // A hidden or disabled description is left without focus.
    if (box->isVisible() && box->isEnabled()) target->setFocus(Qt::OtherFocusReason);
}

void ctlNikuim::pull() {
    // While push() is writing the widgets, their contents are not read back.
    if (pushing_) return;
    for (int r = 1; r <= ctlNikuimModel::kRows; ++r) {
        const RowWidgets& w = row(r);
        ctlNikuimModel::Row& m = model_.row(r);
        m.text = w.sS3_N_TEXT->currentText().toStdString();
        m.date = w.sS3_N_DATE->Text();
        m.sum = w.sS3_N_SUM->Text();
        // A purchase list with nothing chosen (index -1) is stored as 0.
        m.b = std::max(0, w.sS3_N_RECHISHA->currentIndex());
    }
}

void ctlNikuim::push() {
    pushing_ = true;
    for (int r = 1; r <= ctlNikuimModel::kRows; ++r) {
        const RowWidgets& w = row(r);
        const ctlNikuimModel::Row& m = model_.row(r);
        w.lblNikuyNum->setText(QString::number(m.number));
        // The blocker lasts for this row's loop pass and keeps the list's signals quiet while its
        // items and text are rewritten.
        QSignalBlocker block(w.sS3_N_TEXT);
        // The items are rebuilt only when their count differs from the model's list.
        if (w.sS3_N_TEXT->count() != static_cast<int>(m.list.size())) {
            w.sS3_N_TEXT->clear();
            for (const auto& t : m.list) w.sS3_N_TEXT->addItem(q(t));
        }
        // Clearing the choice first lets the edit show the model's text even when that text
        // matches no item.
        w.sS3_N_TEXT->setCurrentIndex(-1);
        w.sS3_N_TEXT->setEditText(q(m.text));
        w.sS3_N_DATE->setText(m.date);
        w.sS3_N_SUM->setText(m.sum);
        // The amount's caption follows the deduction's number, which changes as the rows scroll.
        w.sS3_N_SUM->setCaption(DeductionSumCaption(m.number));
        w.sS3_N_RECHISHA->setCurrentIndex(m.b);
    }
    // The range is set before the value, so the new value is not clamped by the old range.
    scrlNikuim->setRange(0, model_.scrollMax());
    scrlNikuim->setValue(model_.scrollValue());
    pushing_ = false;
}

// What the wheel reaches here no box under the pointer took: a date or
// amount box, a number, a heading take no wheel of their own (the lists pass
// theirs on, the family's wheel rule).
void ctlNikuim::wheelEvent(QWheelEvent* e) {
    // When the scroll bar does not take the turn, the wheel event goes to QWidget's default
    // handling.
    if (!plat::ui::turnRowsBar(scrlNikuim, this, *e)) QWidget::wheelEvent(e);
}

bool ctlNikuim::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::FocusOut) return QWidget::eventFilter(o, e);
    for (int r = 1; r <= ctlNikuimModel::kRows; ++r) {
        const RowWidgets& w = row(r);
        // r is the screen row, 1 to kRows; the focus-out still goes on to the control afterwards.
        if (w.sS3_N_TEXT && (o == w.sS3_N_TEXT || o == w.sS3_N_TEXT->lineEdit())) model_.DescriptionLeft(r);
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace betterment
