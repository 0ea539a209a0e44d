/*
 * Shows a Cell_Matrix as a Qt table model and turns each edit into a change of that matrix. Model
 * rows and columns are offset by one from the matrix's cells, which count from 1. Edits, ticks and
 * row operations all go through Change, which edits a copy, diffs it against the live cells, and
 * either pushes one Cells_Command or writes the differing block through Apply_Block. Rows_Changed
 * and the reload pair tell the views about changes made elsewhere.
 */
#include "gui/tables/table_model.h"

#include <QUndoStack>

#include "core/tables/row_ops.h"
#include "core/tables/sheet_ops.h"
#include "gui/common/qt_text.h"
#include "gui/tables/grid_commands.h"

namespace zvz {
namespace {
// setData writes only these two texts, while data() compares against Ticked alone.
constexpr const char* Ticked = "Y";
constexpr const char* Unticked = "N";
} // namespace

Table_Model::Table_Model(const Table_Schema& schema, Cell_Matrix& cells, QObject* parent)
    : QAbstractTableModel(parent), Schema_(schema), Cells_(&cells)
{
}

int Table_Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Cells_->Data_Rows();
}

int Table_Model::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Cells_->Data_Columns();
}

bool Table_Model::Is_Cell(const QModelIndex& index) const
{
    // Rejects indexes from another model, and stale indexes whose row or column no longer exists
    // after the matrix shrank, before any lookup into the matrix.
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < columnCount();
}

bool Table_Model::Is_Check_Box(const QModelIndex& index) const
{
    // Check boxes are a property of a whole column; model column 0 is matrix column 1, because
    // matrix column 0 holds the row numbers.
    return Cells_->Is_Check_Box(index.column() + 1);
}

QVariant Table_Model::data(const QModelIndex& index, int role) const
{
    if (!Is_Cell(index))
        return {};
    const std::string& text = Cells_->Cell(index.row() + 1, index.column() + 1);
    if (Is_Check_Box(index)) {
        switch (role) {
        case Qt::CheckStateRole:
            // A box never touched since the table was cleared holds "" and shows unticked.
            return text == Ticked ? Qt::Checked : Qt::Unchecked;
        case Qt::EditRole:
            return Q(text);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
        }
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Q(text);
    return {};
}

bool Table_Model::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!Is_Cell(index))
        return false;
    std::string text;
    if (role == Qt::CheckStateRole && Is_Check_Box(index))
        text = std::string(value.value<Qt::CheckState>() == Qt::Checked ? Ticked : Unticked);
    else if (role == Qt::EditRole)
        text = U(value.toString());
    else
        return false;
    // The lambda captures text and index by reference, which works because Change calls it at once
    // on its copy; true is returned even when the text was already there and no step was made.
    Change([&](Cell_Matrix& cells) { cells.Cell(index.row() + 1, index.column() + 1) = text; });
    return true;
}

Qt::ItemFlags Table_Model::flags(const QModelIndex& index) const
{
    if (!Is_Cell(index))
        return Qt::NoItemFlags;
    // Check-box cells are checkable but not editable, so no line editor opens on them;
    // Grid_Delegate ticks them instead.
    if (Is_Check_Box(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant Table_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < rowCount())
            return section + 1;
        return {};
    }
    if (section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole && section < Titles.size())
        return Titles[section];
    if (role == Qt::ToolTipRole && section < Hints.size())
        return Plain_Tip(Hints[section]);
    return {};
}

void Table_Model::Set_Headers(const QStringList& titles, const QStringList& hints)
{
    Titles = titles;
    Hints = hints;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void Table_Model::Rows_Changed(int first, int last)
{
    // Data rows count from 1, so Rows_Changed(3, 5) emits model rows 2..4; an inverted span, an
    // end that Has_Row rejects, or zero columns emits nothing.
    if (first > last || !Cells_->Has_Row(first) || !Cells_->Has_Row(last) || columnCount() == 0)
        return;
    emit dataChanged(index(first - 1, 0), index(last - 1, columnCount() - 1));
}

void Table_Model::Delete_Row(int row)
{
    Change([row](Cell_Matrix& cells) { zvz::Delete_Row(row, cells); });
}

void Table_Model::Insert_Row(int row)
{
    Change([row](Cell_Matrix& cells) { zvz::Insert_Row(row, cells); });
}

bool Table_Model::Change(const std::function<void(Cell_Matrix&)>& change)
{
    Cell_Matrix after = *Cells_;
    change(after);
    std::optional<Cell_Change> diff = Diff_Cells(*Cells_, after);
    // With no difference nothing is pushed, so retyping the same text leaves no empty undo step.
    if (!diff)
        return false;
    // QUndoStack::push calls the command's redo at once; without a stack, the differing block is
    // written straight away with reveal off.
    if (Undo_Stack)
        Undo_Stack->push(new Cells_Command(*this, std::move(*diff)));
    else
        Apply_Block(diff->Top, diff->Left, diff->After, false);
    return true;
}

void Table_Model::Apply_Block(int top, int left, const Text_Rows& block, bool reveal)
{
    if (block.empty() || block.front().empty())
        return;
    Write_Block(*Cells_, top, left, block);
    // For example, a block of two rows and three columns at (4, 1) covers rows 4..5 and columns
    // 1..3, reported to the views as model rows 3..4 and columns 0..2.
    const int bottom = top + static_cast<int>(block.size()) - 1;
    const int right = left + static_cast<int>(block.front().size()) - 1;
    emit dataChanged(index(top - 1, left - 1), index(bottom - 1, right - 1));
    if (reveal)
        emit Block_Revealed(top, left, bottom, right);
}

} // namespace zvz
