// The entry screens of the user's name (frmName) and of the cover-letter text
// (frmPnia), printed at the head of every printout of the family.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lib::ui {

// "ג.ט.ק. - שם משתמש": the name box always opens empty; OK stores the name
// without leading and trailing blanks, Cancel stores nothing.
class frmName : public QDialog {
    Q_OBJECT
public:
    explicit frmName(QWidget* parent = nullptr);

    QLineEdit* txtName() const { return txtName_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdExit() const { return cmdExit_; }

private:
    void save();

    QLineEdit* txtName_;
    QPushButton* cmdOK_;
    QPushButton* cmdExit_;
};

// "עדכון נוסח פניה": the cover letter in a multi-line box; Save stores it,
// Cancel stores nothing, the clear button empties the box (the file is touched
// only by Save).
class frmPnia : public QDialog {
    Q_OBJECT
public:
    explicit frmPnia(QWidget* parent = nullptr);

    // The box's text with its lines joined by carriage return and line feed.
    void setText(const std::string& text);
    std::string text() const;

    QPlainTextEdit* txtPnia() const { return txtPnia_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QPushButton* cmdDelPnia() const { return cmdDelPnia_; }

private:
    void save();

    QPlainTextEdit* txtPnia_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QPushButton* cmdDelPnia_;
};

}  // namespace lib::ui
