/*
 * Holds a query's rows in memory and shows them in a table view with record-navigation buttons.
 * RecordModel reads every row of its SELECT into rows_ and maps each grid column to a field
 * through colField_. When the model is on one table, it also keeps each row's rowid, and edits
 * flow through setData: the check, then conversion by the column's declared type, then the stored
 * value, then AfterEdit, then an UPDATE of the changed fields. RecordGrid shows the model, widens
 * columns to fit their heads and reports moves of the current cell through cellMoved.
 * RecordNavigator's buttons only call the grid's move methods.
 */
#include "platform/ui/record_grid.h"
#include "platform/sys/errors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/sys/messages.h"
#include "platform/ui/form.h"

namespace plat::ui {

namespace {

// The kinds of declared column type that convert parses edited text into.
enum class FieldType { Text, Integer, Number, Date };

// Matches upper-cased substrings in a fixed order, so the first hit wins: "TIMESTAMP" is a Date
// through "TIME", "BIGINT" is an Integer through "INT", and "DECIMAL(10,2)" is a Number through
// "DEC". Anything else is Text.
FieldType typeOf(std::string decl) {
    std::transform(decl.begin(), decl.end(), decl.begin(), [](unsigned char c) { return std::toupper(c); });
    if (decl.find("DATE") != std::string::npos || decl.find("TIME") != std::string::npos) return FieldType::Date;
    if (decl.find("INT") != std::string::npos || decl.find("BOOL") != std::string::npos) return FieldType::Integer;
    for (const char* t : {"REAL", "FLOA", "DOUB", "NUM", "DEC", "CURR", "MONEY", "SINGLE"})
        if (decl.find(t) != std::string::npos) return FieldType::Number;
    return FieldType::Text;
}

// A format counts as a date format when it is "Short Date" or holds "dd" or "yy". "#,##0.0" holds
// neither, so it is a number format.
bool isDateFormat(const std::string& f) {
    return f == "Short Date" || f.find("dd") != std::string::npos || f.find("yy") != std::string::npos;
}

// A date as the database keeps it: "yyyy-mm-dd" text, or already a date.
std::optional<plat::Date> storedDate(const plat::Variant& v) {
    if (v.type() == plat::Variant::Type::Date) return v.toDate();
    if (v.type() != plat::Variant::Type::String) return std::nullopt;
    const std::string s = v.toString();
    int y = 0, m = 0, d = 0;
    // The first ten characters are read as year-month-day, and any time after them is ignored.
    // Text that does not give a valid date this way is handed to parseDate.
    if (s.size() >= 10 && std::sscanf(s.c_str(), "%4d-%2d-%2d", &y, &m, &d) == 3 && plat::isValidDate(y, m, d))
        return plat::DateSerial(y, m, d);
    return plat::parseDate(s);
}

// Booleans and numbers convert directly and text is parsed. Any other type gives none, so shown
// falls back to the default text.
std::optional<double> storedNumber(const plat::Variant& v) {
    switch (v.type()) {
    case plat::Variant::Type::Boolean:
    case plat::Variant::Type::Integer:
    case plat::Variant::Type::Long:
    case plat::Variant::Type::Double: return v.toDouble();
    case plat::Variant::Type::String: return plat::parseNumber(v.toString());
    default: return std::nullopt;
    }
}

// Null and empty cells show as blank. A value that cannot be read as the format's kind falls
// through to the default text. If formatting throws, the cell shows the value's plain string
// instead of failing the paint.
QString shown(const plat::Variant& v, const std::string& fmt) {
    if (v.isNull() || v.isEmpty()) return {};
    try {
        if (!fmt.empty()) {
            if (isDateFormat(fmt)) {
                if (auto d = storedDate(v))
                    return QString::fromStdString(plat::format(*d, fmt == "Short Date" ? "dd/mm/yyyy" : fmt));
            } else if (auto n = storedNumber(v)) {
                return QString::fromStdString(plat::format(*n, fmt));
            }
        }
        if (v.type() == plat::Variant::Type::Date) return QString::fromStdString(plat::format(v.toDate()));
        return QString::fromStdString(v.toString());
    } catch (const std::exception&) {
        return QString::fromStdString(v.toString());
    }
}

// A numbered error is shown as "<number>: <description>", for example "3265: …". Any other
// exception is shown by its what() text.
void report(const std::exception& e) {
    if (auto* vb = dynamic_cast<const plat::NumberedError*>(&e))
        plat::sys::show(std::to_string(vb->number()) + ": " + plat::sys::describe(*vb), {}, plat::sys::Icon::Critical);
    else
        plat::sys::show(e.what(), {}, plat::sys::Icon::Critical);
}

}  // namespace

// ---- model -------------------------------------------------------------------------------

RecordModel::RecordModel(plat::db::Database& db, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), db_(&db), columns_(std::move(columns)), allFields_(columns_.empty()) {}

// Clearing table_ makes the model read-only, so load keeps the query's first field instead of
// taking it as a rowid.
void RecordModel::setQuery(std::string sql, plat::db::Params params) {
    sql_ = std::move(sql);
    params_ = std::move(params);
    table_.clear();
    refresh();
}

void RecordModel::setTable(std::string table, std::string orderBy) {
    table_ = std::move(table);
    // The rowid is put first because load, when editable, takes field 0 as the key and drops it
    // from fields_. orderBy is appended as it is, unquoted.
    sql_ = "SELECT rowid AS \"rowid\", * FROM " + plat::db::quoteIdent(table_);
    if (!orderBy.empty()) sql_ += " ORDER BY " + orderBy;
    params_.clear();
    refresh();
}

// endResetModel is called on both paths, so a failed load never leaves attached views inside a
// reset. The error still reaches the caller.
void RecordModel::refresh() {
    beginResetModel();
    try {
        load();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

// Every per-row vector is rebuilt together, so rows_, rowids_ and dirty_ stay the same length and
// each row vector lines up with fields_.
void RecordModel::load() {
    rows_.clear();
    rowids_.clear();
    dirty_.clear();
    fields_.clear();
    auto rs = db_->openRecordset(sql_, params_);
    const bool keyed = editable();
    const std::size_t first = keyed ? 1 : 0;
    for (std::size_t i = first; i < rs.fieldCount(); ++i) fields_.push_back(rs.fieldName(i));
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<plat::Variant> row;
        row.reserve(fields_.size());
        for (std::size_t i = first; i < rs.fieldCount(); ++i) row.push_back(rs.field(i));
        // The rowid passes through double before the cast to int64_t.
        if (keyed) rowids_.push_back(static_cast<int64_t>(rs.field(0).toDouble()));
        rows_.push_back(std::move(row));
        dirty_.emplace_back(fields_.size(), false);
    }
    // With no columns given, the column list is rebuilt from the fields on every load, with the
    // head taken from the field name.
    if (allFields_) {
        columns_.clear();
        for (const auto& f : fields_) columns_.push_back(GridColumn{f, QString::fromStdString(f), {}, false});
    }
    colField_.clear();
    // A column whose field the query lacks maps to -1. It shows blank and is never editable.
    for (const auto& c : columns_) colField_.push_back(fieldIndex(c.field));
}

// Names match without regard to case, and the first match wins.
int RecordModel::fieldIndex(std::string_view field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const auto& f = fields_[i];
        if (plat::sameNoCase(f, field)) return static_cast<int>(i);
    }
    return -1;
}

const plat::Variant& RecordModel::at(int row, int column) const {
    // A static Null lets out-of-range or unmapped cells return a reference that stays valid.
    static const plat::Variant none{plat::Null{}};
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= static_cast<int>(colField_.size()))
        return none;
    int f = colField_[static_cast<std::size_t>(column)];
    return f < 0 ? none : rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(f)];
}

