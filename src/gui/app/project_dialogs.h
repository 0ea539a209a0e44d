#pragma once
// The two project dialogs of step 1: create a new configuration, open an existing one.
#include <QDialog>
#include <QStringList>

#include "core/app/app_state.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QLabel;

namespace zvz {

class Title_Panel;

class TFNew_Project : public QDialog {
    Q_OBJECT
public:
    TFNew_Project(App_State& state, QWidget* parent = nullptr);
    void Set_Lang();
    void Btn_OKClick();

    QLineEdit* E_New_Proj;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    App_State& State;
    Title_Panel* Panel;
    QLabel* L_Name;
};

class TFOpenConf : public QDialog {
    Q_OBJECT
public:
    TFOpenConf(App_State& state, QWidget* parent = nullptr);
    void Set_Lang();
    void Load_Existing_Configuration();
    int Search_Open_Conf(const QString& name) const;

    QStringList SL;    // project folder names found at the last showing
    QString Name_Conf; // the chosen project, kept between showings

    QListWidget* ListBox1;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    App_State& State;
    Title_Panel* Panel;
    QLabel* L_List;
};

} // namespace zvz
