#pragma once
// The object browser: opens a CANopen device's EDS or DCF file and shows its objects, or its
// PDOs, as a tree with a filter; choosing one gives the cells it fills in a table row.
#include <QDialog>
#include <vector>

#include "core/app/app_state.h"
#include "core/editors/table_schema.h"
#include "core/objdict/eds_reader.h"
#include "core/objdict/object_pick.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zvz {

class Object_Browser : public QDialog {
    Q_OBJECT
public:
    explicit Object_Browser(App_State& state, QWidget* parent = nullptr);

    void Set_Lang();
    // Shows what a table picks; opens the project's remembered file when it is not open yet.
    void Set_Pick(Object_Pick pick);
    // Reads the file and shows it; on a fault shows the message and keeps what was shown.
    bool Open_File(const QString& path);
    void Btn_OpenClick();
    // Accepts the current item, or shows why it cannot be chosen.
    void Btn_ChooseClick();

    // The current item's pick, or why it is refused (reason 0 with no cells: nothing chosen).
    Pick_Result Current_Pick() const;
    // What the last accepted choice fills in.
    const Pick_Result& Chosen() const { return Chosen_; }
    const Object_Dictionary& Dictionary() const { return Dict; }
    // The first item, at any depth, whose first column reads `text` ("0x1018", "0x1018 sub 2").
    QTreeWidgetItem* Find_Item(const QString& text) const;

    QLabel* L_File;
    QPushButton* Btn_Open;
    QLabel* L_Filter;
    QLineEdit* E_Filter;
    QTreeWidget* TV_Objects;
    QLabel* L_Reason;
    QPushButton* Btn_Choose;
    QPushButton* Btn_Cancel;

private:
    void Fill_Tree();
    void Fill_Objects();
    void Fill_PDOs();
    void Apply_Filter();
    void Show_Reason();
    void Show_File();

    App_State& State;
    Object_Pick Pick = Object_Pick::Read_Object;
    Object_Dictionary Dict;
    bool Loaded = false;
    std::vector<Device_PDO> PDOs;
    Pick_Result Chosen_;
};

} // namespace zvz
