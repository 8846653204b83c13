#include "ui/EntryPoint.h"

namespace {
QList<EntryPointHolder*>& holders()
{
    static QList<EntryPointHolder*> list;
    return list;
}
}  // namespace

EntryPointHolder::EntryPointHolder(QString name) : name_(std::move(name)) { holders().append(this); }

const QList<EntryPointHolder*>& AllEntryPoints() { return holders(); }

QStringList EntryPointNames()
{
    return {
        QStringLiteral("AccountPicker::Ask"),
        QStringLiteral("CardTypePickers::Pick"),
        QStringLiteral("ItemEditorPeers::Edit"),
        QStringLiteral("ItemEditorPeers::Koreksi"),
        QStringLiteral("ItemEditorPeers::KartuBarang"),
        QStringLiteral("ItemEditorPeers::ReloadList"),
        QStringLiteral("ItemEditorPeers::ShowList"),
        QStringLiteral("OpenNamedWindow(Closing)"),
        QStringLiteral("OpenSalesScreen"),
        QStringLiteral("PaymentPeers::AskCustomerPassword"),
        QStringLiteral("PaymentPeers::LoadReturnSale"),
        QStringLiteral("PaymentPeers::OpenReturnPicker"),
        QStringLiteral("PaymentPeers::PrintDebtPaymentSlip"),
        QStringLiteral("PaymentPeers::PrintSaleReceipt"),
        QStringLiteral("PaymentPeers::ReprintSale"),
        QStringLiteral("PaymentPeers::ShowReceivables"),
        QStringLiteral("ReceiptQueues::List"),
        QStringLiteral("ReportPreview::PrinterLister"),
        QStringLiteral("ReportPreview::PrintRoute"),
        QStringLiteral("SalesScreenPeers::PickCustomer"),
        QStringLiteral("SalesScreenPeers::RaiseBelowCostRequest"),
        QStringLiteral("SalesScreenShown"),
    };
}
