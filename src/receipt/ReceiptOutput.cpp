#include "receipt/ReceiptOutput.h"

#include <QLoggingCategory>

#include "core/PrinterCodes.h"
#include "data/Recordset.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "receipt/ReceiptPrintQueue.h"

#include "platform/Log.h"

namespace {
const QString kNotPrinted = QStringLiteral("Nota belum tercetak, transaksi sudah tersimpan.");
}

ReceiptRoute ChooseReceiptRoute(const GlobalSettings& s)
{
    if (s.SPreview) return s.chkPrinter80 ? ReceiptRoute::PreviewPrint80 : ReceiptRoute::PreviewReport2;
    if (s.chkPrinter80) return ReceiptRoute::Direct48;
    return s.D4 ? ReceiptRoute::Direct32 : ReceiptRoute::Direct40;
}

QString PreviewLayoutName(ReceiptRoute route)
{
    return route == ReceiptRoute::PreviewPrint80 ? QStringLiteral("DataReportPrint80") : QStringLiteral("DataReport2");
}

DebtPaymentSlip MakeDebtPaymentSlip(const ReceiptRequest& r)
{
    DebtPaymentSlip slip;
    slip.Label13 = r.saleNumber;
    slip.Label6 = r.txtnama;
    slip.Label4 = r.TPiutang;
    const double before = NumberOr0(r.TPiutang), paid = NumberOr0(r.tkembali);
    slip.Label7 = FormatStandard(paid);
    slip.Label8 = FormatStandard(before - paid);
    try {
        Recordset company;
        company.Open(QStringLiteral("SELECT * FROM perusahaan"));
        if (company.RecordCount() > 0) {
            company.MoveFirst();
            slip.Label20 = company.Text(QStringLiteral("nama"));
            slip.Label21 = company.Text(QStringLiteral("alamat"));
            slip.hasCompany = true;
        }
    } catch (const DbError& e) {
        qCWarning(lcReceipt) << "debt-payment slip without the company:" << e.message();
    }
    return slip;
}

StandardReceiptOutput::StandardReceiptOutput(const GlobalSettings& settings, ReceiptPreview* preview,
                                             ReceiptPrintQueue& queue)
    : settings_(settings), preview_(preview), queue_(queue)
{ }

void StandardReceiptOutput::PrintReceipt(const ReceiptRequest& request)
{
    const ReceiptRoute route = ChooseReceiptRoute(settings_);
    switch (route) {
    case ReceiptRoute::PreviewPrint80:
    case ReceiptRoute::PreviewReport2:
        if (preview_)
            preview_->FillReceiptPreview(PreviewLayoutName(route), request);
        else
            qCWarning(lcReceipt) << "no receipt preview installed";
        return;
    case ReceiptRoute::Direct48:
        PrintReceiptDirect(ReceiptWidth::Columns48, request, settings_, queue_);
        return;
    case ReceiptRoute::Direct32:
        PrintReceiptDirect(ReceiptWidth::Columns32, request, settings_, queue_);
        return;
    case ReceiptRoute::Direct40:
        PrintReceiptDirect(ReceiptWidth::Columns40, request, settings_, queue_);
        return;
    }
}

QString StandardReceiptOutput::PrintDebtPaymentSlip(const ReceiptRequest& request)
{
    const DebtPaymentSlip slip = MakeDebtPaymentSlip(request);
    if (preview_) preview_->ShowDebtPaymentSlip(slip);
    return slip.Label8;
}

std::optional<QByteArray> PrepareDirectReceipt(ReceiptWidth width, const ReceiptRequest& request,
                                               const GlobalSettings& settings, const QString& filePath)
{
    DirectReceiptOptions options;
    options.drawer = settings.D3;
    options.spasi = settings.spasi;
    if (options.drawer) {
        // Checked before anything is written: a bad code never half-writes a receipt.
        const CodeLine drawer = WriteDrawerCodes(settings);
        const CodeLine cut = WriteCutCodes(settings);
        for (const CodeLine* line : {&drawer, &cut}) {
            if (!line->ok()) {
                qCWarning(lcReceipt) << "receipt refused: printer code" << line->badSetting << "out of range";
                Messages::plain(BadCodeMessage(line->badSetting));
                return std::nullopt;
            }
        }
        options.drawerLine = drawer.bytes;
        options.cutLine = cut.bytes;
    }

    std::optional<ReceiptSale> sale;
    try {
        sale = LoadReceiptSale(request.saleNumber);
    } catch (const DbError& e) {
        qCWarning(lcReceipt) << "receipt query failed for" << request.saleNumber << ":" << e.message();
        Messages::warning(kNotPrinted + u'\n' + e.message());
        return std::nullopt;
    }
    if (!sale) {
        qCWarning(lcReceipt) << "no receipt rows for sale" << request.saleNumber;
        Messages::information(QStringLiteral(" Data tidak ditemukan ..."));
        return std::nullopt;
    }

    ReceiptScreen screen;
    screen.TPiutang = request.TPiutang;
    screen.piutang = NumberOr0(request.TPiutang);
    screen.tkembali = NumberOr0(request.tkembali);
    screen.ctkSl = request.ctkSl;
    const QByteArray bytes = ComposeDirectReceipt(width, *sale, screen, request.text, options);

    QString error;
    if (!WriteReceiptFile(filePath, bytes, &error)) {
        qCWarning(lcReceipt) << "receipt file" << filePath << "not written:" << error;
        Messages::warning(kNotPrinted + QStringLiteral("\nFile nota %1 tidak dapat ditulis: %2").arg(filePath, error));
        return std::nullopt;
    }
    return bytes;
}

bool PrintReceiptDirect(ReceiptWidth width, const ReceiptRequest& request, const GlobalSettings& settings,
                        ReceiptPrintQueue& queue)
{
    const std::optional<QByteArray> bytes = PrepareDirectReceipt(width, request, settings, ReceiptFilePath());
    if (!bytes) return false;
    queue.submit(*bytes, request.saleNumber);
    return true;
}
