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

// True when a stored document of the kind already carries the number: a sale saved or
// held, a receivable or its movement, a payable or its movement.
bool numberUsed(const ConnectionPtr& conn, CounterKind kind, const QString& number)
{
    switch (kind) {
    case CounterKind::ST:
        return DocumentNumbers::SaleNumberUsed(conn, number);
    case CounterKind::RN:
        return conn
            ->scalar(QStringLiteral("SELECT 1 FROM piutang WHERE nomor = ? "
                                    "UNION ALL SELECT 1 FROM dtrpiutang WHERE nomor = ? LIMIT 1"),
                     {number, number})
            .isValid();
    case CounterKind::PN:
        return conn
            ->scalar(QStringLiteral("SELECT 1 FROM hutang WHERE nomor = ? "
                                    "UNION ALL SELECT 1 FROM dtrhutang WHERE nomor = ? LIMIT 1"),
                     {number, number})
            .isValid();
    }
    return false;
}

// The first counter value from the counter's next one on whose number no stored document
// carries yet, so a counter set back by hand or wrapped within a month never repeats a
// number; throws when every number of the month is taken.
int firstFreeCounter(const ConnectionPtr& conn, CounterKind kind, const QString& userId, const QDate& date)
{
    int n = Counters::Next(conn, userId, kind);
    for (int tries = 0; tries < kCycle; ++tries, n = after(n)) {
        if (!numberUsed(conn, kind, DocumentNumbers::Compose(kind, date, userId, n))) return n;
    }
    switch (kind) {
    case CounterKind::RN:
        throw DbError(QStringLiteral("Semua nomor piutang bulan ini sudah terpakai"));
    case CounterKind::PN:
        throw DbError(QStringLiteral("Semua nomor hutang bulan ini sudah terpakai"));
    case CounterKind::ST:
        break;
    }
    throw DbError(QStringLiteral("Semua nomor transaksi bulan ini sudah terpakai"));
}

// Draws the number `make` gives and advances the counter onto it (over the numbers
// skipped), in one transaction nested inside the caller's, if any.
QString take(const ConnectionPtr& conn, CounterKind kind, const QString& userId, const QDate& date,
             QString (*make)(const ConnectionPtr&, const QString&, const QDate&))
{
    Transaction tx(conn);
    const QString wanted = make(conn, userId, date);
    for (int i = 0;
         i < kCycle && DocumentNumbers::Compose(kind, date, userId, Counters::Advance(conn, userId, kind)) != wanted;
         ++i) { }
    tx.commit();
    return wanted;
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
    return Compose(CounterKind::ST, date, userId, firstFreeCounter(conn, CounterKind::ST, userId, date));
}

QString DocumentNumbers::MakeReceivableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date)
{
    return Compose(CounterKind::RN, date, userId, firstFreeCounter(conn, CounterKind::RN, userId, date));
}

QString DocumentNumbers::MakePayableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date)
{
    return Compose(CounterKind::PN, date, userId, firstFreeCounter(conn, CounterKind::PN, userId, date));
}

QString DocumentNumbers::TakeSaleNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date)
{
    return take(conn, CounterKind::ST, userId, date, &MakeSaleNumber);
}

QString DocumentNumbers::TakeReceivableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date)
{
    return take(conn, CounterKind::RN, userId, date, &MakeReceivableNumber);
}

QString DocumentNumbers::TakePayableNumber(const ConnectionPtr& conn, const QString& userId, const QDate& date)
{
    return take(conn, CounterKind::PN, userId, date, &MakePayableNumber);
}
