// The configurator's window program.
#include <QApplication>
#include <QScreen>

#include "gui/app/main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zvz::TFZivizazidaeFirmWare window(QCoreApplication::applicationDirPath());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
