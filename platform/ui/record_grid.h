// A grid over the rows of a database query, bound to its data source: a list to read (any SELECT) or the rows
// of one table to edit in place, each accepted edit written to the table at once.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/db.h"

class QLabel;
class QToolButton;

namespace plat::ui {

struct GridColumn {
    std::string field;
    QString head;
    std::string format;     // display format ("#,##0.0", "dd/mm/yyyy", "Short Date"); empty: as stored
    bool readOnly = false;
};

class RecordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Decides on an edited cell before its value is taken: may change the text
    // (a blank made "0"), shows its own message and returns false to refuse it
    // (nothing is stored or written then).
    using EditCheck = std::function<bool(int row, int column, QString& text)>;
    // After a value is taken into the row and before the row is written: may set
    // other cells of the row with setCell.
    using AfterEdit = std::function<void(int row, int column)>;
    using RowLock = std::function<bool(int row)>;

    // The database must outlive the model. No columns: every field of the query.
    RecordModel(plat::db::Database& db, std::vector<GridColumn> columns, QObject* parent = nullptr);

    // A list to read: any SELECT with bound parameters.
    void setQuery(std::string sql, plat::db::Params params = {});
    // The rows of one table, editable: `orderBy` is our own SQL text ("month").
    void setTable(std::string table, std::string orderBy = {});
    // Reads the rows again.
    void refresh();

    bool editable() const { return !table_.empty(); }
    void setEditCheck(EditCheck f) { editCheck_ = std::move(f); }
    void setAfterEdit(AfterEdit f) { afterEdit_ = std::move(f); }
    void setRowLock(RowLock f);

    const std::vector<std::string>& fields() const { return fields_; }
    const std::vector<GridColumn>& columns() const { return columns_; }
    int fieldIndex(std::string_view field) const;  // -1 when the query has none
    plat::Variant value(int row, std::string_view field) const;
    // Sets a cell of the row being edited (from AfterEdit); written with the row.
    void setCell(int row, std::string_view field, const plat::Variant& v);
    // The text shown in a cell.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void setHead(int column, const QString& head);

private:
    void load();
    void writeRow(int row);
    plat::Variant convert(int field, const QString& text, bool& ok) const;
    const plat::Variant& at(int row, int column) const;

    plat::db::Database* db_;
    std::vector<GridColumn> columns_;
    bool allFields_;
    std::string sql_;
    plat::db::Params params_;
    std::string table_;
    std::vector<std::string> fields_;
    std::vector<int> colField_;  // grid column -> field index
    std::vector<std::vector<plat::Variant>> rows_;
    std::vector<int64_t> rowids_;
    std::vector<std::vector<bool>> dirty_;
    EditCheck editCheck_;
    AfterEdit afterEdit_;
    RowLock rowLock_;
};

class RecordGrid : public QTableView {
    Q_OBJECT
public:
    explicit RecordGrid(QWidget* parent = nullptr);
    void setRecordModel(RecordModel* m);
    RecordModel* recordModel() const { return model_; }

    int currentRow() const;     // -1 when none
    int currentColumn() const;  // -1 when none
    // Safe to call from a cellMoved handler (then done right after it).
    void setCurrentCell(int row, int column);
    void setCurrentColumn(int column) { setCurrentCell(std::max(0, currentRow()), column); }
    void moveFirst() { setCurrentCell(0, std::max(0, currentColumn())); }
    void moveLast() { setCurrentCell(rowCountOrZero() - 1, std::max(0, currentColumn())); }
    void moveBy(int rows);  // stops at the first and the last row

signals:
    void cellMoved(int row, int column, int previousRow, int previousColumn);

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Widens every column narrower than its head, so that each head reads whole.
    void fitHeads();
    int rowCountOrZero() const { return model_ ? model_->rowCount() : 0; }
    RecordModel* model_ = nullptr;
    QMetaObject::Connection headsWatch_;
    bool inMove_ = false;
};

// The record navigator of a data source: first, previous, next, last and a
// caption, shown whole between the buttons.
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    RecordNavigator(RecordGrid* grid, const QString& caption, QWidget* parent = nullptr);
    QLabel* captionLabel() const { return caption_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The buttons as narrow as their arrows, the caption whole in the rest.
    void fitBar();
    QLabel* caption_;
    std::vector<QToolButton*> buttons_;
};

}  // namespace plat::ui
