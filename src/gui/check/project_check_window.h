#pragma once
// The whole-project check: a findings list and the DeviceNet map on two tabs. The check runs
// anew at every showing and after an editor opened from here saved its file.
#include <QDialog>
#include <functional>

#include "core/app/app_state.h"
#include "core/editors/project_check.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace zvz {

class DeviceNet_Map_View;
class Findings_View;
class Title_Panel;

class TFProject_Check : public QDialog {
    Q_OBJECT
public:
    enum Tab { Findings_Tab, Map_Tab };

    // open_cell opens the editor of a row (Schema nullptr: the communication window) with a
    // data column selected, and tells whether the editor saved.
    using Open_Cell = std::function<bool(const Row_Ref& where, int column)>;

    TFProject_Check(App_State& state, Open_Cell open_cell, QWidget* parent = nullptr);

    void Set_Lang();
    // Runs the check over the project's files and shows its result.
    void Refresh();
    // The tab the next showing starts on.
    void Start_On(Tab tab);

    const Project_Check& Result() const { return Result_; }

    Title_Panel* Panel;
    QTabWidget* Tabs;
    Findings_View* List;
    QLabel* L_Summary;
    DeviceNet_Map_View* Map;
    QLabel* L_Map_Hint;
    QPushButton* Btn_Close;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Open(const Row_Ref& where, int column);
    void Write_Summary();

    App_State& State;
    Open_Cell Open_Cell_;
    Project_Check Result_;
};

} // namespace zvz
