#include "app/Application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/InstallSubsystems.h"
#include "app/frmSplash.h"
#include "app/frmuser.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/EnterAsTab.h"
#include "platform/FocusReturn.h"
#include "platform/Log.h"
#include "platform/LooseThreads.h"
#include "platform/Messages.h"
#include "platform/ProcessSignals.h"
#include "platform/QtTranslation.h"
#include "platform/StationStore.h"
#include "receipt/ReceiptPrintQueue.h"
#include "ui/HouseStyle.h"
#include "ui/Windows.h"

void LeaveWithoutWaitingOnPrints(int code, void (*leave)(int))
{
    if (const int left = LooseWorkLeft(); left > 0) {
        // A save or hold waiting on a database whose share stopped answering: closing the
        // database would wait on the share as long as the store does.
        qCWarning(lcApp) << "end without waiting on the database:" << left << "work(s) still waiting on it";
        std::fflush(stdout);
        std::fflush(stderr);
        leave(code);
        return;
    }
    ReceiptPrintQueue* queue = ReceiptPrintQueue::existing();
    if (!queue || queue->idle()) return;
    const QStringList prints = queue->inFlight();
    for (const QString& print : prints)
        qCWarning(lcApp).noquote() << "print still in flight at the end, left to the spooler:" << print;
    if (prints.isEmpty()) qCWarning(lcApp) << "the spooler is still being asked for its printers at the end; left";
    // The database is closed as at any end; only the print thread is left to the process.
    SetAppConnection(nullptr);
    qCInfo(lcApp) << "end without waiting on the spooler";
    std::fflush(stdout);
    std::fflush(stderr);
    leave(code);
}

int RunApplication(QApplication& app)
{
    // The program ends only through EndProgram (the login's close button, the main
    // menu's closing), not when the login closes after a good sign-in.
    app.setQuitOnLastWindowClosed(false);
    IgnoreFileSizeSignal();
    InstallHouseStyle();
    InstallEnterPressesButtons();
    InstallFocusReturn();
    Log::install();
    // Qt's own dialogs and buttons speak Indonesian from the first window on.
    QtTranslation::install();
    qCInfo(lcApp) << "start";
    // A new run opens its database afresh: the login's load is the start-up's call.
    SetAppConnection(nullptr);
    InstallSubsystems();
    // A station file that is no regular file of a settings file's size is neither read
    // nor written: the station runs on its defaults, and says so. (A link to a regular
    // file is read and never written through, as Lokasi.txt is, without a box.)
    if (const QString why = StationStore().problemMessage(); !why.isEmpty()) {
        qCWarning(lcApp).noquote() << why;
        Messages::warning(why, kAppTitle);
    }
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
    LeaveWithoutWaitingOnPrints(rc, std::_Exit);
    return rc;
}
