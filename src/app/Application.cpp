#include "app/Application.h"

#include <QApplication>

#include "app/InstallSubsystems.h"
#include "app/frmSplash.h"
#include "app/frmuser.h"
#include "data/Database.h"
#include "data/DbErrorBox.h"
#include "platform/EnterAsTab.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/ProcessSignals.h"
#include "platform/QtTranslation.h"
#include "ui/HouseStyle.h"
#include "ui/Windows.h"

int RunApplication(QApplication& app)
{
    // The program ends only through EndProgram (the login's close button, the main
    // menu's closing), not when the login closes after a good sign-in.
    app.setQuitOnLastWindowClosed(false);
    IgnoreFileSizeSignal();
    InstallHouseStyle();
    InstallEnterPressesButtons();
    Log::install();
    // Qt's own dialogs and buttons speak Indonesian from the first window on.
    QtTranslation::install();
    qCInfo(lcApp) << "start";
    // A new run opens its database afresh: the login's load is the start-up's call.
    SetAppConnection(nullptr);
    InstallSubsystems();
    frmuser* login = Windows::get<frmuser>();
    try {
        login->load();
    } catch (const DatabaseOpenCancelled& e) {
        qCWarning(lcApp).noquote() << "start ended:" << e.message();
        Windows::closeAll();
        return 1;
    } catch (const DbError& e) {
        ShowDbError(e);
        Windows::closeAll();
        return 1;
    }
    login->show();
    login->raise();
    login->activateWindow();
    // The splash lies over the login until it closes.
    if (frmSplash* splash = Windows::find<frmSplash>()) splash->raise();
    const int rc = app.exec();
    Windows::closeAll();
    return rc;
}
