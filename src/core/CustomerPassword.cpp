#include "core/CustomerPassword.h"

#include "data/Recordset.h"

bool CustomerPassword::Matches(const ConnectionPtr& conn, const QString& kode, const QString& typed)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT pass FROM pelanggan WHERE kode = ? ORDER BY rowid LIMIT 1"), conn, {kode.trimmed()});
    if (rs.Eof() || rs.IsNull(QStringLiteral("pass"))) return false;
    const QString stored = rs.Text(QStringLiteral("pass"));
    if (stored.isEmpty()) return false;
    return typed.trimmed() == stored;
}
