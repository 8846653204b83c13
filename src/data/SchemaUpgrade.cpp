#include "data/SchemaUpgrade.h"

#include <QRegularExpression>
#include <algorithm>
#include <initializer_list>

#include "data/Transaction.h"
#include "platform/Log.h"

namespace {

struct ExactColumn {
    const char* table;
    const char* column;
};

// Columns whose values must compare exactly: the save lock ("Y" is not free) and passwords.
const ExactColumn kExactColumns[] = {{"status", "Status"}, {"pelanggan", "pass"}, {"user1", "Password"}};

// The column's definition with a NOCASE collation inside a CREATE TABLE text.
QRegularExpression nocaseDefinition(const QString& column)
{
    return QRegularExpression(
        QStringLiteral(R"(([(,]\s*"?%1"?\s+[A-Za-z]*\s*)COLLATE\s+NOCASE\b)").arg(QRegularExpression::escape(column)),
        QRegularExpression::CaseInsensitiveOption);
}

QString quoteIdent(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', "\"\"") + '"'; }

// SQLite cannot change a column's collation in place: the table is rebuilt under the new
// definition, keeping every row with its rowid (row order matters to several readers) and
// every index and trigger.
void rebuild(const ConnectionPtr& conn, const QString& table, const QString& createSql)
{
    const QString temp = QStringLiteral("kv_upgrade_") + table;
    QStringList columns;
    {
        Statement info(*conn, QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdent(table)));
        while (info.step()) columns << quoteIdent(Connection::columnValue(info.get(), 1).toString());
    }
    QStringList extras;
    {
        Statement s(*conn,
                    QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN "
                                   "('index', 'trigger') AND sql IS NOT NULL ORDER BY rowid"));
        s.bind({table});
        while (s.step()) extras << Connection::columnValue(s.get(), 0).toString();
    }
    const QString createTemp
        = QString(createSql).replace(QRegularExpression(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+("[^"]+"|\S+))"),
                                                        QRegularExpression::CaseInsensitiveOption),
                                     QStringLiteral("CREATE TABLE ") + quoteIdent(temp));
    const QString cols = columns.join(QStringLiteral(", "));
    conn->exec(createTemp);
    conn->exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                   .arg(quoteIdent(temp), cols, quoteIdent(table)));
    conn->exec(QStringLiteral("DROP TABLE %1").arg(quoteIdent(table)));
    conn->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteIdent(temp), quoteIdent(table)));
    for (const QString& sql : std::as_const(extras)) conn->exec(sql);
}

// Columns added since the first schema: {table, column, definition}.
struct AddedColumn {
    const char* table;
    const char* column;
    const char* definition;
};
const AddedColumn kAddedColumns[] = {
    {"TBL_TRANSAKSIPEND", "diambil", "TEXT COLLATE NOCASE"},
    {"TBL_TRANSAKSIPEND", "diambil_stasiun", "TEXT"},
    {"TBL_TRANSAKSIPEND", "diambil_token", "TEXT"},
    {"TBL_TRANSAKSIPEND", "retur", "TEXT COLLATE NOCASE"},
    {"TBL_TRANSAKSIPEND", "retur_diskon", "REAL DEFAULT 0"},
    {"TBL_TRANSAKSIPEND", "retur_voucher", "REAL DEFAULT 0"},
    {"TBL_TRANSAKSIPEND", "retur_dari", "TEXT COLLATE NOCASE"},
    // A return names the sale it returns; returns stored before keep none.
    {"TBL_TRANSAKSI", "retur_dari", "TEXT COLLATE NOCASE"},
    {"TBL_TRANSAKSIHIS", "retur_dari", "TEXT COLLATE NOCASE"},
    {"dpenjualan_temp", "layar", "TEXT"},
    // A return line names the sold line it takes back (its place in its sale), and a sale
    // records how it charged VAT: a return is worked out from them, never guessed.
    {"TDL_DETAILTRANSAKSI", "retur_baris", "INTEGER"},
    {"TDL_DETAILTRANSAKSIHIS", "retur_baris", "INTEGER"},
    {"TDL_DETAILTRANSAKSIPEND", "retur_baris", "INTEGER"},
    {"TBL_TRANSAKSI", "cara_ppn", "TEXT COLLATE NOCASE"},
    {"TBL_TRANSAKSIHIS", "cara_ppn", "TEXT COLLATE NOCASE"},
};

// Tables added since the first schema, each made in a file that holds the table it
// serves: {that table, the statements}.
struct AddedTable {
    const char* beside;
    const char* name;
    const char* sql;
};
const AddedTable kAddedTables[] = {
    {"dpenjualan_temp", "layar_kasir",
     "CREATE TABLE layar_kasir (layar TEXT PRIMARY KEY, stasiun TEXT, kasir TEXT COLLATE NOCASE, detak INTEGER);"
     "CREATE INDEX IF NOT EXISTS ix_dpenjualan_temp_layar ON dpenjualan_temp (layar);"},
    {"layar_kasir", "layar_kasir_dilihat",
     "CREATE TABLE layar_kasir_dilihat (layar TEXT, pengamat TEXT, detak INTEGER, sejak INTEGER, "
     "PRIMARY KEY (layar, pengamat));"},
};

