/*
 * A dialog that reads a device's object dictionary file and fills a two-level tree with it.
 * Depending on the pick, the tree holds either objects and their sub-entries, or the device's PDOs
 * and their mapped objects. Each item carries a key in its first column's data, either an entry
 * key or a position in PDOs, so Current_Pick can go back from the item to the dictionary entry or
 * PDO. Fill_Tree rebuilds the tree whenever the file or the pick mode changes. Apply_Filter and
 * the currentItemChanged signal then keep the current item and the reason label in step. Choose
 * accepts only a pick that is Ok and has cells, and keeps it as Chosen.
 */
#include "gui/editors/object_browser.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "core/objdict/remembered_file.h"
#include "gui/common/dialog_service.h"
#include "gui/common/qt_text.h"

namespace zvz {

namespace {

// The order must match the widths table below and the Browser_* column text ids, since Set_Lang
// takes each title as Browser_Index_Column + c.
enum Column { Index_Column, Name_Column, Type_Column, Size_Column, Access_Column, PDO_Column };

// Item data: which entry or PDO an item stands for.
constexpr int Entry_Role = Qt::UserRole;   // index << 8 | sub, or -1 for an ARRAY / RECORD head
constexpr int PDO_Role = Qt::UserRole + 1; // position in PDOs

// A zero or negative size gives an empty cell rather than "0".
QString Size_Text(int bytes)
{
    return bytes > 0 ? QString::number(bytes) : QString();
}

// An Ok pick gives an empty text, which clears the reason label; otherwise the result is the
// localised reason followed by its suffix as it stands.
QString Pick_Text(const Pick_Result& r)
{
    return r.Ok() ? QString() : S(r.Reason) + Q(r.Suffix);
}

} // namespace

Object_Browser::Object_Browser(App_State& state, QWidget* parent) : QDialog(parent), State(state)
{
    setObjectName("Object_Browser");
    L_File = new QLabel(this);
    L_File->setObjectName("L_File");
    L_File->setTextFormat(Qt::PlainText);
    // With an Ignored width, a long path is cut off instead of widening the dialog.
    L_File->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Btn_Open = new QPushButton(this);
    Btn_Open->setObjectName("Btn_Open");
    L_Filter = new QLabel(this);
    E_Filter = new QLineEdit(this);
    E_Filter->setObjectName("E_Filter");
    E_Filter->setClearButtonEnabled(true);
    L_Filter->setBuddy(E_Filter);
    TV_Objects = new QTreeWidget(this);
    TV_Objects->setObjectName("TV_Objects");
    TV_Objects->setColumnCount(Browser_Column_Count);
    TV_Objects->setUniformRowHeights(true);
    TV_Objects->setAlternatingRowColors(true);
    // Only the Name column stretches; every other column keeps its fixed width from the table
    // below.
    TV_Objects->header()->setStretchLastSection(false);
    TV_Objects->header()->setSectionResizeMode(Name_Column, QHeaderView::Stretch);
    // The Name entry (200) is skipped by the loop, since that column stretches.
    const int widths[Browser_Column_Count] = {135, 200, 110, 45, 55, 40};
    for (int c = 0; c < Browser_Column_Count; ++c)
        if (c != Name_Column)
            TV_Objects->setColumnWidth(c, widths[c]);
    L_Reason = new QLabel(this);
    L_Reason->setObjectName("L_Reason");
    L_Reason->setTextFormat(Qt::PlainText);
    L_Reason->setWordWrap(true);
    Btn_Choose = new QPushButton(this);
    Btn_Choose->setObjectName("Btn_Choose");
    Btn_Choose->setDefault(true);
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName("Btn_Cancel");

    auto* file_row = new QHBoxLayout;
    file_row->addWidget(L_File, 1);
    file_row->addWidget(Btn_Open);
    auto* filter_row = new QHBoxLayout;
    filter_row->addWidget(L_Filter);
    filter_row->addWidget(E_Filter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(L_Reason, 1);
    buttons->addWidget(Btn_Choose);
    buttons->addWidget(Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(file_row);
    layout->addLayout(filter_row);
    layout->addWidget(TV_Objects, 1);
    layout->addLayout(buttons);
    resize(720, 480);

    connect(Btn_Open, &QPushButton::clicked, this, &Object_Browser::Btn_OpenClick);
    connect(Btn_Choose, &QPushButton::clicked, this, &Object_Browser::Btn_ChooseClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(E_Filter, &QLineEdit::textChanged, this, &Object_Browser::Apply_Filter);
    connect(TV_Objects, &QTreeWidget::currentItemChanged, this, &Object_Browser::Show_Reason);
    // Enter or a double click on an object with sub-objects opens or closes it; on anything
    // else it chooses.
    connect(TV_Objects, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // PDO rows carry PDO_Role, so activating a PDO head chooses the whole PDO. Only a head of
        // an ARRAY or RECORD folds or unfolds.
        if (item->childCount() > 0 && item->data(Index_Column, PDO_Role).isNull())
            item->setExpanded(!item->isExpanded());
        else
            Btn_ChooseClick();
    });
    // Set_Lang also fills the file label and the reason label, so it runs last, once every widget
    // exists.
    Set_Lang();
}

void Object_Browser::Set_Lang()
{
    setWindowTitle(S(Text_Id::Browser_Caption));
    Btn_Open->setText(S(Text_Id::Browser_Open));
    L_Filter->setText(S(Text_Id::Browser_Filter_Label));
    Btn_Choose->setText(S(Text_Id::Browser_Choose));
    Btn_Cancel->setText(S(Text_Id::Browser_Cancel));
    QStringList titles;
    for (int c = 0; c < Browser_Column_Count; ++c)
        titles << S(Text_Id::Browser_Index_Column + c);
    TV_Objects->setHeaderLabels(titles);
    Show_File();
    Show_Reason();
    // This runs after every text is set, so the labels show plain text and the tool tips, such as
    // the file path, show their text as it is.
    Show_Texts_Plain(this);
}

void Object_Browser::Set_Pick(Object_Pick pick)
{
    Pick = pick;
    // The previous choice is dropped, so a new pick never returns a stale one.
    Chosen_ = {};
    const std::string remembered = Remembered_Device_File(State.Project_Dir);
    // The remembered file is read only if it exists and is not already the loaded file. Otherwise
    // the current tree is just refilled for the new pick; Open_File does its own refill.
    if (!remembered.empty() && (!Loaded || remembered != Dict.File) && File_Exists(remembered)) {
        Open_File(Q(remembered));
        return;
    }
    Fill_Tree();
}

bool Object_Browser::Open_File(const QString& path)
{
    // The file is read into a local dictionary, so a failed read leaves the loaded dictionary and
    // the tree as they were.
    Object_Dictionary dict;
    const Eds_Read_Result r = Read_Object_Dictionary_File(U(path), dict);
    if (!r.Ok) {
        Dialogs().Error(this, Q(r.Error));
        return false;
    }
    Dict = std::move(dict);
    Loaded = true;
    // The file is remembered only when there is a project folder. If remembering fails, the error
    // is shown but the file stays open.
    if (!State.Project_Dir.empty())
        if (const Io_Result saved = Remember_Device_File(State.Project_Dir, Dict.File); !saved.Ok)
            Dialogs().Error(this, Q(saved.Error));
    Show_File();
    Fill_Tree();
    return true;
}

void Object_Browser::Btn_OpenClick()
{
    // The file dialog starts at the open file, or else at the project folder.
    const QString start = Loaded ? Q(Dict.File) : Q(State.Project_Dir);
    const QString path = Dialogs().Open_File_Name(this, start, S(Text_Id::Browser_File_Filter));
    if (!path.isEmpty())
        Open_File(path);
}

void Object_Browser::Show_File()
{
    QString text = Loaded ? Q(Dict.File) : S(Text_Id::Browser_No_File);
    // When the dictionary carries a node ID, it follows the path after three spaces.
    if (Loaded && Dict.DCF_Node_ID)
        text += "   " + S(Text_Id::Browser_Node_ID_Label) + QString::number(*Dict.DCF_Node_ID);
    L_File->setText(text);
    L_File->setToolTip(Loaded ? Q(Dict.File) : QString());
}

void Object_Browser::Fill_Tree()
{
    TV_Objects->clear();
    if (Loaded) {
        if (Pick == Object_Pick::Device_TPDO || Pick == Object_Pick::Device_RPDO)
            Fill_PDOs();
        else
            Fill_Objects();
    }
    // The first top-level item becomes current so that Choose and the reason label have a target.
    // Apply_Filter moves it if the filter hides it.
    if (TV_Objects->topLevelItemCount() > 0)
        TV_Objects->setCurrentItem(TV_Objects->topLevelItem(0));
    Apply_Filter();
    Show_Reason();
}

void Object_Browser::Fill_Objects()
{
    QList<QTreeWidgetItem*> items;
    for (const Od_Object& o : Dict.Objects) {
        // An object other than an ARRAY or RECORD shows its own entry on its head row: the size,
        // access and key of its first entry. For a VAR, the type column shows the data type
        // instead of the object type.
        const bool own_entry = o.Object_Type != object_codes::Array && o.Object_Type != object_codes::Record;
        auto* head = new QTreeWidgetItem;
        head->setText(Index_Column, Q(Object_Address_Text(o.Index)));
        head->setText(Name_Column, Q(o.Name));
        head->setText(Type_Column, Q(Object_Type_Name(o.Object_Type)));
        // Every head starts at -1. fill overwrites this for any object with its own entry that has
        // entries, so only ARRAY and RECORD heads, and entry-less objects, stay at -1.
        head->setData(Index_Column, Entry_Role, -1);
        items << head;
        auto fill = [](QTreeWidgetItem* item, const Od_Entry& e) {
            item->setText(Size_Column, Size_Text(e.Bytes));
            item->setText(Access_Column, Q(e.Access));
            item->setText(PDO_Column, e.PDO_Mapping ? "Y" : "");
            // For example, index 0x1018 sub 2 gives 0x101802: 16 bits of index and 8 bits of sub
            // fit in an int.
            item->setData(Index_Column, Entry_Role, e.Index << 8 | e.Sub);
        };
        if (own_entry) {
            if (!o.Entries.empty()) {
                fill(head, o.Entries.front());
                if (o.Object_Type == object_codes::Var)
                    head->setText(Type_Column, Q(Data_Type_Name(o.Entries.front().Data_Type)));
            }
            // Only the first entry is shown for these objects, and the head gets no children.
            continue;
        }
        for (const Od_Entry& e : o.Entries) {
            auto* item = new QTreeWidgetItem(head);
            item->setText(Index_Column, Q(Object_Address_Text(e.Index, e.Sub)));
            item->setText(Name_Column, Q(e.Name));
            item->setText(Type_Column, Q(Data_Type_Name(e.Data_Type)));
            fill(item, e);
        }
    }
    TV_Objects->addTopLevelItems(items);
}

void Object_Browser::Fill_PDOs()
{
    // The PDOs are kept in a member so that PDO_Role positions can index them later in
    // Current_Pick.
    PDOs = Device_PDOs(Dict, Pick == Object_Pick::Device_TPDO);
    const Text_Id label =
        Pick == Object_Pick::Device_TPDO ? Text_Id::Browser_Device_TPDO : Text_Id::Browser_Device_RPDO;
    QList<QTreeWidgetItem*> items;
    for (std::size_t p = 0; p < PDOs.size(); ++p) {
        const Device_PDO& pdo = PDOs[p];
        auto* head = new QTreeWidgetItem;
        head->setText(Index_Column, Q(Object_Address_Text(pdo.Comm_Index)));
        head->setText(Name_Column, S(label) + QString::number(pdo.Number));
        // The COB-ID is shown as upper-case hex with a 0x prefix, e.g. 384 shows as "0x180"; it is
        // empty when absent.
        head->setText(Type_Column, pdo.COB_ID ? "0x" + QString::number(*pdo.COB_ID, 16).toUpper() : QString());
        head->setText(Size_Column, Size_Text(pdo.Bytes));
        // The head and every mapped row carry the same PDO position, so choosing any row of a PDO
        // picks that PDO.
        head->setData(Index_Column, PDO_Role, static_cast<int>(p));
        for (const Mapped_Object& m : pdo.Mapped) {
            auto* item = new QTreeWidgetItem(head);
            item->setText(Index_Column, Q(Object_Address_Text(m.Index, m.Sub)));
            // A mapped object not found in the dictionary gets an empty name and type.
            const Od_Entry* e = Dict.Find(m.Index, m.Sub);
            item->setText(Name_Column, e ? Q(e->Name) : QString());
            item->setText(Type_Column, e ? Q(Data_Type_Name(e->Data_Type)) : QString());
            // Only whole bytes are shown: 16 bits shows "2", while a 1-bit mapping gives 0 and so
            // an empty cell.
            item->setText(Size_Column, Size_Text(m.Bits % 8 == 0 ? m.Bits / 8 : 0));
            item->setData(Index_Column, PDO_Role, static_cast<int>(p));
        }
        items << head;
    }
    TV_Objects->addTopLevelItems(items);
    TV_Objects->expandAll();
}

void Object_Browser::Apply_Filter()
{
    // The filter matches when the trimmed text appears in the index or name column, ignoring case;
    // an empty filter matches everything.
    const QString filter = E_Filter->text().trimmed();
    auto matches = [&](const QTreeWidgetItem* item) {
        return filter.isEmpty() || item->text(Index_Column).contains(filter, Qt::CaseInsensitive) ||
               item->text(Name_Column).contains(filter, Qt::CaseInsensitive);
    };
    for (int i = 0; i < TV_Objects->topLevelItemCount(); ++i) {
        QTreeWidgetItem* head = TV_Objects->topLevelItem(i);
        // A matching head shows all its children. Otherwise only the matching children show, and
        // the head stays visible when any of them does. For example, "1018" matches head 0x1018,
        // so all its sub-rows show.
        const bool head_matches = matches(head);
        bool any_child = false;
        for (int c = 0; c < head->childCount(); ++c) {
            const bool shown = head_matches || matches(head->child(c));
            head->child(c)->setHidden(!shown);
            any_child = any_child || shown;
        }
        head->setHidden(!head_matches && !any_child);
        // A match below shows where it is.
        if (!filter.isEmpty() && any_child && !head_matches)
            head->setExpanded(true);
    }
    // Keep the current item among the shown ones, so that Choose takes what the user sees.
    QTreeWidgetItem* current = TV_Objects->currentItem();
    // An item counts as shown only when both it and its parent are visible; the tree has only two
    // levels.
    auto shown = [](const QTreeWidgetItem* item) {
        return !item->isHidden() && (!item->parent() || !item->parent()->isHidden());
    };
    // The first item that is both shown and itself matching is taken, so a head shown only for its
    // children gives way to its matching child. If nothing qualifies, the current item becomes
    // null. Either change fires currentItemChanged, which refreshes the reason label.
    if (!current || !shown(current)) {
        QTreeWidgetItem* first = nullptr;
        for (QTreeWidgetItemIterator it(TV_Objects); *it && !first; ++it)
            if (shown(*it) && matches(*it))
                first = *it;
        TV_Objects->setCurrentItem(first);
    }
}

Pick_Result Object_Browser::Current_Pick() const
{
    const QTreeWidgetItem* item = TV_Objects->currentItem();
    // No current item, or a hidden one, gives the default result: no reason and no cells, meaning
    // nothing chosen.
    if (!item || item->isHidden())
        return {};
    const QVariant pdo = item->data(Index_Column, PDO_Role);
    // A PDO row returns the pick that Device_PDOs prepared for its PDO.
    if (pdo.isValid())
        return PDOs[static_cast<std::size_t>(pdo.toInt())].Pick;
    const int key = item->data(Index_Column, Entry_Role).toInt();
    // An ARRAY or RECORD head cannot be chosen itself; the user is asked to choose one of its
    // sub-objects.
    if (key < 0)
        return {Text_Id::Pick_Choose_Sub_Object, {}, {}};
    // The key is split back into index and sub: 0x101802 gives 0x1018 and 2.
    const Od_Entry* e = Dict.Find(static_cast<std::uint16_t>(key >> 8), static_cast<std::uint8_t>(key & 0xFF));
    if (!e)
        return {};
    // Whether the entry is wanted for writing or for reading depends on the pick mode.
    return Pick_SDO_Object(Dict, *e, Pick == Object_Pick::Write_Object);
}

void Object_Browser::Show_Reason()
{
    L_Reason->setText(Pick_Text(Current_Pick()));
}

void Object_Browser::Btn_ChooseClick()
{
    const Pick_Result r = Current_Pick();
    if (!r.Ok()) {
        Dialogs().Error(this, Pick_Text(r));
        return;
    }
    // An Ok result with no cells, as when nothing is current, closes nothing and shows nothing.
    if (r.Cells.empty())
        return;
    Chosen_ = r;
    accept();
}

QTreeWidgetItem* Object_Browser::Find_Item(const QString& text) const
{
    // The first column is searched at every depth, and the text must match exactly.
    const auto found = TV_Objects->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, Index_Column);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace zvz
