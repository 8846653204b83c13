#include "core/LockReset.h"

#include "core/StatementHelpers.h"
#include "data/Transaction.h"

LockResetState LockReset::Read(const ConnectionPtr& conn)
{
    LockResetState state;
    const auto row = FirstRow(conn, QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'"));
    if (!row) return state;
    state.hasSaveRow = true;
    state.free = row->value(0).toString() == QLatin1String("y");
    return state;
}

QString LockReset::UserName(const ConnectionPtr& conn, const QString& userId, const QString& fallbackName)
{
    const QVariant name
        = Scalar(conn, QStringLiteral("SELECT \"User\" FROM user1 WHERE user_id = ? ORDER BY rowid LIMIT 1"), {userId});
    return name.isValid() ? name.toString() : fallbackName;
}

void LockReset::Release(const ConnectionPtr& conn, const QDateTime& moment, const QString& userId,
                        const QString& fallbackName, const QString& note)
{
    Transaction tx(conn);
    const QString oleh = UserName(conn, userId, fallbackName);
    Exec(conn, QStringLiteral("UPDATE status SET Status = 'y'"));
    if (!Scalar(conn, QStringLiteral("SELECT 1 FROM status WHERE transaksi = 'simpan'")).isValid())
        Exec(conn, QStringLiteral("INSERT INTO status (transaksi, Status) VALUES ('simpan', 'y')"));
    Exec(conn, QStringLiteral("INSERT INTO reset_log (tanggal, oleh, alasan, modul) VALUES (?, ?, ?, 'CAS')"),
         {moment, oleh, note});
    tx.commit();
}
