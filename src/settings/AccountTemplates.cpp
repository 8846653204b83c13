#include "settings/AccountTemplates.h"

#include <QStringList>

#include "data/Transaction.h"

namespace {

struct TemplateTable {
    const char* table;
    const char* key;
    // Columns copied from the template row, in the order the rows are built.
    QStringList copied;
    // Columns that start at 0 whatever the template holds.
    QStringList zeroed;
};

const QList<TemplateTable>& templateTables()
{
    static const QList<TemplateTable> tables = {
        {"coa",
         "perkiraan",
         {"perkiraan", "deskripsi", "tingkat", "grup", "grup2", "grup3", "saldo", "kode", "kode2", "tahun", "Link"},
         {"debet",   "kredit", "saldo1",  "saldo2", "saldo3", "debet1", "kredit1", "debet2",
          "kredit2", "debet3", "kredit3", "b1",     "b2",     "b3",     "b4",      "b5",
          "b6",      "b7",     "b8",      "b9",     "b10",    "b11",    "b12"}},
        {"penghubung", "kode", {"kode", "perkiraan", "deskripsi"}, {}},
        {"penghubung1", "kode", {"kode", "nomor", "deskripsi"}, {}},
        {"TBL_DEPT", "CODE_DEPT", {"CODE_DEPT", "CODE_GROUP", "NAMA_DEPT", "jumlah_barang"}, {}},
        {"TBL_GROUP", "KD_GROUP", {"KD_GROUP", "NM_GROUP", "JUMLAH_DEPT", "jumlah_barang"}, {}},
    };
    return tables;
}

}  // namespace

void LoadAccountTemplates(const ConnectionPtr& conn, const QString& code)
{
    Transaction tx(conn);
    for (const TemplateTable& t : templateTables()) {
        // Table and column names are fixed above; only the code comes from outside.
        const QString table = QString::fromLatin1(t.table);
        const QString source = table + QStringLiteral("_template");
        const int rows
            = conn->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE kodecoa = ?").arg(source), {code}).toInt();
        if (rows == 0) continue;
        conn->exec(QStringLiteral("DELETE FROM %1").arg(table));
        QStringList targets = t.copied, values = t.copied;
        for (const QString& z : t.zeroed) {
            targets << z;
            values << QStringLiteral("0");
        }
        // Rows are added in the key order of the set (rowid order follows insertion).
        conn->exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE kodecoa = ? ORDER BY %5, rowid")
                       .arg(table, targets.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), source,
                            QString::fromLatin1(t.key)),
                   {code});
    }
    tx.commit();
}

QString FirstTemplateCode(const ConnectionPtr& conn)
{
    const QVariant v = conn->scalar(QStringLiteral("SELECT min(kodecoa) FROM coa_template"));
    return v.isNull() ? QString() : v.toString();
}
