#pragma once
// Steps 3 to 5: the SDO server, SDO client and PDO tables. One window drives all three
// from the file's schema: the title strip, two tabs with one grid each, and the strip of
// OK, Cancel and the row chores. Every showing reloads the file and the DeviceNet sizes.
// The window opens at its written size, which is also its least; enlarged, the grids grow.
// Closing it by Cancel, Escape or the close box asks first when the tables were changed.
#include <QDialog>
#include <QStringList>
#include <array>

#include "core/app/app_state.h"
#include "core/editors/par_gen.h"
#include "core/editors/table_file.h"
#include "core/editors/table_schema.h"
#include "core/objdict/object_pick.h"

class QPushButton;
class QTabWidget;
class QUndoStack;

namespace zvz {

class Grid_Sheet;
class Grid_View;
class Object_Browser;
class Title_Panel;

class Table_Editor : public QDialog {
    Q_OBJECT
public:
    Table_Editor(const Table_File_Schema& schema, App_State& state, const char* name, QWidget* parent = nullptr);

    void Set_Lang();
    // Checks the first tab's table, then the second's; shows the first failing cell and its message.
    bool Controllo_dati();
    void Btn_OKClick();
    void Btn_Delete_RowClick();
    void Btn_Insert_RowClick();
    void Btn_Copy_RowClick();
    void Btn_Paste_RowClick();

    // Opens the object browser for the active tab's current row (tables that pick only).
    void Btn_PickClick();
    // Sets several cells of one row of a tab at once, each named by its attribute.
    void Set_Row_Cells(int tab, int row, const std::vector<Pick_Cell>& cells);

    // Reloads the DeviceNet sizes and both tables from the project files.
    void Load_Files();

    // Selects a cell (data row and column from 1) on a tab; before the window is shown, once
    // the showing has loaded the files.
    void Show_Cell(int tab, int row, int column);

    // Whether any cell differs from what the last load put there.
    bool Has_Changes() const;

    // Cancel, Escape and the close box: asks first when the tables were changed.
    void reject() override;

    const Table_File_Schema& Schema;
    std::string File_Name() const;

    // The cells of the first and the second tab.
    Table_Pair Tables;
    DeviceNet_Sizes Sizes;
    // Bounds of the address columns of the first and the second tab.
    int NByte_IN = Default_DeviceNet_Size;
    int NByte_OUT = Default_DeviceNet_Size;
    // Whether a row was copied in this showing, per tab (only the first is used when the
    // schema shares one flag between the tabs).
    std::array<bool, 2> Copied{};
    // Column hints of the first and the second tab, for columns 1 on.
    std::array<QStringList, 2> Hints;

    Title_Panel* Panel;
    QTabWidget* PC_Tables;
    Grid_View* sga;
    Grid_View* sgb;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_Delete_Row;
    QPushButton* Btn_Insert_Row;
    QPushButton* Btn_Copy_Row;
    QPushButton* Btn_Paste_Row;
    // Only where the schema's tables pick from a device's EDS.
    QPushButton* Btn_Pick = nullptr;
    Object_Browser* Browser = nullptr;

    // Every change in either grid, for undo and redo; emptied whenever the window shows or hides.
    QUndoStack* Undo_Stack;
    // The spreadsheet actions of the first and the second tab's grid.
    std::array<Grid_Sheet*, 2> Sheets{};

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int Active_Tab() const;
    Grid_View* Active_Grid() const;
    bool& Copy_Flag(int tab);
    // Asks before saving would leave out rows below a table's first blank key row.
    bool Confirm_Rows_Left_Out();

    void Select_Pending_Cell();

    App_State& State;
    std::array<Grid_View*, 2> Grids;
    // The cells as the last load left them.
    Table_Pair Loaded;
    std::array<int, 3> Pending_Cell{-1, 0, 0}; // tab, row, column; tab -1: none
};

// Step 3: one copy flag for both tabs, which share their columns.
class TFSet_SDO_Server_Access : public Table_Editor {
public:
    explicit TFSet_SDO_Server_Access(App_State& state, QWidget* parent = nullptr);
};

// Step 4: a copy on one tab clears the other tab's flag.
class TFSet_SDO_Client_Access : public Table_Editor {
public:
    explicit TFSet_SDO_Client_Access(App_State& state, QWidget* parent = nullptr);
};

// Step 5: as step 4, over the receive and transmit PDOs.
class TFSet_PDO_Access : public Table_Editor {
public:
    explicit TFSet_PDO_Access(App_State& state, QWidget* parent = nullptr);
};

} // namespace zvz
