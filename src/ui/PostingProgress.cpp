#include "ui/PostingProgress.h"

#include <QApplication>
#include <QProgressBar>

#include "data/Database.h"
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
