/*
 * Real_Dialogs carries out each Dialog_Service call with a modal Qt box, a file chooser or the
 * desktop's URL handler. Dialogs() hands out that one instance, made at first use, unless
 * Set_Dialogs stored another service in the pointer that Current() keeps. Message boxes are built
 * by Make_Message_Box, with plain text and the owning window's title.
 */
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
        Make_Message_Box(QMessageBox::Critical, parent, text, QMessageBox::Ok)->exec();
    }
    void Warning(QWidget* parent, const QString& text) override
    {
        Make_Message_Box(QMessageBox::Warning, parent, text, QMessageBox::Ok)->exec();
    }
    void Information(QWidget* parent, const QString& text) override
    {
        Make_Message_Box(QMessageBox::Information, parent, text, QMessageBox::Ok)->exec();
    }
    bool Ask(QWidget* parent, const QString& text) override
    {
        auto box = Make_Message_Box(QMessageBox::Question, parent, text, QMessageBox::Yes | QMessageBox::No);
        // No is the default, so a stray Enter does not confirm.
        box->setDefaultButton(QMessageBox::No);
        return box->exec() == QMessageBox::Yes;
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
        // Cancel and an accept with no file both give the empty text the callers test for.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().first();
    }
    QString Open_File_Name(QWidget* parent, const QString& path, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, QString(), path, filter);
    }
    bool Open_Url(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }

private:
    static QString Title(QWidget* parent) { return parent ? parent->window()->windowTitle() : QString(); }
};

QString Title(QWidget* parent)
{
    return parent ? parent->window()->windowTitle() : QString();
}

Dialog_Service*& Current()
{
    // Starts null, meaning the real service; Set_Dialogs writes through this reference.
    static Dialog_Service* current = nullptr;
    return current;
}

} // namespace

std::unique_ptr<QMessageBox> Make_Message_Box(QMessageBox::Icon icon, QWidget* parent, const QString& text,
                                              QMessageBox::StandardButtons buttons)
{
    // Titled after the top-level window of parent, or untitled when parent is null.
    auto box = std::make_unique<QMessageBox>(icon, Title(parent), QString(), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    return box;
}

Dialog_Service& Dialogs()
{
    static Real_Dialogs real;
    // Looked up at each call, so a service put in place or removed later takes effect at once.
    return Current() ? *Current() : real;
}

void Set_Dialogs(Dialog_Service* service)
{
    Current() = service;
}

void Open_Link(QWidget* parent, const QString& url)
{
    if (!Dialogs().Open_Url(url))
        Dialogs().Error(parent, S(Text_Id::No_Web_Browser) + url);
}

} // namespace zvz
