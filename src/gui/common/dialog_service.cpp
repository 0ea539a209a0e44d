#include "gui/common/dialog_service.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "gui/common/qt_text.h"

namespace zvz {
namespace {

class Real_Dialogs final : public Dialog_Service {
public:
    void Error(QWidget* parent, const QString& text) override
    {
        QMessageBox::critical(parent, Title(parent), text, QMessageBox::Ok);
    }
    void Warning(QWidget* parent, const QString& text) override
    {
        QMessageBox::warning(parent, Title(parent), text, QMessageBox::Ok);
    }
    void Information(QWidget* parent, const QString& text) override
    {
        QMessageBox::information(parent, Title(parent), text, QMessageBox::Ok);
    }
    bool Ask(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, Title(parent), text, QMessageBox::Yes | QMessageBox::No, parent);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
    QString Save_File_Name(QWidget* parent, const QString& dir, const QString& name, const QString& filter,
                           const QString& default_suffix) override
    {
        QFileDialog dialog(parent, QString(), dir, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(default_suffix);
        // The overwrite question is the caller's own, with its own text.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!name.isEmpty())
            dialog.selectFile(name);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().first();
    }
    QString Open_File_Name(QWidget* parent, const QString& path, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, QString(), path, filter);
    }
    void Open_Url(const QString& url) override { QDesktopServices::openUrl(QUrl(url)); }

private:
    static QString Title(QWidget* parent) { return parent ? parent->window()->windowTitle() : QString(); }
};

Dialog_Service*& Current()
{
    static Dialog_Service* current = nullptr;
    return current;
}

} // namespace

Dialog_Service& Dialogs()
{
    static Real_Dialogs real;
    return Current() ? *Current() : real;
}

void Set_Dialogs(Dialog_Service* service)
{
    Current() = service;
}

} // namespace zvz