plat::Variant RecordModel::value(int row, std::string_view field) const {
    int f = fieldIndex(field);
    if (f < 0 || row < 0 || row >= static_cast<int>(rows_.size()))
        throw plat::NumberedError(3265, "Item not found in this collection: " + std::string(field));
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(f)];
}

// The dirty flag makes writeRow include this field. The whole row is signalled as changed because
// any of its cells may be affected.
void RecordModel::setCell(int row, std::string_view field, const plat::Variant& v) {
    int f = fieldIndex(field);
    if (f < 0 || row < 0 || row >= static_cast<int>(rows_.size()))
        throw plat::NumberedError(3265, "Item not found in this collection: " + std::string(field));
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(f)] = v;
    dirty_[static_cast<std::size_t>(row)][static_cast<std::size_t>(f)] = true;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

QString RecordModel::cellText(int row, int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
    return shown(at(row, column), columns_[static_cast<std::size_t>(column)].format);
}

void RecordModel::setRowLock(RowLock f) {
    rowLock_ = std::move(f);
    // Every cell is signalled so views ask for flags again under the new lock.
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int RecordModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RecordModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RecordModel::data(const QModelIndex& idx, int role) const {
    if (!idx.isValid()) return {};
    if (role == Qt::DisplayRole) return cellText(idx.row(), idx.column());
    if (role == Qt::EditRole) {
        const auto& v = at(idx.row(), idx.column());
        if (v.isNull() || v.isEmpty()) return QString();
        // The editor gets a double in general number form rather than its display format, so
        // "#,##0.0" puts no grouping commas into the text being edited.
        if (v.type() == plat::Variant::Type::Double) return QString::fromStdString(plat::generalNumber(v.toDouble()));
        if (isDateFormat(columns_[static_cast<std::size_t>(idx.column())].format))
            if (auto d = storedDate(v)) return QString::fromStdString(plat::format(*d));
        return cellText(idx.row(), idx.column());
    }
    return {};
}

QVariant RecordModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal && section >= 0 && section < static_cast<int>(columns_.size()))
        return columns_[static_cast<std::size_t>(section)].head;
    return {};
}

