// The configurator's window program.
#include <QApplication>
#include <QNetworkProxyFactory>

#include "gui/app/main_window.h"
#include "gui/common/centred_dialogs.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The version check goes through the proxy the system names, as plants often have one.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    zvz::TFZivizazidaeFirmWare window(QCoreApplication::applicationDirPath());
    zvz::Show_Centred_On_Screen(window);
    return app.exec();
}
