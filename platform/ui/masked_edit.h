// The entry box of the input pages: an edit box with the page's input mask,
// display format, prompt character and length limit.
//
//  - Mask: '#' or '9' a digit, '?' a letter, 'A'/'a' a letter or digit,
//    '&'/'C' any character, '\' makes the next character literal, '>'/'<'
//    upper/lower case; every other character is a literal ("##/##/####").
//    An empty mask takes any text up to the length limit.
//  - PromptChar: shown in the unfilled places of the mask (a masked box that
//    is empty reads as its literals and prompts: "  /  /    ").
//  - Format: the display format ("#,##0", "0", "dd/mm/yyyy"). While the box has
//    the focus it shows the text as typed; when the focus leaves it shows the
//    text under the format. A text the format cannot read (letters in an
//    amount box) is shown as it is. Setting the text shows it as given.
//  - Text: while editing, the text as typed; otherwise the text as shown.
//  - A click never puts the caret past the typed part of a masked box: into an
//    empty date box ("  /  /    ") it goes to the day's first digit, wherever
//    the click lands, so that the digits fill the date from its start; past
//    the last digit of a half-typed date, to the next empty place. Within the
//    typed part it stays where it lands.
//  - A figure is never shown with a digit or its sign cut off: a text wider
//    than the box at the box's size is drawn smaller, by the least step that
//    fits (down to the family's smallest size), and at its size again once
//    it fits there. Only a text too wide even then scrolls in the box.
#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <string>
#include <string_view>

namespace plat::ui {

class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind {
        Plain,   // no mask, no format, no limit
        Amount,  // no mask, "#,##0", prompt "_", 12 characters
        Count,   // no mask, "0", prompt "_", 2 characters
        Rate,    // a percentage of a whole: as Count; its check takes 0 to 100 only
        Date,    // "##/##/####", "dd/mm/yyyy", blank prompt, 10 characters
    };

    explicit MaskedEdit(QWidget* parent = nullptr);
    MaskedEdit(Kind kind, QWidget* parent = nullptr);

    void setKind(Kind kind);
    // The kind the box was made as (Plain when set piece by piece).
    Kind kind() const { return kind_; }

    void setMask(const QString& mask);
    const QString& mask() const { return mask_; }
    void setFormat(const QString& fmt);
    const QString& format() const { return format_; }
    void setPromptChar(QChar c);
    QChar promptChar() const { return prompt_; }
    // 0 means no limit. A text set by the program is never cut.
    void setLimit(int n);
    int limit() const { return limit_; }

    // The box's Text.
    QString boxText() const;
    void setBoxText(const QString& text);
    std::string text8() const { return boxText().toStdString(); }
    void setText8(const std::string& text) { setBoxText(QString::fromStdString(text)); }
    // The text under the display format (what the box shows without the focus).
    QString formattedText() const;
    // The text as typed, whatever the focus.
    QString rawText() const;
    // The text without the mask's literals and prompts.
    QString clipText() const;
    // True between taking and losing the focus (a menu or another window taking
    // the keyboard for a while does not end the editing).
    bool editing() const { return editing_; }

    // The display format applied to a text, as the box does it.
    static QString applyFormat(const QString& text, const QString& fmt);

    // The years a date box takes: every form and table of the programs holds
    // its dates within 1900 to 2099, and the date 0 of the stored files is
    // 30/12/1899. A year beyond them is a date typed into the wrong places.
    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = 2099;
    // True when the text reads as a date (plat::parseDate) of a year the box takes.
    static bool isHeldDate(std::string_view text);

signals:
    // The user changed the text.
    void boxChanged();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The shown text at the largest size, from the box's own, at which it fits.
    void fitText();
    void applyMask();
    void applyLimit();
    void showText(const QString& t);
    // The caret of a masked box back to the end of its typed part when a
    // click put it further.
    void caretWithinTyped();

    QString mask_;
    Kind kind_ = Kind::Plain;
    QString format_;
    QChar prompt_{'_'};
    int limit_ = 0;
    QString raw_;  // unmasked boxes: the text as typed or set
    bool editing_ = false;
    bool fitting_ = false;
    double drawnAt_ = 0;  // the size the fitting drew the text at; 0: its own
};

}  // namespace plat::ui
