#pragma once
// Starts the external updater and waits for its end while the windows keep painting but
// take no input. An updater still running after the wait is left running, and no second
// one is started until it has ended.
#include <QObject>
#include <QString>
#include <memory>

class QProcess;
class QWidget;

namespace zvz {

class Program_Starter : public QObject {
    Q_OBJECT
public:
    explicit Program_Starter(QObject* parent = nullptr);
    ~Program_Starter() override;

    // How long Start_Program waits for the program's end.
    int Wait_Limit_Ms;

    enum class Outcome {
        Ended,         // the program ran and ended within the wait
        Still_Running, // the wait ran out; the program goes on by itself
        Not_Started    // Error says why
    };

    // Starts NomeSW with the arguments in Parameter, in the configurator's current folder,
    // and waits for its end at most Wait_Limit_Ms. `tipo` (start hidden) is accepted for
    // callers' sake; a started program shows its own windows as it likes.
    Outcome Start_Program(const QString& NomeSW, const QString& Parameter, bool tipo, QWidget* parent);

    // True while a program started here has not ended.
    bool Running() const;

    QString Error;
    // The exit code of a program that ended within the wait; -1 when it crashed.
    int Exit_Code = 0;

private:
    std::unique_ptr<QProcess> Process;
};

} // namespace zvz
