#pragma once
// Test stand-ins: a dialog service that records every message and answers from a script,
// and helpers for temporary program folders and modal windows.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "gui/common/dialog_service.h"

namespace zvz::test {

struct Shown_Message {
    QString Kind; // "error", "warning", "information", "question"
    QString Text;
};

class Scripted_Dialogs : public Dialog_Service {
public:
    Scripted_Dialogs() { Set_Dialogs(this); }
    ~Scripted_Dialogs() override { Set_Dialogs(nullptr); }

    QList<Shown_Message> Messages;
    QList<bool> Answers;    // answers to questions, in order; No once empty
    QStringList Save_Names; // answers of the save chooser, in order; cancel once empty
    QStringList Open_Names; // answers of the open chooser, in order; cancel once empty
    QString Last_Open_Path;
    QStringList Opened_Urls;
    QString Last_Save_Dir;
    QString Last_Save_Name;

    void Error(QWidget*, const QString& text) override { Messages.append({"error", text}); }
    void Warning(QWidget*, const QString& text) override { Messages.append({"warning", text}); }
    void Information(QWidget*, const QString& text) override { Messages.append({"information", text}); }
    bool Ask(QWidget*, const QString& text) override
    {
        Messages.append({"question", text});
        return Answers.isEmpty() ? false : Answers.takeFirst();
    }
    QString Save_File_Name(QWidget*, const QString& dir, const QString& name, const QString&, const QString&) override
    {
        Last_Save_Dir = dir;
        Last_Save_Name = name;
        return Save_Names.isEmpty() ? QString() : Save_Names.takeFirst();
    }
    QString Open_File_Name(QWidget*, const QString& path, const QString&) override
    {
        Last_Open_Path = path;
        return Open_Names.isEmpty() ? QString() : Open_Names.takeFirst();
    }
    void Open_Url(const QString& url) override { Opened_Urls.append(url); }

    QString Last_Text() const { return Messages.isEmpty() ? QString() : Messages.last().Text; }
    QString Last_Kind() const { return Messages.isEmpty() ? QString() : Messages.last().Kind; }
};

// Runs `inside` on the modal window that `open` shows, once its event loop runs.
// `inside` must close that window (accept, reject or a click that does).
void With_Modal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside);

} // namespace zvz::test
