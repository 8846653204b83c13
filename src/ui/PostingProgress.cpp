#include "ui/PostingProgress.h"

#include <QApplication>
#include <QProgressBar>

#include "core/AccessRights.h"
#include "core/GlobalSettings.h"
#include "data/AppDatabase.h"
#include "data/DbErrorBox.h"
#include "platform/Messages.h"

PostingReport PostSoldLinesWithProgress(QWidget* parent, QProgressBar* bar)
{
    bar->setValue(0);
    return StockLedger::PostSoldLinesToStock(
        AppConnection(),
        [parent](const QString& kode, const QString& nama) {
            Messages::information(StockLedger::MissingItemMessage(kode, nama), StockLedger::MissingItemTitle(), parent);
        },
        [bar](int done, int total) {
            bar->setMaximum(total);
            bar->setValue(done);
            bar->setVisible(true);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
}

PostingOutcome PostSoldLinesAndTell(QWidget* parent, QProgressBar* bar, const QString& failureDoing)
{
    if (!AccessRights::granted(GlobalSettings::instance().RightsFlags, AccessRights::kPostSoldLines)) {
        Messages::information(AccessRights::deniedMessage(AccessRights::kPostSoldLines), QStringLiteral("Pesan"),
                              parent);
        return PostingOutcome::Refused;
    }
    PostingReport report;
    try {
        report = PostSoldLinesWithProgress(parent, bar);
    } catch (const DbError& e) {
        // Lines before the failure stay posted; the failing one is still to post.
        bar->setVisible(false);
        ShowDbError(e, failureDoing, parent);
        return PostingOutcome::Failed;
    }
    bar->setVisible(false);
    if (report.nothingToPost()) {
        Messages::information(QStringLiteral("Semua data sudah di-Update!"), QString(), parent);
        return PostingOutcome::NothingToPost;
    }
    for (const QString& notice : report.notices()) Messages::information(notice, QStringLiteral("Pesan"), parent);
    Messages::information(QStringLiteral("Proses Update Selesai !"), QString(), parent);
    return PostingOutcome::Posted;
}
