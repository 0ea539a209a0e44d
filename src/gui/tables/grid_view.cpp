/*
 * Provides the table grid: a QTableView over a Table_Model it creates, with a fixed-width
 * row-number header titled by a label laid over the corner button. A delegate draws check boxes
 * centred in their cells and toggles them. Key handling covers Enter, Delete and Backspace itself.
 * Two free functions apply the user's options: Jump_Next_Field moves on Enter, and
 * Auto_Size_Column fits a column on double-click only when the option is set. Public methods count
 * rows and columns from 1, while model indexes count from 0. Clearing and row pasting reach the
 * model through one Change call each.
 */
#include "gui/tables/grid_view.h"

#include "core/tables/sheet_ops.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/tables/row_ops.h"
#include "core/tables/sheet_ops.h"
#include "gui/common/dialog_service.h"
#include "gui/common/qt_text.h"
#include "gui/tables/table_model.h"

namespace zvz {

namespace {
// The row numbers, all as wide as the view makes them: measuring each number to learn that
// would cost more than the rest of the table's set-up.
class Row_Number_Header : public QHeaderView {
public:
    explicit Row_Number_Header(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
    {
        // As the view's own vertical header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    // Every row reports the header's current width and the default height, so the header never
    // measures its numbers.
    QSize sectionSizeFromContents(int) const override { return {width(), defaultSectionSize()}; }
};
} // namespace

bool Jump_Next_Field(QTableView& table, const App_State& state, int key)
{
    // Enter moves to the next cell only while the option is on. Any other key, or the option off,
    // returns false and the caller handles the key as usual.
    if (!state.Enable_Jump_Field_Tables || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    const QAbstractItemModel* model = table.model();
    const QModelIndex current = table.currentIndex();
    if (model && current.isValid()) {
        int row = current.row();
        int column = current.column() + 1;
        // Past the last column the move wraps to the next row's first cell, and from the last row
        // back to row 0. For example, with 3 columns and 5 rows, (4, 2) goes to (0, 0).
        if (column >= model->columnCount()) {
            column = 0;
            row = row + 1 < model->rowCount() ? row + 1 : 0;
        }
        table.setCurrentIndex(model->index(row, column));
    }
    // Returns true even without a model or a valid current cell, so Enter is always consumed while
    // the option is on.
    return true;
}

void Auto_Size_Column(QTableView& table, const App_State& state, int column)
{
    if (state.Double_Click_Auto_Size)
        table.resizeColumnToContents(column);
}

QRect Grid_Delegate::Check_Rect(const QStyleOptionViewItem& option) const
{
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QSize box(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                    style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    // The indicator's size comes from the style and is centred in the cell rect. paint and
    // editorEvent both use this, so the drawn box and the clickable box match.
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, box, option.rect);
}

void Grid_Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Cells that are not checkable are painted the normal way.
    if (!(index.flags() & Qt::ItemIsUserCheckable)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    // The cell's background and selection, then the box alone in the middle.
    QStyleOptionViewItem background = cell;
    // The check indicator and the text are removed so the first pass draws only the background and
    // the selection.
    background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    background.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, cell.widget);
    QStyleOptionViewItem box = cell;
    box.rect = Check_Rect(cell);
    box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    // Any state other than Checked, including partially checked, is drawn as unticked.
    box.state |= cell.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, cell.widget);
}

bool Grid_Delegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    const Qt::ItemFlags flags = index.flags();
    // Cells that are disabled or not checkable get the base behaviour, which includes editing.
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A left click outside the box returns false, so the event goes on to normal selection.
        if (mouse->button() != Qt::LeftButton || !Check_Rect(option).contains(mouse->position().toPoint()))
            return false;
        // The second click of a double click ticks again on its own release.
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Space and Select toggle. Other keys are left to the view.
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    // Checked becomes Unchecked and any other state becomes Checked. The model's setData result
    // reports whether the event was handled.
    const bool ticked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// The model is parented to this view and changes the given cells directly through it.
Grid_View::Grid_View(const Table_Schema& schema, Cell_Matrix& cells, const App_State& state, int number_width,
                     QWidget* parent)
    : QTableView(parent), State_(state), Model_(new Table_Model(schema, cells, this))
{
    // The corner button carries no text of its own: a label over it titles the row numbers.
    Number_Title_Label = new QLabel(this);
    Number_Title_Label->setObjectName("Number_Title");
    Number_Title_Label->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the label, so clicks still reach the corner button underneath.
    Number_Title_Label->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The custom header must be set before setModel so that it receives the model along with the
    // view.
    setVerticalHeader(new Row_Number_Header(this));
    setModel(Model_);
    setItemDelegate(new Grid_Delegate(this));
    // Cells, whole rows (a click on the row number) and ranges with Shift and Ctrl.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);

    QHeaderView* numbers = verticalHeader();
    numbers->setFixedWidth(number_width);
    numbers->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 8. For example, a 16-pixel font gives 24-pixel rows.
    numbers->setDefaultSectionSize(fontMetrics().height() + 8);
    numbers->setDefaultAlignment(Qt::AlignCenter);

    QHeaderView* titles = horizontalHeader();
    titles->setHighlightSections(false);
    for (int c = 0; c < schema.Column_Count(); ++c)
        titles->resizeSection(c, schema.Columns[static_cast<std::size_t>(c)].Width);
    // The view fits a column on a double click at its title's border by itself; that
    // gesture follows the option too.
    disconnect(titles, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    for (auto clicked : {&QHeaderView::sectionDoubleClicked, &QHeaderView::sectionHandleDoubleClicked})
        connect(titles, clicked, this, [this](int column) { Auto_Size_Column(*this, State_, column); });
}

void Grid_View::Set_Headers(const QString& number_title, const QStringList& titles, const QStringList& hints)
{
    Number_Title_Label->setText(number_title);
    Model_->Set_Headers(titles, hints);
    // A column is never narrower than its title, whatever width it was given.
    QHeaderView* header = horizontalHeader();
    // Margins are counted on both sides of the title. For example, a 60-pixel title with 4-pixel
    // margins needs 68 pixels, so a 50-pixel column grows to 68 while a 100-pixel column keeps its
    // width.
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Only columns that have both a title and a header section are checked. Extra titles or
    // columns are skipped.
    for (int c = 0; c < titles.size() && c < header->count(); ++c)
        header->resizeSection(
            c, std::max(header->sectionSize(c), header->fontMetrics().horizontalAdvance(titles[c]) + margins));
}

QString Grid_View::Number_Title() const
{
    return Number_Title_Label->text();
}

void Grid_View::updateGeometries()
{
    // The base call runs first so the headers already have their new positions when the label is
    // placed on the corner between them.
    QTableView::updateGeometries();
    const QHeaderView* numbers = verticalHeader();
    const QHeaderView* titles = horizontalHeader();
    Number_Title_Label->setGeometry(numbers->geometry().left(), titles->geometry().top(), numbers->width(),
                                    titles->height());
}

int Grid_View::Current_Row() const
{
    const QModelIndex current = currentIndex();
    // With no current cell this gives 1, so callers always get a usable row.
    return current.isValid() ? current.row() + 1 : 1;
}

int Grid_View::Current_Column() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + 1 : 1;
}

void Grid_View::Go_To(int row, int column)
{
    // The arguments count from 1. For example, Go_To(1, 1) selects model index (0, 0).
    setCurrentIndex(Model_->index(row - 1, column - 1));
}

bool Grid_View::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The view would wait for a possible double click before editing a clicked selected
    // cell; keys typed meanwhile would edit nothing or another row.
    if (trigger == SelectedClicked)
        trigger = AllEditTriggers;
    return QTableView::edit(index, trigger, event);
}

// Does nothing, so typed characters never move the current cell to a matching item. Typing starts
// editing instead.
void Grid_View::keyboardSearch(const QString&) {}

void Grid_View::keyPressEvent(QKeyEvent* event)
{
    // Enter is checked first. With the option on, it never reaches the base handler.
    if (Jump_Next_Field(*this, State_, event->key())) {
        event->accept();
        return;
    }
    const bool clear_key = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    // These keys clear cells only outside an open editor and without modifiers. Inside an editor
    // they edit the text.
    if (clear_key && event->modifiers() == Qt::NoModifier && state() != EditingState) {
        Clear_Selected_Cells();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void Grid_View::Clear_Selected_Cells()
{
    QModelIndexList indexes = selectedIndexes();
    // When nothing is selected, the current cell is cleared if it is valid.
    if (indexes.isEmpty() && currentIndex().isValid())
        indexes << currentIndex();
    Cell_List cells;
    for (const QModelIndex& index : indexes)
        cells.emplace_back(index.row() + 1, index.column() + 1);
    // One key press is one undoable step, however many cells it clears.
    Model_->Change([&cells](Cell_Matrix& grid) { Clear_Cells(grid, cells); });
}

void Grid_View::Delete_Row()
{
    // Works on the row holding the current cell, counted from 1.
    Model_->Delete_Row(Current_Row());
}

void Grid_View::Insert_Row()
{
    Model_->Insert_Row(Current_Row());
}

void Grid_View::Copy_Row()
{
    // Hands the current row to the core. The grid itself is not changed.
    zvz::Copy_Row(Model_->Cells(), Current_Row());
}

void Grid_View::Paste_Row(bool copied)
{
    const int row = Current_Row();
    // On a copy, so that the paste reaches the grid as one undoable change.
    Cell_Matrix cells = Model_->Cells();
    Paste_Outcome outcome = zvz::Paste_Row(cells, row, copied);
    // The first try is made without overwriting. If the core asks for permission, the user is
    // asked and, on yes, the paste runs again with overwriting allowed.
    if (outcome == Paste_Outcome::Ask_Overwrite) {
        if (!Dialogs().Ask(this, S(Paste_String_Index(outcome))))
            return;
        outcome = zvz::Paste_Row(cells, row, copied, true);
    }
    // Any outcome other than Pasted, including a refusal on the second try, is shown as an error
    // and the model stays unchanged.
    if (outcome != Paste_Outcome::Pasted) {
        Dialogs().Error(this, S(Paste_String_Index(outcome)));
        return;
    }
    Model_->Change([&cells](Cell_Matrix& grid) { grid = cells; });
}

} // namespace zvz