// Indexes added or widened since the first schema: {table, index, its columns}. One is
// made on a table that has its columns; one of the name over other columns is replaced.
struct AddedIndex {
    const char* table;
    const char* name;
    std::initializer_list<const char*> columns;
};
const AddedIndex kAddedIndexes[] = {
    // A committed line looks its row up by screen, sale and line.
    {"dpenjualan_temp", "ix_dpenjualan_temp_layar", {"layar", "nomor", "brs"}},
    // A setting is read by its name, the VAT settings at every line.
    {"tambahan", "ix_tambahan_aplikasi", {"aplikasi"}},
    // A sale's returns are looked up by the sale they return, at every return.
    {"TBL_TRANSAKSI", "ix_TBL_TRANSAKSI_retur_dari", {"retur_dari"}},
    {"TBL_TRANSAKSIHIS", "ix_TBL_TRANSAKSIHIS_retur_dari", {"retur_dari"}},
};

bool hasTable(const ConnectionPtr& conn, const QString& table)
{
    return conn->scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
        .isValid();
}

// The columns of an index, in order; none when there is no such index.
QStringList indexColumns(const ConnectionPtr& conn, const QString& index)
{
    QStringList out;
    Statement info(*conn, QStringLiteral("PRAGMA index_info(%1)").arg(quoteIdent(index)));
    while (info.step()) out << Connection::columnValue(info.get(), 2).toString();
    return out;
}

bool hasColumn(const ConnectionPtr& conn, const QString& table, const QString& column)
{
    Statement info(*conn, QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdent(table)));
    while (info.step())
        if (Connection::columnValue(info.get(), 1).toString().compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

QStringList UpgradeAddedTables()
{
    QStringList out;
    for (const AddedTable& at : kAddedTables) out << QString::fromLatin1(at.name);
    return out;
}

void UpgradeSchema(const ConnectionPtr& conn)
{
    for (const AddedColumn& ac : kAddedColumns) {
        const QString table = QString::fromLatin1(ac.table), column = QString::fromLatin1(ac.column);
        if (!hasTable(conn, table) || hasColumn(conn, table, column)) continue;
        conn->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                       .arg(quoteIdent(table), quoteIdent(column), QString::fromLatin1(ac.definition)));
        qCInfo(lcData).noquote() << "added" << table << "." << column << "in" << conn->path();
    }
    for (const AddedTable& at : kAddedTables) {
        const QString name = QString::fromLatin1(at.name);
        if (!hasTable(conn, QString::fromLatin1(at.beside)) || hasTable(conn, name)) continue;
        Transaction tx(conn);
        conn->execScript(QString::fromLatin1(at.sql));
        tx.commit();
        qCInfo(lcData).noquote() << "added table" << name << "in" << conn->path();
    }
    for (const AddedIndex& ai : kAddedIndexes) {
        const QString table = QString::fromLatin1(ai.table), name = QString::fromLatin1(ai.name);
        if (!hasTable(conn, table)) continue;
        QStringList columns;
        for (const char* c : ai.columns) columns << QString::fromLatin1(c);
        const QStringList now = indexColumns(conn, name);
        if (now == columns) continue;
        if (!std::all_of(columns.begin(), columns.end(), [&](const QString& c) { return hasColumn(conn, table, c); }))
            continue;
        QStringList quoted;
        for (const QString& c : std::as_const(columns)) quoted << quoteIdent(c);
        Transaction tx(conn);
        if (!now.isEmpty()) conn->exec(QStringLiteral("DROP INDEX %1").arg(quoteIdent(name)));
        conn->exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                       .arg(quoteIdent(name), quoteIdent(table), quoted.join(QStringLiteral(", "))));
        tx.commit();
        qCInfo(lcData).noquote() << "index" << name << "on" << table << "now over" << columns.join(QStringLiteral(", "))
                                 << "in" << conn->path();
    }

    for (const ExactColumn& ec : kExactColumns) {
        const QString table = QString::fromLatin1(ec.table);
        const QVariant sql
            = conn->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table});
        if (!sql.isValid()) continue;  // a database without that table has nothing to upgrade
        const QRegularExpression nocase = nocaseDefinition(QString::fromLatin1(ec.column));
        QString createSql = sql.toString();
        if (!nocase.match(createSql).hasMatch()) continue;
        createSql.replace(nocase, QStringLiteral("\\1COLLATE BINARY"));
        Transaction tx(conn);
        rebuild(conn, table, createSql);
        tx.commit();
        qCInfo(lcData).noquote() << "upgraded" << table << "." << ec.column << "to compare exactly in" << conn->path();
    }
}
