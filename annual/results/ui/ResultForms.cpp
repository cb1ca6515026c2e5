#include "annual/results/ui/ResultForms.h"
#include "platform/sys/errors.h"

#include "annual/results/ui/ResultScreens.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>
#include <exception>

#include "platform/sys/messages.h"
#include "platform/ui/masked_edit.h"

namespace annual {

namespace {
constexpr int kF2 = 113;
constexpr int kF11 = 122;
constexpr int kEscape = 27;
constexpr int16_t kBLPage = 8;
}  // namespace

// ---- the link to the main window ----------------------------------------------------

void ResultUi::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const plat::VbError& e) {
        plat::sys::show(std::to_string(e.number()) + ": " + plat::sys::describe(e), {}, plat::sys::Icon::Critical);
    } catch (const std::exception& e) {
        plat::sys::show(e.what(), {}, plat::sys::Icon::Critical);
    }
}

void ResultUi::keyDown(int pageNo, int keyCode) const {
    guarded([&] {
        switch (keyCode) {
        case kF2:
            if (hooks_.editBack) hooks_.editBack();
            return;
        case kF11: out_.GoPage(kBLPage); return;
        case kEscape:
            if (pageNo != 1) {
                out_.GoPage(1);
                return;
            }
            break;
        default: break;
        }
        out_.FlipPage(static_cast<int16_t>(keyCode));
    });
}

void ResultUi::show(QWidget* window) const {
    if (hooks_.showChild) {
        if (!window->parentWidget()) hooks_.showChild(window);
        return;
    }
    window->show();
}

void ResultUi::unload(QWidget* window) const {
    if (!window) return;
    if (hooks_.removeChild && window->parentWidget()) {
        hooks_.removeChild(window);
        return;
    }
    window->hide();
    window->deleteLater();
}

// ---- rules and the date picker ----------------------------------------------------

ResultRule::ResultRule(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ResultRule::setTopTwips(int top) {
    top_ = top;
    move(x(), plat::ui::px(top));
}

void ResultRule::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colour_);
}

DatePicker::DatePicker(QWidget* parent) : QToolButton(parent) {
    setArrowType(Qt::DownArrow);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, &DatePicker::popup);
}

void DatePicker::popup() {
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setLayoutDirection(Qt::RightToLeft);
        connect(calendar_, &QCalendarWidget::clicked, this, &DatePicker::pick);
        connect(calendar_, &QCalendarWidget::activated, this, &DatePicker::pick);
    }
    calendar_->setSelectedDate(QDate::currentDate());
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
}

void DatePicker::pick(const QDate& date) {
    if (calendar_) calendar_->hide();
    emit picked(date);
}

// ---- the form ----------------------------------------------------------------------------

ResultForm::ResultForm(std::string_view formName, int widthTwips, int heightTwips)
    : FormBase(widthTwips, heightTwips), window_(new QScrollArea) {
    setObjectName(QString::fromUtf8(formName.data(), static_cast<qsizetype>(formName.size())));
    window_->setObjectName(objectName());
    window_->setLayoutDirection(Qt::RightToLeft);
    window_->setFocusPolicy(Qt::NoFocus);
    window_->setFrameShape(QFrame::NoFrame);
    window_->setWidgetResizable(false);
    window_->setWidget(this);  // the window owns the form from here on
}

ResultRule* ResultForm::addRule(std::string_view name, int x1, int x2, int top, int width, plat::ui::Colour colour) {
    auto* r = new ResultRule(plat::ui::qcolour(colour), this);
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    addControl(name, r, left, top, right - left, plat::ui::twips(std::max(1, width)));
    r->setTopTwips(top);
    return r;
}

void ResultForm::addSpouseHeads(int top, int registeredLeft, int spouseLeft, bool underline) {
    const auto head = resultlook::label(resultlook::DarkRed, underline, resultlook::HeadBack);
    add(plat::ui::ControlSpec{"Label35(0)", plat::ui::Ctl::Label, registeredLeft, top, 1515, 195,
                              results::kRegisteredHead, head});
    add(plat::ui::ControlSpec{"Label35(2)", plat::ui::Ctl::Label, spouseLeft, top, 1020, 195, results::kSpouseHead,
                              head});
}

ResultRule* ResultForm::rule(std::string_view name) const {
    if (auto* r = qobject_cast<ResultRule*>(control(name))) return r;
    throw plat::VbError(13, "Type mismatch: " + std::string(name) + " is not a line");
}

void ShowLabel(QWidget* control, std::optional<int> top, bool visible, const std::optional<std::string>& text) {
    if (!visible) {
        control->hide();
        return;
    }
    if (top) {
        if (auto* r = qobject_cast<ResultRule*>(control))
            r->setTopTwips(*top);
        else
            control->move(control->x(), plat::ui::px(*top));
    }
    if (text) {
        if (auto* l = qobject_cast<QLabel*>(control))
            l->setText(QString::fromStdString(*text));
        else if (auto* e = qobject_cast<plat::ui::MaskedEdit*>(control))
            e->setText8(*text);
    }
    control->show();
}

void ResultForm::apply(const results::Layout& steps) {
    for (const results::LabelOp& s : steps) ShowLabel(control(s.name), s.top, s.visible, s.text);
}

void ResultForm::fitContents() {
    int bottom = designSize().height();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(this)) bottom = std::max(bottom, w->geometry().bottom() + plat::ui::px(120));
    resize(designSize().width(), bottom);
}

void ResultForm::keyPressEvent(QKeyEvent* e) {
    FormBase::keyPressEvent(e);
    // Page Up and Page Down move between the pages: the scroll area must not
    // take them as well.
    if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) e->accept();
}

// ---- the screens of pages 1 to 5 ----------------------------------------------------

void installResultScreens1to5(NishumOutput& out, std::shared_ptr<const ResultUi> ui) {
    out.setMain(std::make_unique<CMainScreen>(ui));
    out.setHachnasot(std::make_unique<CHachnasotScreen>(ui));
    out.setNikuim(std::make_unique<CNikuimScreen>(ui));
    out.setHishuv(std::make_unique<CHishuvScreen>(ui));
    out.setMeyuchad(std::make_unique<CMeyuchadScreen>(ui));
}

}  // namespace annual
