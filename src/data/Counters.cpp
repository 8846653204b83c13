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

struct Stored {
    qint64 rowid = 0;
    int value = 0;
};

// The user's row and its counter. NULL reads as 0; a value that is no whole number is
// refused, so a damaged counter never silently starts the numbers again at 0001.
Stored read(const ConnectionPtr& conn, const QString& userId, CounterKind kind)
{
    const QString c = column(kind);
    Statement s(*conn, QStringLiteral("SELECT rowid, %1 FROM hitung WHERE rowid = %2").arg(c, kUserRow));
    s.bind({userId});
    if (!s.step()) noRow(userId);
    Stored out;
    out.rowid = Connection::columnValue(s.get(), 0).toLongLong();
    const QVariant v = Connection::columnValue(s.get(), 1);
    if (v.isNull()) return out;
    bool ok = false;
    qint64 n = 0;
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        ok = d == double(qint64(d));
        n = qint64(d);
    } else {
        n = v.toString().trimmed().toLongLong(&ok);
    }
    if (!ok || n < 0 || n > 2147483646)
        throw DbError(QStringLiteral("Penghitung %1 untuk user '%2' bukan angka yang sah: '%3'. "
                                     "Perbaiki nilainya di tabel hitung.")
                          .arg(c, userId.trimmed(), v.toString()));
    out.value = int(n);
    return out;
}

}  // namespace

int Counters::Current(const ConnectionPtr& conn, const QString& userId, CounterKind kind)
{
    return read(conn, userId, kind).value;
}

int Counters::Next(const ConnectionPtr& conn, const QString& userId, CounterKind kind)
{
    return Counters::After(Current(conn, userId, kind));
}

int Counters::Advance(const ConnectionPtr& conn, const QString& userId, CounterKind kind)
{
    // Read and write inside one write transaction, so two stations of one user never
    // store the same value.
    Transaction tx(conn);
    const Stored s = read(conn, userId, kind);
    const int next = Counters::After(s.value);
    conn->exec(QStringLiteral("UPDATE hitung SET %1 = ? WHERE rowid = ?").arg(column(kind)), {next, s.rowid});
    tx.commit();
    return next;
}