void RecordModel::setHead(int column, const QString& head) {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return;
    columns_[static_cast<std::size_t>(column)].head = head;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

Qt::ItemFlags RecordModel::flags(const QModelIndex& idx) const {
    if (!idx.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only when the model is on a table, its row is not locked, its column is
    // not readOnly and the column maps to a field.
    const bool locked = rowLock_ && rowLock_(idx.row());
    if (editable() && !locked && !columns_[static_cast<std::size_t>(idx.column())].readOnly &&
        colField_[static_cast<std::size_t>(idx.column())] >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

plat::Variant RecordModel::convert(int field, const QString& text, bool& ok) const {
    ok = true;
    const std::string t = text.toStdString();
    FieldType type = FieldType::Text;
    // The type comes from the table's declared column for this field. When no declared column
    // matches, the value is treated as Text.
    for (const auto& c : db_->columns(table_))
        if (fieldIndex(c.name) == field) type = typeOf(c.type);
    // Blank text stays text in a Text column, but becomes Null in a numeric or date column.
    if (plat::trim(t).empty()) return type == FieldType::Text ? plat::Variant(t) : plat::Variant(plat::Null{});
    switch (type) {
    case FieldType::Integer:
    case FieldType::Number: {
        auto n = plat::parseNumber(t);
        if (!n) break;
        // Only whole numbers within int32 range are stored as int32 in an Integer column. "2.5" in
        // an INT column is stored as the double 2.5.
        if (type == FieldType::Integer && *n == plat::Int(*n) && *n >= INT32_MIN && *n <= INT32_MAX)
            return plat::Variant(static_cast<int32_t>(*n));
        return plat::Variant(*n);
    }
    case FieldType::Date:
        if (auto d = plat::parseDate(t)) return plat::Variant(*d);
        break;
    case FieldType::Text: return plat::Variant(t);
    }
    // Text that does not parse as its type sets ok false, and setData then refuses the edit
    // silently.
    ok = false;
    return {};
}

// Returns false without a message when the cell is not editable, EditCheck refuses or conversion
// fails. Any exception is reported in a message box and also yields false.
bool RecordModel::setData(const QModelIndex& idx, const QVariant& value, int role) {
    if (!idx.isValid() || role != Qt::EditRole || !(flags(idx) & Qt::ItemIsEditable)) return false;
    const int row = idx.row(), column = idx.column();
    const int field = colField_[static_cast<std::size_t>(column)];
    QString text = value.toString();
    try {
        if (editCheck_ && !editCheck_(row, column, text)) return false;
        bool ok = false;
        plat::Variant v = convert(field, text, ok);
        if (!ok) return false;
        // The snapshot lets a failure in AfterEdit or in the write put back the whole row,
        // including cells that AfterEdit set through setCell.
        std::vector<plat::Variant> before = rows_[static_cast<std::size_t>(row)];
        rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)] = v;
        dirty_[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)] = true;
        try {
            if (afterEdit_) afterEdit_(row, column);
            writeRow(row);
        } catch (...) {
            rows_[static_cast<std::size_t>(row)] = std::move(before);
            // Clearing every flag is sound because a successful writeRow leaves none set before an
            // edit starts.
            dirty_[static_cast<std::size_t>(row)].assign(fields_.size(), false);
            throw;
        }
    } catch (const std::exception& e) {
        report(e);
        // The row is redrawn so the view shows the restored values.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        return false;
    }
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

// Writes only the dirty fields, with their parameters in field order and the rowid last. With
// fields 1 and 3 dirty, the statement is UPDATE "t" SET "b" = ?, "d" = ? WHERE rowid = ?.
void RecordModel::writeRow(int row) {
    auto& dirty = dirty_[static_cast<std::size_t>(row)];
    std::string sql;
    plat::db::Params params;
    for (std::size_t f = 0; f < fields_.size(); ++f) {
        if (!dirty[f]) continue;
        sql += sql.empty() ? "UPDATE " + plat::db::quoteIdent(table_) + " SET " : ", ";
        sql += plat::db::quoteIdent(fields_[f]) + " = ?";
        params.push_back(rows_[static_cast<std::size_t>(row)][f]);
    }
    if (sql.empty()) return;
    sql += " WHERE rowid = ?";
    const double rowid = static_cast<double>(rowids_[static_cast<std::size_t>(row)]);
    params.emplace_back(rowid);
    db_->execute(sql, params);
    // The flags are cleared only after execute returns, so a failed write leaves them for setData
    // to reset.
    dirty.assign(fields_.size(), false);
}

// ---- grid ----------------------------------------------------------------------------------

RecordGrid::RecordGrid(QWidget* parent) : QTableView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts on typing, a double click or the platform edit key.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setHighlightSections(false);
}

void RecordGrid::setRecordModel(RecordModel* m) {
    model_ = m;
    setModel(m);
    fitHeads();
    // The previous model's head watch is dropped, so repeated calls keep a single connection.
    disconnect(headsWatch_);
    headsWatch_ = connect(m, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int, int) {
        if (o == Qt::Horizontal) fitHeads();
    });
    // setModel gives the view a new selection model, so this connection is made on that new one.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // inMove_ marks that handlers of cellMoved are running, and setCurrentCell defers
                // while it is set.
                inMove_ = true;
                emit cellMoved(now.row(), now.column(), before.row(), before.column());
                inMove_ = false;
            });
}

