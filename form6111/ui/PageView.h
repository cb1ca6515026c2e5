// One form page on the screen: its picture drawn from the page's table, with
// borderless boxes and labels laid over it. Any page is this one class reading
// its table; the boxes show the report's state and hand the user's typing to it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "form6111/core/PageImage.h"
#include "form6111/core/Report.h"
#include "platform/ui/form.h"

class QKeyEvent;

namespace form6111 {

class PageView : public plat::ui::FormBase {
    Q_OBJECT
public:
    PageView(Report& report, int page, QWidget* parent = nullptr);

    int number() const { return page_; }
    // Places every control from its layout place times the scale of the size.
    void PositionControls(double scale);
    double scale() const { return scale_; }
    // A control's font size at the display size in use, before any fitting.
    double designPoints(const QWidget* w) const;
    // How a text of the page's picture is drawn: its place in pixels, its font
    // (its own size, half a point smaller at a time where it does not fit its
    // place) and the flags of its alignment and reading direction.
    static QRect textPlace(const DrawItem& it);
    static QFont textFont(const DrawItem& it);
    static int textFlags(const DrawItem& it);
    // Shows the report's state in every box and label.
    void refresh();
    void refreshLabels();

    QLineEdit* amountBox(const BoxRef& b) const;
    QLineEdit* amountBox(const std::string& code) const;
    QLineEdit* headerBox(const std::string& name) const;
    QLabel* labelOf(const std::string& name) const;
    QLabel* mark(const std::string& group, int i) const;
    // A refused box: in the error colours while the message is up, no other
    // box drawn entered; then the keyboard back in it, entered.
    void markError(QLineEdit* box, const std::string& message);

    // The page's signals to the window.
    std::function<void(int keyCode, int shift)> onKey;
    std::function<void(double topTwips)> onTopChanged;  // a box took the focus: its top in the page, twips
    std::function<void()> onLastField;
    // A key typed into a box: its top and height in the page, twips, to be
    // brought into the window's view.
    std::function<void(double topTwips, double heightTwips)> onShowBox;
    std::function<void()> onChanged;  // the report changed (labels to refresh elsewhere)

    static void MarkFocused(QLineEdit* box);
    static void MarkNormal(QLineEdit* box);
    static void MarkError(QLineEdit* box);
    // The focus colours alone, the caret and the text left as they are.
    static void drawEntered(QLineEdit* box);
    // What a text box says where it takes no more of what was typed.
    static std::string fullBoxMessage(const std::string& title);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void boxEntered(QLineEdit* b, Qt::FocusReason) override { enterBox(b); }
    void boxLeft(QLineEdit* b) override { focusLeft(b); }

private:
    // The edit of a text box as far as it prints whole in the box's place on
    // the form: what was typed or pasted beyond that is left out, and the box
    // says so beside itself. Returns the box's text.
    QString printableEdit(QLineEdit* b, const HeaderBox& h, const QString& before, const QString& after);

    struct Placed {
        QWidget* widget;
        Rect design;
        double points;
        QString family;
        bool bold;
    };
    void place(QWidget* w, const Rect& r, double points, const QString& family, bool bold);
    QLineEdit* newBox(const std::string& name, const Rect& r, double points, const QString& family, bool bold);
    bool leaveAmount(const BoxRef& b);
    void enterBox(QLineEdit* b);
    void focusLeft(QLineEdit* b);
    void showsFigure(QLineEdit* b);
    void showText(QLineEdit* b, const QString& t);
    void edited(const BoxRef& b, const QString& text);
    bool leaveHeader(const std::string& name);
    static bool typedIn(const QKeyEvent* k);
    void bringIntoView(QLineEdit* b);

    Report& report_;
    int page_;
    double scale_ = 1;
    std::vector<Placed> placed_;
    std::map<QLineEdit*, BoxRef> amounts_;
    std::map<QLineEdit*, std::string> headers_;
    std::map<std::string, QLineEdit*> byCode_;
    std::map<std::string, QLabel*> labels_;
    std::map<std::string, std::vector<QLabel*>> marks_;
    std::vector<QLabel*> digits_;
    std::vector<QLineEdit*> figures_;
    QWidget* frames_ = nullptr;  // the boxes' frames, drawn over them
    QLabel* shem_ = nullptr;
    QLabel* mesayea_ = nullptr;
    bool refreshing_ = false;
    Qt::FocusReason leftHow_ = Qt::OtherFocusReason;  // how the keyboard last left a box of the page
};

}  // namespace form6111
