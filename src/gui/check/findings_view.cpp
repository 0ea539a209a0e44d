/*
 * Fills a four-column list from a copy of the check's findings, one top-level item per finding and
 * in the same order, so an activated item's index is also its finding's index in Findings_.
 * Activation hands that finding to On_Open. Place_Text names the table column by the row's schema
 * tab, or by the file alone.
 */
#include "gui/check/findings_view.h"

#include <QHeaderView>
#include <QStyle>
#include <QTextDocument>

#include "gui/common/qt_text.h"

namespace zvz {

namespace {
enum Column { Icon_Column, Table_Column, Row_Column, Message_Column };
// Indexed 0 for an error and 1 for anything else, so every level other than Error shows as a
// warning.
constexpr Text_Id Severity_Text[] = {Text_Id::Check_Error, Text_Id::Check_Warning};
} // namespace

QString Place_Text(const Row_Ref& where)
{
    if (!where.Schema || where.Table().empty())
        return Q(where.File());
    // Tab is cast straight to an index into the schema's tables, so it must name an existing table
    // whenever Schema is set and a table name is present.
    return S(where.Schema->Tables[static_cast<std::size_t>(where.Tab)].Tab_Index);
}

Findings_View::Findings_View(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName("Findings");
    setColumnCount(4);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    header()->setStretchLastSection(true);
    setColumnWidth(Icon_Column, 30);
    setColumnWidth(Table_Column, 170);
    setColumnWidth(Row_Column, 50);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int i = indexOfTopLevelItem(item);
        if (On_Open && i >= 0 && i < static_cast<int>(Findings_.size()))
            On_Open(Findings_[static_cast<std::size_t>(i)]);
    });
    Set_Lang();
}

void Findings_View::Set_Lang()
{
    setHeaderLabels(
        {QString(), S(Text_Id::Check_Table_Column), S(Text_Id::Check_Row_Column), S(Text_Id::Check_Message_Column)});
}

void Findings_View::Set_Findings(const std::vector<Finding>& findings)
{
    // Copied before the items are built, so the vector and the list stay in step for the index
    // lookup on activation.
    Findings_ = findings;
    clear();
    QList<QTreeWidgetItem*> items;
    for (const Finding& f : Findings_) {
        auto* item = new QTreeWidgetItem;
        const bool error = f.Level == Severity::Error;
        item->setIcon(Icon_Column,
                      style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning));
        item->setToolTip(Icon_Column, S(Severity_Text[error ? 0 : 1]));
        item->setText(Table_Column, Place_Text(f.Where));
        item->setText(Row_Column, QString::number(f.Where.Row));
        // Item texts are never rendered; the tool tip is, so it gets the text as plain paragraphs.
        item->setText(Message_Column, Q(f.Message));
        item->setToolTip(Message_Column, Qt::convertFromPlainText(Q(f.Message)));
        items.append(item);
    }
    addTopLevelItems(items);
}

} // namespace zvz
