#pragma once
// Printing a report preview to a private CUPS queue as a user does: the print button, the
// dialog with the queue chosen, then the job awaited at the queue's listener while the
// window's thread stays live (the print runs on a worker).
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

#include "reports/engine/ReportPreview.h"
#include "support/PrivateCups.h"

// Chooses the queue in the dialog's printer list, as a user does: on accept the dialog
// hands its list's choice to the printer.
inline void SelectPrintQueue(QPrintDialog* dlg, const QString& queue)
{
    if (auto* list = dlg->findChild<QComboBox*>(QStringLiteral("printers"))) {
        const int i = list->findText(queue);
        if (i < 0) ADD_FAILURE() << "no queue " << queue.toStdString() << " in the print dialog";
        list->setCurrentIndex(i);
    }
    dlg->printer()->setPrinterName(queue);
}

// Chooses the dialog's print to a file, as a user does: its last printer entry, with the
// file's name typed (a file that does not exist yet: an existing one asks to be replaced).
inline void SelectPrintToFile(QPrintDialog* dlg, const QString& path)
{
    auto* list = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!list || !name) {
        ADD_FAILURE() << "no printer list or file name in the print dialog";
        return;
    }
    list->setCurrentIndex(list->count() - 1);
    name->setText(path);
}

// The print button clicked, and its dialog once the print server has answered (the
// preview asks it on a worker first); null, with the failure recorded, when none came.
inline QPrintDialog* OpenPrintDialog(ReportPreview* preview)
{
    preview->cmdPrint->click();
    QPrintDialog* dlg = nullptr;
    for (QDeadlineTimer hang(kHangMs); !dlg && !hang.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        dlg = preview->findChild<QPrintDialog*>(QStringLiteral("dlgPrint"));
    }
    if (!dlg) ADD_FAILURE() << "no print dialog";
    return dlg;
}

// Writes the job that reached `printer` to `pdfPath`; false (with the failure recorded)
// when no PDF arrived within 30 s.
inline bool PrintPreviewTo(ReportPreview* preview, const QString& queue, RawListener& printer, const QString& pdfPath)
{
    QPrintDialog* dlg = OpenPrintDialog(preview);
    if (!dlg) return false;
    SelectPrintQueue(dlg, queue);
    dlg->accept();
    QDeadlineTimer deadline(kHangMs);
    while (!printer.waitFor(1, 50) && !deadline.hasExpired()) QCoreApplication::processEvents();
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
