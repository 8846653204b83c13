#include "core/SaleReturns.h"

QString SaleReturns::WhollyReturnedMessage(const QString& number)
{
    return QStringLiteral("Maaf, semua barang transaksi %1 sudah diretur.").arg(number);
}

QString SaleReturns::ReturnOfReturnMessage(const QString& number)
{
    return QStringLiteral("Maaf, transaksi %1 adalah retur dan tidak dapat diretur lagi.").arg(number);
}
