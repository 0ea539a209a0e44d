// The configurator's window program.
#include <QApplication>

#include "gui/app/main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zvz::TFZivizazidaeFirmWare window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
