// The configurator's window program.
#include <QApplication>
#include <QNetworkProxyFactory>
#include <QScreen>

#include "gui/app/main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The version check goes through the proxy the system names, as plants often have one.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    zvz::TFZivizazidaeFirmWare window(QCoreApplication::applicationDirPath());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
