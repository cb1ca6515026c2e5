// The deductions grid of page 2 on screen: ten rows of description, date,
// amount and purchase with the deduction's number beside each, the scroll bar
// and the add and remove buttons, over the grid's rules (ctlNikuimModel).
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "betterment/deal/pages/NikuimGrid.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace betterment {

class ShevForm;
class zrvMask;

class ctlNikuim : public QWidget {
    Q_OBJECT
public:
    // The rows' controls join the form under their names ("sS3_N_TEXT(3)").
    ctlNikuim(std::shared_ptr<ctlNikuimModel> model, ShevForm& form, QWidget* parent = nullptr);
    ~ctlNikuim() override;

    ctlNikuimModel& model() { return *keep_; }

    struct RowWidgets {
        QLabel* lblNikuyNum = nullptr;
        QComboBox* sS3_N_TEXT = nullptr;
        zrvMask* sS3_N_DATE = nullptr;
        zrvMask* sS3_N_SUM = nullptr;
        QComboBox* sS3_N_RECHISHA = nullptr;
    };
    const RowWidgets& row(int r) const { return rows_[static_cast<size_t>(r - 1)]; }
    QScrollBar* scrlNikuim = nullptr;
    QPushButton* cmdAddNikuy = nullptr;
    QPushButton* cmdRemoveNikuy = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The wheel anywhere over the grid (a row's number, date or amount, a
    // heading, a blank spot) scrolls the rows as over the scroll bar.
    void wheelEvent(QWheelEvent* e) override;

private:
    void pull();
    void push();
    // The keyboard into the description of row r (1 to 10), entered.
    void enterRow(int r);
    std::shared_ptr<ctlNikuimModel> keep_;
    ctlNikuimModel& model_;
    std::array<RowWidgets, ctlNikuimModel::kRows> rows_;
    bool pushing_ = false;
};

}  // namespace betterment
