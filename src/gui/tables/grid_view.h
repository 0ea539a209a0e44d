#pragma once
// The grid of every table editor: a table view over a Table_Model with the row numbers as
// a fixed first column (the vertical header, titled in the corner), centred check boxes,
// Enter moving through the cells, a title double click fitting its column, and the row
// chores at the current row. A click on the selected cell edits it at once, so keys typed
// right after the click land in that cell; Delete and Backspace clear the selected cells.
#include <QStyledItemDelegate>
#include <QTableView>

#include "core/app/app_state.h"
#include "core/editors/table_schema.h"
#include "core/tables/cell_matrix.h"

class QLabel;

namespace zvz {

class Table_Model;

// With the option on, Enter moves to the next cell of the row, or to the first cell of the
// next row, wrapping from the last row to row 1, and is consumed (true). Any other key, or
// Enter with the option off, is left to the view.
bool Jump_Next_Field(QTableView& table, const App_State& state, int key);

// A double click on the title of a data column (model column) fits it to its widest text.
void Auto_Size_Column(QTableView& table, const App_State& state, int column);

// Paints check-box cells as a centred box and ticks them on a click or the space bar. (Enter
// in an open cell editor needs nothing here: the line edit leaves it to the view, whose
// move to the next cell commits the editor.)
class Grid_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where the box of a check-box cell is drawn.
    QRect Check_Rect(const QStyleOptionViewItem& option) const;
};

class Grid_View : public QTableView {
    Q_OBJECT
public:
    // The matrix belongs to the caller; number_width is the width of the row-number column.
    Grid_View(const Table_Schema& schema, Cell_Matrix& cells, const App_State& state, int number_width,
              QWidget* parent = nullptr);

    Table_Model* Model() const { return Model_; }

    // Title of the row-number column, then the titles and hints of the data columns. A column
    // narrower than its title widens to fit it.
    void Set_Headers(const QString& number_title, const QStringList& titles, const QStringList& hints);
    QString Number_Title() const;

    // The current cell as a data row and a data column, both from 1 (row 1, column 1 when
    // nothing is current yet).
    int Current_Row() const;
    int Current_Column() const;
    void Go_To(int row, int column);

    // The row chores at the current row. Paste shows Paste_Not_Copied / Paste_Wrong_Size when it
    // cannot paste and asks Paste_Ask_Overwrite before overwriting a used row.
    void Delete_Row();
    void Insert_Row();
    void Copy_Row();
    void Paste_Row(bool copied);

    // Empties every selected cell (the current one when none is selected).
    void Clear_Selected_Cells();

    // Typed keys never move the current cell to a row whose text they begin.
    void keyboardSearch(const QString& search) override;

    using QTableView::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;

private:
    const App_State& State_;
    Table_Model* Model_;
    QLabel* Number_Title_Label;
};

} // namespace zvz
