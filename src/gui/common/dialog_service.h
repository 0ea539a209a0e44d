#pragma once
// Message boxes, file choosers and URL opening go through one service, so that window
// tests can script the answers instead of facing a real modal box.
#include <QMessageBox>
#include <QString>
#include <memory>

class QWidget;

namespace zvz {

class Dialog_Service {
public:
    virtual ~Dialog_Service() = default;
    // Error icon, OK button.
    virtual void Error(QWidget* parent, const QString& text) = 0;
    // Warning icon, OK button.
    virtual void Warning(QWidget* parent, const QString& text) = 0;
    // Information icon, OK button.
    virtual void Information(QWidget* parent, const QString& text) = 0;
    // Confirmation icon, Yes and No; true only for Yes.
    virtual bool Ask(QWidget* parent, const QString& text) = 0;
    // A file-save chooser; the empty text when the user cancels.
    virtual QString Save_File_Name(QWidget* parent, const QString& dir, const QString& name, const QString& filter,
                                   const QString& default_suffix) = 0;
    // A file-open chooser starting at `path` (a folder or a file); the empty text when the
    // user cancels.
    virtual QString Open_File_Name(QWidget* parent, const QString& path, const QString& filter) = 0;
    // Opens a web address in the default browser; false when none could be started.
    virtual bool Open_Url(const QString& url) = 0;
};

// A message box whose text is shown as plain text, never as rich text: messages quote project
// values, file paths and platform texts, which must not load images or become links.
std::unique_ptr<QMessageBox> Make_Message_Box(QMessageBox::Icon icon, QWidget* parent, const QString& text,
                                              QMessageBox::StandardButtons buttons);

// The service every window uses: the real one unless a test put its own in place.
Dialog_Service& Dialogs();
// Replaces the service; nullptr restores the real one. The caller keeps ownership.
void Set_Dialogs(Dialog_Service* service);

// A click on a web link: opens the address, or says that no browser could show it.
void Open_Link(QWidget* parent, const QString& url);

} // namespace zvz