void RecordGrid::fitHeads() {
    QHeaderView* heads = horizontalHeader();
    // Columns are only ever widened to the head's size hint, never narrowed.
    for (int c = 0; c < heads->count(); ++c)
        if (const int whole = heads->sectionSizeHint(c); heads->sectionSize(c) < whole) heads->resizeSection(c, whole);
}

void RecordGrid::showEvent(QShowEvent* e) {
    // The heads as the window's font draws them.
    fitHeads();
    QTableView::showEvent(e);
}

int RecordGrid::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
int RecordGrid::currentColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void RecordGrid::setCurrentCell(int row, int column) {
    if (!model_) return;
    if (inMove_) {
        // Moving the current index from inside the currentChanged handler would re-enter it, so
        // the move runs from the event loop once the handler returns.
        QTimer::singleShot(0, this, [this, row, column] { setCurrentCell(row, column); });
        return;
    }
    // Targets are clamped to the model, so row 7 of 5 rows becomes 4 and row -1 becomes 0. With no
    // rows, index(0, 0) is invalid and nothing moves.
    row = std::clamp(row, 0, std::max(0, model_->rowCount() - 1));
    column = std::clamp(column, 0, std::max(0, model_->columnCount() - 1));
    QModelIndex idx = model_->index(row, column);
    if (!idx.isValid()) return;
    setCurrentIndex(idx);
    scrollTo(idx);
}

void RecordGrid::moveBy(int rows) {
    if (!model_ || model_->rowCount() == 0) return;
    // With no current cell, the move counts from row 0 and column 0.
    setCurrentCell(std::max(0, currentRow()) + rows, std::max(0, currentColumn()));
}

// ---- navigator -----------------------------------------------------------------------------

RecordNavigator::RecordNavigator(RecordGrid* grid, const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(new QLabel(caption, this)) {
    auto* lay = new QHBoxLayout(this);
    // Without margins or spacing, the buttons sit flush against the caption.
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto button = [&](const QString& text, std::function<void()> act) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setFocusPolicy(Qt::NoFocus);
        // As narrow as its arrow: the caption has the rest of the bar.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        connect(b, &QToolButton::clicked, this, std::move(act));
        buttons_.push_back(b);
        return b;
    };
    // In a right-to-left window the first record is at the right.
    lay->addWidget(button(QStringLiteral("|<"), [grid] { grid->moveFirst(); }));
    lay->addWidget(button(QStringLiteral("<"), [grid] { grid->moveBy(-1); }));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lay->addWidget(caption_, 1);
    lay->addWidget(button(QStringLiteral(">"), [grid] { grid->moveBy(1); }));
    lay->addWidget(button(QStringLiteral(">|"), [grid] { grid->moveLast(); }));
    fitBar();
}

void RecordNavigator::fitBar() {
    // Each button's width is its text's advance plus 8 pixels. The layout is then activated so the
    // caption has its final width before fitLabel measures it.
    for (QToolButton* b : buttons_) b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 8);
    if (layout()) layout()->activate();
    // A caption wider than the room left is drawn smaller, whole.
    fitLabel(caption_);
}

void RecordNavigator::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The caption's room changes with the bar's width, so the bar is fitted again.
    fitBar();
}

void RecordNavigator::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A new font changes the arrows' widths as well as the caption's, so the bar is fitted again.
    if (e->type() == QEvent::FontChange) fitBar();
}

}  // namespace plat::ui
