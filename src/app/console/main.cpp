// The console: the main window with its supervisor, behind a four-second splash.

#include "config/OrvoEditions.h"
#include "shell/frm_main.h"
#include "shell/frm_splash.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(CurrentOrvoEdition().LongName);

    Tfrmmain mainWindow;
    // The supervisor already runs while the splash is up.
    TfrmSplashQuintar::ShowForStartup();
    mainWindow.show();
    return app.exec();
}
