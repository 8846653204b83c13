#pragma once
// Printing a report preview to a private CUPS queue as a user does: the print button, the
// preview's own dialog (opened once the printers are listed off the window's thread) with
// the queue chosen, then the job awaited at the queue's listener while the window's
// thread stays live (the pages go out from the print thread).
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "receipt/ReceiptPrintQueue.h"

#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportPrintDialog.h"
#include "support/PrivateCups.h"

// Chooses the queue in the dialog's printer list, as a user does.
inline void SelectPrintQueue(ReportPrintDialog* dlg, const QString& queue)
{
    const int i = dlg->cboPrinter->findText(queue);
    if (i < 0) ADD_FAILURE() << "no queue " << queue.toStdString() << " in the print dialog";
    dlg->cboPrinter->setCurrentIndex(i);
}

// The print button clicked, and its dialog once the printers are listed; null, with the
// failure recorded, when none came.
inline ReportPrintDialog* OpenPrintDialog(ReportPreview* preview)
{
    preview->cmdPrint->click();
    ReportPrintDialog* dlg = nullptr;
    for (QDeadlineTimer hang(kHangMs); !dlg && !hang.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        dlg = preview->findChild<ReportPrintDialog*>(QStringLiteral("dlgPrint"));
        if (dlg && !dlg->isVisible()) dlg = nullptr;  // one closed earlier, not yet deleted
    }
    if (!dlg) ADD_FAILURE() << "no print dialog";
    return dlg;
}

// Writes the job that reached `printer` to `pdfPath`; false (with the failure recorded)
// when no PDF arrived.
inline bool PrintPreviewTo(ReportPreview* preview, const QString& queue, RawListener& printer, const QString& pdfPath)
{
    ReportPrintDialog* dlg = OpenPrintDialog(preview);
    if (!dlg) return false;
    SelectPrintQueue(dlg, queue);
    QSignalSpy outcome(&ReceiptPrintQueue::instance(), &ReceiptPrintQueue::finished);
    dlg->cmdOK->click();
    QDeadlineTimer deadline(kHangMs);
    while (!printer.waitFor(1, 50) && !deadline.hasExpired()) QCoreApplication::processEvents();
    // The job watched to its end, so that its outcome is this test's, not a later one's.
    if (outcome.isEmpty() && !outcome.wait(kHangMs)) ADD_FAILURE() << "no outcome of the print";
    const QByteArray job = printer.received();
    if (!job.startsWith("%PDF")) {
        ADD_FAILURE() << "no PDF job: " << job.left(64).toStdString();
        return false;
    }
    QFile f(pdfPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(job) != job.size()) {
        ADD_FAILURE() << "cannot write " << pdfPath.toStdString();
        return false;
    }
    return true;
}
