/*
 * Runs one external program at a time and waits for it behind a modal busy dialog, reporting
 * whether it failed to start, ended, or was still running when the limit passed. Error and
 * Exit_Code are reset on each call. The QProcess is kept after the wait so that Running can report
 * a program left running, and the destructor lets it go instead of killing it.
 */
#include "gui/update/program_starter.h"

#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

#include "core/update/updater.h"
#include "gui/common/qt_text.h"

namespace zvz {

Program_Starter::Program_Starter(QObject* parent) : QObject(parent), Wait_Limit_Ms(Updater_Wait_Limit_Ms) {}

Program_Starter::~Program_Starter()
{
    // Destroying a running QProcess would kill it; an updater may be writing the device's
    // flash, so it is let go instead and ends by itself.
    if (Running()) {
        // Disconnected and unparented so that no signal reaches this object after it is gone and
        // no parent deletes the process; release stops the unique_ptr from deleting it.
        Process->disconnect();
        Process->setParent(nullptr);
        (void)Process.release();
    }
}

bool Program_Starter::Running() const
{
    return Process && Process->state() != QProcess::NotRunning;
}

Program_Starter::Outcome Program_Starter::Start_Program(const QString& NomeSW, const QString& Parameter, bool tipo,
                                                        QWidget* parent)
{
    (void)tipo;
    Error.clear();
    Exit_Code = 0;
    if (Running()) {
        Error = S(Text_Id::Update_Updater_Running);
        return Outcome::Not_Started;
    }
    Process = std::make_unique<QProcess>();
    Process->setProgram(NomeSW);
    Process->setArguments(QProcess::splitCommand(Parameter));
    Process->start();
    // Waits up to 10 seconds for the start; on failure the process is dropped, so Running is false
    // again.
    if (!Process->waitForStarted(10000)) {
        Error = S(Text_Id::Update_Updater_Not_Started) + NomeSW + ": " + Process->errorString();
        Process.reset();
        return Outcome::Not_Started;
    }

    // A modal busy indicator keeps every window painting and refuses their input meanwhile.
    QProgressDialog busy(S(Text_Id::Update_Wait_For_Updater), QString(), 0, 0, parent);
    busy.setWindowModality(Qt::ApplicationModal);
    busy.setCancelButton(nullptr);
    busy.setMinimumDuration(0);
    busy.setAutoClose(false);
    busy.setAutoReset(false);
    busy.setWindowFlag(Qt::WindowCloseButtonHint, false);
    busy.show();

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(Process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    limit.start(Wait_Limit_Ms);
    // A program that has already ended may have emitted finished before the connection, and the
    // loop would then wait for the whole limit.
    if (Process->state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    busy.hide();
    if (Running())
        return Outcome::Still_Running;
    // A crash is reported as exit code -1; otherwise the program's own exit code is returned.
    Exit_Code = Process->exitStatus() == QProcess::CrashExit ? -1 : Process->exitCode();
    return Outcome::Ended;
}

} // namespace zvz
