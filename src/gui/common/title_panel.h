#pragma once
// The strip at the top of every window: the software code in large grey type, with the
// window's description under it.
#include <QFrame>

class QLabel;

namespace zvz {

class Title_Panel : public QFrame {
    Q_OBJECT
public:
    explicit Title_Panel(QWidget* parent = nullptr, int code_point_size = 20);
    void Set_Code(const QString& code);
    void Set_Desc(const QString& desc);
    QString Code() const;
    QString Desc() const;

private:
    QLabel* L_Code;
    QLabel* L_Desc;
};

} // namespace zvz
