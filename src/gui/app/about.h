#pragma once
// The about window: the software code, the version and the document code of the program.
// Its captions are fixed; it takes no texts from the string table.
#include <QDialog>

#include "core/app/app_state.h"

class QLabel;
class QPushButton;

namespace zvz {

class TFAbout : public QDialog {
    Q_OBJECT
public:
    // home_page: the maker's home page, opened by the logo and the web address.
    TFAbout(App_State& state, const QString& home_page, QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label6;
    QLabel* Label9;
    QLabel* Label3;
    QLabel* Label10;
    QLabel* Label8;
    QLabel* Label12;
    QLabel* Label4;
    QPushButton* LbButton1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    App_State& State;
    QString Home_Page;
};

} // namespace zvz
