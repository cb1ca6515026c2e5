// The input controls of the deal's pages: zrvMask (a masked box for amounts,
// rates and dates) and zrvText (a text box for names and digit strings). Each
// checks its text when the field is left, in the field's own words, marks the
// field that has the focus and a field in error, switches the keyboard layout,
// turns Enter into a move to the next field and Page Up / Page Down into a page
// change of the deal.
#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <string>

#include "platform/ui/masked_edit.h"
#include "platform/value/value.h"

namespace betterment {

// The warning icon, right-aligned, right-to-left reading.
inline constexpr int kWarnStyle = 1572912;

// The keys every field of a deal's form shares: Page Up / Page Down turn the
// deal's page (after the key's event), Enter moves the focus to the next field.
// True when the key was one of them.
bool FieldKey(QWidget* field, QKeyEvent* k);

class zrvMask : public QWidget {
    Q_OBJECT
public:
    enum { Numeric = 1, Date = 2 };
    explicit zrvMask(QWidget* parent = nullptr);
    ~zrvMask() override;

    int InputType() const { return inputType_; }
    // 1 Numeric (text cleared), 2 Date (text kept); another value is refused
    // with a warning and the old type stays.
    void setInputType(int t);
    int NumericScale() const { return scale_; }
    void setNumericScale(int s);
    // The box's name in the refusal of an amount past the bound ("" : none).
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { caption_ = std::move(c); }
    // A percentage box, by its control's name ("": no percentage): a figure
    // above 100 or below 0 is refused in the box's own words (RateRefusal).
    void setRateBox(std::string control) { rateBox_ = std::move(control); }
    std::string Text() const { return msk->text8(); }
    void setText(const std::string& t) { msk->setText8(t); }
    void setEnabled(bool on) { QWidget::setEnabled(on); msk->setEnabled(on); }
    // The value after the check: a number, a date, or the whole number 0.
    plat::Variant Value();
    void Mark(int kind);
    void MarkWithMSG(const std::string& msg, const std::string& header = "נתון שגוי", int style = kWarnStyle);
    // The check run when the field is left; false after its message. A date
    // must be a real day of the years 1900 to 2099.
    bool check();
    QSize sizeHint() const override { return msk->sizeHint(); }
    QSize minimumSizeHint() const override { return msk->minimumSizeHint(); }

    plat::ui::MaskedEdit* msk;

signals:
    // The field was left for another field and its text passed the check.
    void left();
    // Its text passed the check before an action of its window, while the
    // field has the keyboard: the action reads the page as it stands now.
    void checkedBeforeAction();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyFormat();
    void markValid();
    int inputType_ = Numeric;
    int scale_ = 2;
    std::string caption_;
    std::string rateBox_;
    bool inCheck_ = false;
};

class zrvText : public QWidget {
    Q_OBJECT
public:
    enum { Text = 0, Numeric = 1 };
    explicit zrvText(QWidget* parent = nullptr);
    ~zrvText() override;

    int InputType() const { return inputType_; }
    void setInputType(int t);
    int LanguageLayout() const { return layout_; }
    void setLanguageLayout(int l);
    // The text's place in the box: 0 left, 1 right (a new box), 2 centre; it is
    // set as given, without a check, like InputType (another value shows right).
    enum { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };
    int Alignment() const { return alignment_; }
    void setAlignment(int a);
    std::string text() const { return txt->text().toStdString(); }
    void setText(const std::string& t) { txt->setText(QString::fromStdString(t)); }
    void setEnabled(bool on) { QWidget::setEnabled(on); txt->setEnabled(on); }
    void Mark(int kind);
    void MarkWithMSG(const std::string& msg, const std::string& header = "נתון שגוי", int style = kWarnStyle);
    bool check();
    QSize sizeHint() const override { return txt->sizeHint(); }
    QSize minimumSizeHint() const override { return txt->minimumSizeHint(); }

    QLineEdit* txt;

signals:
    // The field was left for another field and its text passed the check.
    void left();
    // Its text passed the check before an action of its window, while the
    // field has the keyboard: the action reads the page as it stands now.
    void checkedBeforeAction();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int inputType_ = Text;
    int layout_ = 0;
    int alignment_ = AlignRight;
    bool inCheck_ = false;
};

}  // namespace betterment
