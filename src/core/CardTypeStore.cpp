#include "core/CardTypeStore.h"

#include "data/Recordset.h"

QVector<CardType> CardTypeStore::List(const ConnectionPtr& conn, const QString& jenis)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT kode, nama FROM debitcard WHERE jenis = ? ORDER BY rowid"), conn, {jenis});
    QVector<CardType> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        out.push_back({rs.Text(QStringLiteral("kode")), rs.Text(QStringLiteral("nama"))});
    return out;
}

bool CardTypeStore::Add(const ConnectionPtr& conn, const QString& jenis, const QString& kode, const QString& nama)
{
    if (kode.isEmpty() || nama.isEmpty()) return false;
    conn->exec(QStringLiteral("INSERT INTO debitcard (jenis, kode, nama) VALUES (?, ?, ?)"), {jenis, kode, nama});
    return true;
}
