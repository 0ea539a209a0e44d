#pragma once
// The strip at the top of every window: the software code in large grey type, with the
// window's description under it.
#include <QFrame>

class QLabel;

namespace zvz {

class Title_Panel : public QFrame {
    Q_OBJECT
public:
    // desc_grey_bold: the description in the code's grey, bold (the update window's style).
    explicit Title_Panel(QWidget* parent = nullptr, int code_point_size = 20, bool desc_grey_bold = false);
    void Set_Code(const QString& code);
    void Set_Desc(const QString& desc);
    QString Code() const;
    QString Desc() const;
    QLabel* Code_Label() const { return L_Code; }
    QLabel* Desc_Label() const { return L_Desc; }

private:
    QLabel* L_Code;
    QLabel* L_Desc;
};

} // namespace zvz
