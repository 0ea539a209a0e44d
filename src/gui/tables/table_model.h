#pragma once
// The data cells of one table grid as a Qt model: model row i is data row i + 1 and model
// column j is grid column j + 1. The row numbers (grid column 0) are the vertical header,
// so they never move with the data; the column titles and their hints are the horizontal
// header. Check-box columns keep "Y", "N" or "" (never touched) as their cell text.
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

#include "core/editors/table_schema.h"
#include "core/tables/cell_matrix.h"
#include "core/tables/csv.h"

class QUndoStack;

namespace zvz {

class Table_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    // The matrix belongs to the caller and must outlive the model.
    Table_Model(const Table_Schema& schema, Cell_Matrix& cells, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const Table_Schema& Schema() const { return Schema_; }
    Cell_Matrix& Cells() { return *Cells_; }
    const Cell_Matrix& Cells() const { return *Cells_; }

    // Titles and hints of the data columns, in column order.
    void Set_Headers(const QStringList& titles, const QStringList& hints);

    // Call around any change made to the matrix behind the model's back (a reload).
    void Begin_Reload() { beginResetModel(); }
    void End_Reload() { endResetModel(); }

    // Tells the views that the data rows first..last (from 1) changed.
    void Rows_Changed(int first, int last);

    // The row operations of every table editor, over a data row (from 1).
    void Delete_Row(int row);
    void Insert_Row(int row);

    // Every change of a user's goes through here: `change` works on a copy of the cells, and
    // what differs afterwards becomes one undoable step on the stack (when one is set).
    // False when nothing changed.
    bool Change(const std::function<void(Cell_Matrix&)>& change);
    void Set_Undo_Stack(QUndoStack* stack) { Undo_Stack = stack; }
    QUndoStack* Undo() const { return Undo_Stack; }

    // Writes a block with its top-left cell at (top, left), both from 1; `reveal` asks the
    // views to show it (an undo or redo the user cannot otherwise see).
    void Apply_Block(int top, int left, const Text_Rows& block, bool reveal);

signals:
    // Data rows top..bottom and columns left..right changed by an undo or a redo.
    void Block_Revealed(int top, int left, int bottom, int right);

private:
    bool Is_Cell(const QModelIndex& index) const;
    bool Is_Check_Box(const QModelIndex& index) const;

    const Table_Schema& Schema_;
    Cell_Matrix* Cells_;
    QStringList Titles;
    QStringList Hints;
    QUndoStack* Undo_Stack = nullptr;
};

} // namespace zvz
