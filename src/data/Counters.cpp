#include "data/Counters.h"

#include "data/Transaction.h"

namespace {

// Column names come from this fixed list only, never from outside text.
QString column(CounterKind kind)
{
    switch (kind) {
    case CounterKind::ST:
        return QStringLiteral("ST");
    case CounterKind::RN:
        return QStringLiteral("RN");
    case CounterKind::PN:
        return QStringLiteral("PN");
    }
    return QStringLiteral("ST");
}

// The user's row: the first one whose id matches without regard to case or blanks.
const QString kUserRow
    = QStringLiteral("(SELECT rowid FROM hitung WHERE TRIM(user_id) = TRIM(?) COLLATE NOCASE ORDER BY rowid LIMIT 1)");

[[noreturn]] void noRow(const QString& userId)
{
    throw DbError(QStringLiteral("Data penghitung untuk user '%1' tidak ditemukan").arg(userId.trimmed()));
}

}  // namespace

int Counters::Current(const ConnectionPtr& conn, const QString& userId, CounterKind kind)
{
    const QString c = column(kind);
    const QVariant v = conn->scalar(
        QStringLiteral("SELECT COALESCE(%1, 0) FROM hitung WHERE rowid = %2").arg(c, kUserRow), {userId});
    if (!v.isValid()) noRow(userId);
    return v.toInt();
}

int Counters::Next(const ConnectionPtr& conn, const QString& userId, CounterKind kind)
{
    return Current(conn, userId, kind) % 9999 + 1;
}

int Counters::Advance(const ConnectionPtr& conn, const QString& userId, CounterKind kind)
{
    const QString c = column(kind);
    Transaction tx(conn);
    const int changed = conn->exec(
        QStringLiteral("UPDATE hitung SET %1 = (COALESCE(%1, 0) % 9999) + 1 WHERE rowid = %2").arg(c, kUserRow),
        {userId});
    if (changed == 0) noRow(userId);
    const int stored = Current(conn, userId, kind);
    tx.commit();
    return stored;
}
