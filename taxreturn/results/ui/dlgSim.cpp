// The what-if dialog. Each run takes the page on screen into its object, hands
// the amount to the solver of the kind, and puts the return's own business
// income back afterwards, so every run starts from the return as typed and
// Cancel leaves it untouched. Update writes the business income the run found:
// the solver's answer for kinds 1, 2 and 4, and for kind 3 (whose solver answers
// with a balance of tax) the return's income plus the change typed.
#include "taxreturn/results/ui/dlgSim.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "lib/ui/Guarded.h"
#include "platform/sys/messages.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "platform/value/value.h"
#include "taxreturn/pages/ReturnInput.h"
#include "taxreturn/pages/mdlFunction.h"
#include "taxreturn/results/ui/frmPrint.h"

namespace taxreturn::dlgSim {

namespace {

using plat::ui::qs;
using plat::sys::Icon;

const char* const kProgramTitle = "סולרן";
const char* const kBadSum = "סכום לא חוקי";
const char* const kNoAnswer = "לא נמצאה הכנסה מעסק המתאימה לנתונים שנרשמו";
const char* const kIncomeFound = "סכום ההכנסה שחושב :";

struct KindText {
    const char* caption;
    const char* question;
};
const KindText kKinds[] = {
    {"קביעת ההכנסה ע\"פ יתרה לתשלום (להחזר)", "רשום סכום :"},
    {"קביעת ההכנסה מעסק ומשלח יד ע\"פ המס ששולם בפועל", ""},
    {"שינויים בהכנסה", "תוספת (גריעה) :"},
    {"שינויים בתשלומי מס", "תשלום (החזר) :"},
};

bool editingMode() {
    const FrameHooks& h = frameHooks();
    return h.editingMode ? h.editingMode() : true;
}

QLabel* amountLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setMinimumWidth(plat::ui::px(1400));
    return l;
}

QLabel* captionLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

SimDialog::SimDialog(std::unique_ptr<WhatIfReturn> target, QWidget* parent)
    : QDialog(parent), target_(std::move(target)) {
    setObjectName("dlgSim");
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblQuestion = captionLabel(this, "lblQuestion");
    txtSum = new plat::ui::MaskedEdit(plat::ui::MaskedEdit::Kind::Amount, this);
    txtSum->setObjectName("txtSum");
    lblItra = captionLabel(this, "lblItra");
    lblItraSum = amountLabel(this, "lblItraSum");
    lblHefresh = captionLabel(this, "lblHefresh");
    lblHefreshSum = amountLabel(this, "lblHefreshSum");
    lblAnswer = captionLabel(this, "lblAnswer");
    lblResult = amountLabel(this, "lblResult");

    cmdCalc = new QPushButton(qs("חישוב"), this);
    cmdCalc->setObjectName("cmdCalc");
    cmdCalc->setDefault(true);
    cmdUpdate = new QPushButton(qs("עדכון"), this);
    cmdUpdate->setObjectName("cmdUpdate");
    cmdUpdate->setAutoDefault(false);
    cmdCancel = new QPushButton(qs("ביטול"), this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(lblQuestion, 0, 0);
    grid->addWidget(txtSum, 0, 1);
    grid->addWidget(lblItra, 1, 0);
    grid->addWidget(lblItraSum, 1, 1);
    grid->addWidget(lblHefresh, 2, 0);
    grid->addWidget(lblHefreshSum, 2, 1);
    grid->addWidget(lblAnswer, 3, 0);
    grid->addWidget(lblResult, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCalc);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(buttons);
    // Keeps the dialog as wide as its title needs (set with the kind).
    titleRoom_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    column->addItem(titleRoom_);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    hideResults();
    cmdUpdate->setEnabled(false);
}

SimDialog::~SimDialog() = default;

void SimDialog::hideResults() {
    for (QLabel* l : {lblItra, lblItraSum, lblHefresh, lblHefreshSum, lblAnswer, lblResult}) l->hide();
}

// A run without an answer: nothing to show or to take into the return.
void SimDialog::noAnswer() {
    hasAnswer_ = false;
    hideResults();
    cmdUpdate->setEnabled(false);
    if (!txtSum->isHidden()) txtSum->setFocus();
}

bool SimDialog::Prepare(int16_t Sim_Type) {
    if (!target_->input().Map2Var()) return false;
    kind_ = Sim_Type;
    if (Sim_Type < 1 || Sim_Type > 4) return false;
    const KindText& t = kKinds[Sim_Type - 1];
    setWindowTitle(qs(t.caption));
    const QMargins margins = layout()->contentsMargins();
    titleRoom_->changeSize(std::max(0, plat::ui::titleBarWidth(windowTitle()) - margins.left() - margins.right()), 0,
                           QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout()->invalidate();
    lblQuestion->setText(qs(t.question));
    hideResults();
    cmdUpdate->setEnabled(false);
    if (Sim_Type != SimIncomeForPaid) return true;

    // The balance wanted is 0: run at once, show the dialog only with an answer.
    lblQuestion->hide();
    txtSum->hide();
    if (!ShowSim(0)) return false;
    cmdCalc->hide();
    return true;
}

void SimDialog::cmdCalc_Click() {
    const std::string text = txtSum->text8();
    if (plat::trim(text).empty()) {
        txtSum->setFocus();
        return;
    }
    if (!mdlFunction::IsSum(text)) {
        plat::sys::show(kBadSum, kProgramTitle, Icon::Warning);
        txtSum->setFocus();
        return;
    }
    // The box takes its formatted text ("#,##0": a fraction rounds to a whole
    // shekel, half away from zero), and the amount is read from that.
    txtSum->setBoxText(txtSum->formattedText());
    ShowSim(mdlFunction::Str2Long(txtSum->text8()));
}

bool SimDialog::ShowSim(int32_t amount) {
    hasAnswer_ = false;
    if (!target_->input().Map2Var()) return false;
    int32_t& business = target_->businessIncome();
    const int32_t saved = business;

    SimRun run;
    int32_t income = 0;
    bool solved = false;
    if (kind_ < SimIncomeForBalance || kind_ > SimTaxChange) return false;
    // A refused run is told as the computation's own refusals are: its error
    // number and what exceeded its bound, under the program's title.
    lib::ui::runGuarded([&] {
        // Every run starts from, and leaves, the return's own business income.
        struct PutBack {
            int32_t& business;
            int32_t saved;
            ~PutBack() { business = saved; }
        } putBack{business, saved};
        // The searches show the hourglass; the change of income is two
        // computations and leaves the pointer alone.
        std::optional<plat::sys::Hourglass> busy;
        if (kind_ != SimIncomeChange) busy.emplace();
        run = target_->solve(kind_, amount);
        if (kind_ == SimIncomeChange) income = plat::addL(saved, amount);
        solved = true;
    });
    if (!solved) {
        noAnswer();
        return false;
    }
    // The balances of a change of income are linked to today: without the index
    // table they stand without interest, and the user is told so once.
    if (kind_ == SimIncomeChange && !ribitTold_ && run.ribit != RibitStatus::Done) {
        ribitTold_ = true;
        reportRibit(run.ribit, run.ribitMessage);
    }
    if (kind_ != SimIncomeChange) {
        if (run.failed) {
            plat::sys::show(std::string(SimMessage(run.outcome)), kProgramTitle, Icon::Warning);
            noAnswer();
            return false;
        }
        if (run.outcome == SimOutcome::NotFound) {
            plat::sys::show(kNoAnswer, kProgramTitle, Icon::Warning);
            noAnswer();
            return false;
        }
        income = run.sum;
    }

    const std::string typed = mdlFunction::FormatSum(amount);
    hideResults();
    switch (kind_) {
    case SimIncomeForBalance:
    case SimIncomeForPaid: lblAnswer->setText(qs(kIncomeFound)); break;
    case SimIncomeChange:
        lblItra->setText(qs("יתרת מס לתשלום (להחזר) ע\"פ נתוני הדו\"ח"));
        lblHefresh->setText(qs("תשלום (החזר) מס עקב תוספת (גריעת) הכנסה בסך " + typed));
        lblAnswer->setText(qs("יתרת מס לתשלום (להחזר) לאחר תוספת (גריעת) ההכנסה"));
        break;
    case SimTaxChange:
        lblItra->setText(qs("הכנסה מעסק ע\"פ נתוני הדו\"ח"));
        lblHefresh->setText(qs("תוספת (גריעה) מההכנסה עקב תשלום (החזר) מס בסך " + typed));
        lblAnswer->setText(qs("הכנסה מעסק לאחר תשלום (החזר) מס"));
        break;
    default: break;
    }
    if (kind_ == SimIncomeChange || kind_ == SimTaxChange) {
        lblItraSum->setText(qs(mdlFunction::FormatSum(run.before)));
        lblHefreshSum->setText(qs(mdlFunction::FormatSum(run.change)));
        for (QLabel* l : {lblItra, lblItraSum, lblHefresh, lblHefreshSum}) l->show();
    }
    lblResult->setText(qs(mdlFunction::FormatSum(run.sum)));
    lblAnswer->show();
    lblResult->show();

    answer_ = income;
    hasAnswer_ = true;
    cmdUpdate->setEnabled(true);
    return true;
}

void SimDialog::cmdUpdate_Click() {
    if (!hasAnswer_) return;
    // The registered spouse's income from personal exertion, with the new
    // business income; a total beyond the 32-bit range changes nothing.
    const int64_t total = int64_t{answer_} + target_->otherExertion();
    int32_t ttlm = 0;
    bool fits = false;
    lib::ui::runGuarded([&] {
        ttlm = plat::checkL(total);
        fits = true;
    });
    if (!fits) return;
    target_->businessIncome() = answer_;
    target_->exertionTotal() = ttlm;
    accept();
}

void SimDialog::cmdCancel_Click() { reject(); }

void CalcSim(int16_t Sim_Type, std::unique_ptr<WhatIfReturn> target, QWidget* parent) {
    SimDialog dialog(std::move(target), parent);
    CalcSim(Sim_Type, dialog);
}

void CalcSim(int16_t Sim_Type, SimDialog& dialog) {
    ReturnInput& in = dialog.target().input();
    if (!dialog.Prepare(Sim_Type)) return;
    dialog.exec();
    // The page on screen shows the return as it now stands.
    if (editingMode()) {
        lib::ui::runGuarded([&] { in.ShowScreen(); });
    }
}

}  // namespace taxreturn::dlgSim
