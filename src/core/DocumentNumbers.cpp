#include "core/DocumentNumbers.h"

#include "data/Transaction.h"

namespace {

constexpr int kCycle = 9999;

int after(int counter) { return Counters::After(counter); }

QString prefix(CounterKind kind)
{
    switch (kind) {
    case CounterKind::RN:
        return QStringLiteral("RN");
    case CounterKind::PN:
        return QStringLiteral("PN");
    case CounterKind::ST:
        break;
    }
    return QString();
}

// The first counter value from `next` on whose sale number no sale carries yet; throws
// when every number of the month is taken.
int firstFreeSaleCounter(const ConnectionPtr& conn, const QString& userId, const QDate& date, int next)
{
    int n = next;
    for (int tries = 0; tries < kCycle; ++tries, n = after(n)) {
        if (!DocumentNumbers::SaleNumberUsed(conn, DocumentNumbers::Compose(CounterKind::ST, date, userId, n)))
            return n;
    }
    throw DbError(QStringLiteral("Semua nomor transaksi bulan ini sudah terpakai"));
}

}  // namespace

QString DocumentNumbers::Compose(CounterKind kind, const QDate& date, const QString& userId, int counter)
{
    QString digits = (QStringLiteral("000") + QString::number(counter)).right(4);
    if (digits == QLatin1String("0000")) digits = QStringLiteral("0001");
    return prefix(kind) + date.toString(QStringLiteral("MMyy")) + userId + digits;
}

bool DocumentNumbers::SaleNumberUsed(const ConnectionPtr& conn, const QString& number)
{
    const QVariant hit
        = conn->scalar(QStringLiteral("SELECT 1 FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ? "
                                      "UNION ALL SELECT 1 FROM TBL_TRANSAKSIPEND WHERE KD_TRANSAKSI = ? LIMIT 1"),
                       {number, number});
    return hit.isValid();
}

QString DocumentNumbers::MakeSaleNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date)
{
    const int next = Counters::Next(conn, userId, CounterKind::ST);
    return Compose(CounterKind::ST, date, userId, firstFreeSaleCounter(conn, userId, date, next));
}

QString DocumentNumbers::MakeReceivableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date)
{
    return Compose(CounterKind::RN, date, userId, Counters::Next(conn, userId, CounterKind::RN));
}

QString DocumentNumbers::MakePayableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date)
{
    return Compose(CounterKind::PN, date, userId, Counters::Next(conn, userId, CounterKind::PN));
}

QString DocumentNumbers::TakeSaleNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date)
{
    Transaction tx(conn);
    const int wanted = firstFreeSaleCounter(conn, userId, date, Counters::Next(conn, userId, CounterKind::ST));
    // Advance over the numbers skipped, so the counter ends on the number kept.
    for (int i = 0; i < kCycle && Counters::Advance(conn, userId, CounterKind::ST) != wanted; ++i) { }
    tx.commit();
    return Compose(CounterKind::ST, date, userId, wanted);
}

QString DocumentNumbers::TakeReceivableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date)
{
    Transaction tx(conn);
    const QString number = Compose(CounterKind::RN, date, userId, Counters::Advance(conn, userId, CounterKind::RN));
    tx.commit();
    return number;
}

QString DocumentNumbers::TakePayableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date)
{
    Transaction tx(conn);
    const QString number = Compose(CounterKind::PN, date, userId, Counters::Advance(conn, userId, CounterKind::PN));
    tx.commit();
    return number;
}
