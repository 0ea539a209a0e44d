#pragma once
// The findings of the whole-project check as a list: severity icon, table, row, message. A
// double click (or Enter) on a finding asks for its cell.
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "core/editors/project_check.h"

namespace zvz {

class Findings_View : public QTreeWidget {
    Q_OBJECT
public:
    explicit Findings_View(QWidget* parent = nullptr);

    void Set_Lang();
    void Set_Findings(const std::vector<Finding>& findings);
    const std::vector<Finding>& Findings() const { return Findings_; }

    // Called with the finding that was double clicked.
    std::function<void(const Finding&)> On_Open;

private:
    std::vector<Finding> Findings_;
};

// How a finding's place is named in a window: the tab's caption, or the file for a finding
// about a whole file.
QString Place_Text(const Row_Ref& where);

} // namespace zvz
