#include "core/ItemMaster.h"
#include "platform/NumberFormat.h"

#include "core/SettingRows.h"
#include "core/StatementHelpers.h"
#include "data/LikePattern.h"
#include "data/Recordset.h"
#include "data/Transaction.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kListColumns = QStringLiteral(
    "select ID,kode,barcode,nama,jumlah_akhir,jumlah_etalase,nunit,harga_jual,harga_jual1,harga_jual2 from barang ");

QVariant col(Statement& st, int i) { return Connection::columnValue(st.get(), i); }

// The list is read into memory in one pass; the order is a sort of the result ("+kode"
// keeps SQLite from walking the code index with a page fetch per row).
std::vector<ItemListRow> readList(const ConnectionPtr& conn, const QString& sql, const QVariantList& params)
{
    std::vector<ItemListRow> rows;
    Statement st(*conn, sql);
    st.bind(params);
    while (st.step()) {
        ItemListRow r;
        r.id = col(st, 0).toLongLong();
        r.kode = col(st, 1).toString();
        r.barcode = col(st, 2);
        r.nama = col(st, 3).toString();
        r.jumlahAkhir = col(st, 4);
        r.jumlahEtalase = col(st, 5);
        r.nunit = col(st, 6).toString();
        r.hargaJual = ColumnNumber(col(st, 7));
        r.hargaJual1 = ColumnNumber(col(st, 8));
        r.hargaJual2 = ColumnNumber(col(st, 9));
        rows.push_back(std::move(r));
    }
    return rows;
}

bool exists(const ConnectionPtr& conn, const QString& sql, const QVariantList& params)
{
    return conn->scalar(sql, params).isValid();
}

}  // namespace

std::vector<ItemListRow> ItemListQuery::All(const ConnectionPtr& conn)
{
    return readList(conn, kListColumns + QStringLiteral("where status = 'Aktif' order by +kode"), {});
}

std::vector<ItemListRow> ItemListQuery::Search(const ConnectionPtr& conn, const QString& text)
{
    const QString like = LikeContains(text.trimmed());
    return readList(conn,
                    kListColumns
                        + QStringLiteral("where status = 'Aktif' and (kode like ?1 escape '\\' or nama like ?1 "
                                         "escape '\\' or barcode like ?1 escape '\\') order by ID"),
                    {like});
}

namespace {
// The search text is matched literally: "%" and "_" are escaped for LIKE. Each side of
// the OR carries its own conditions. "+nama" sorts after one pass over the table, in
// the name index's order (rowid breaks ties): walking that index instead fetches every
// item's page at random.
const QString kPickerSearchLimitedSql
    = QStringLiteral("SELECT status, kode, nama, harga_beli, harga_jual, jumlah_etalase FROM barang "
                     "WHERE status = 'Aktif' AND jumlah_etalase > 0 AND nama LIKE ? ESCAPE '\\' "
                     "OR status = 'Aktif' AND jumlah_etalase > 0 AND kode LIKE ? ESCAPE '\\' ORDER BY +nama, rowid");
const QString kPickerSearchSql
    = QStringLiteral("SELECT status, kode, nama, harga_beli, harga_jual, jumlah_etalase FROM barang "
                     "WHERE status = 'Aktif' AND kode LIKE ? ESCAPE '\\' "
                     "OR status = 'Aktif' AND nama LIKE ? ESCAPE '\\' ORDER BY +nama, rowid");
}  // namespace

ItemPickerRows ItemPickerQuery::Search(const ConnectionPtr& conn, const QString& text, bool shelfStockOnly)
{
    const QString pattern = LikeContains(text.trimmed());
    Recordset found;
    found.Open(shelfStockOnly ? kPickerSearchLimitedSql : kPickerSearchSql, conn, {pattern, pattern});
    ItemPickerRows rows;
    rows.cells.reserve(qsizetype(std::max(0, found.RecordCount())) * kColumns);
    const QString status = QStringLiteral("status"), kode = QStringLiteral("kode"), nama = QStringLiteral("nama"),
                  shelf = QStringLiteral("jumlah_etalase"), price = QStringLiteral("harga_jual");
    for (found.MoveFirst(); !found.Eof(); found.MoveNext(), ++rows.count) {
        rows.cells << found.Text(status) << found.Text(kode) << found.Text(nama)
                   << found.Text(shelf)
                   // Always the first-tier price, whatever tier the sales screen uses.
                   << FormatStandard(found.Number(price));
    }
    return rows;
}

QString ItemListQuery::PlainNumber(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return v.toString();
    return ::PlainNumber(d);
}

bool ItemStore::CodeExists(const ConnectionPtr& conn, const QString& kode)
{
    return exists(conn, QStringLiteral("select 1 from barang where kode = ? limit 1"), {kode.trimmed()});
}

QString ItemStore::LastCode(const ConnectionPtr& conn)
{
    if (const std::optional<QString> last = SettingRows::Fresh(conn).Text(QStringLiteral("br"))) return *last;
    conn->exec(QStringLiteral("insert into tambahan (aplikasi, Status) values ('-', 'br')"));
    return QStringLiteral("-");
}

SaveOutcome ItemStore::SaveNewItem(const ConnectionPtr& conn, const NewItem& item)
{
    const QString kode = item.kode.trimmed();
    const QString nama = item.nama.trimmed();
    if (kode.isEmpty() || nama.isEmpty()) return SaveOutcome::Incomplete;
    Transaction tx(conn);
    if (CodeExists(conn, kode)) return SaveOutcome::CodeTaken;
    conn->exec(
        QStringLiteral(
            "insert into barang (kode, nama, harga_beli, hpp, harga_jual, perkiraan_barang, deskripsi_barang, "
            "perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, stok_min, jumlah_awal, "
            "jumlah_akhir, jumlah_beli, total_beli, Status, nunit, bunit, konversi, KD_GROUP, KD_DEPT) values "
            "(?, ?, ?, ?, ?, '01.1301', 'PERSEDIAAN BARANG', '04.1101', 'PENDAPATAN', '05.1101', 'HPP', ?, ?, ?, "
            "?, ?, 'Aktif', ?, ?, ?, '999', '999')"),
        {kode, nama, item.hargaBeli, item.hargaBeli, item.hargaJual, item.stokMin, item.jumlah, item.jumlah,
         item.jumlah, item.jumlah * item.hargaBeli, item.nunit, item.bunit, item.konversi});
    if (conn->exec(QStringLiteral("update tambahan set aplikasi = ? where status = 'br'"), {kode}) == 0)
        conn->exec(QStringLiteral("insert into tambahan (aplikasi, Status) values (?, 'br')"), {kode});
    if (conn->exec(QStringLiteral("update ceksetup set Status = 's' where nama = 'barang'")) == 0)
        throw DbError(QStringLiteral("ceksetup has no row \"barang\""));
    tx.commit();
    return SaveOutcome::Saved;
}

// ---- groups

std::vector<GroupRow> GroupStore::All(const ConnectionPtr& conn)
{
    std::vector<GroupRow> rows;
    Statement st(*conn, QStringLiteral("select KD_GROUP, NM_GROUP from TBL_GROUP"));
    while (st.step()) rows.push_back({col(st, 0).toString(), col(st, 1).toString()});
    return rows;
}

std::vector<GroupRow> GroupStore::Search(const ConnectionPtr& conn, const QString& text)
{
    std::vector<GroupRow> rows;
    Statement st(*conn,
                 QStringLiteral("select KD_GROUP, NM_GROUP from TBL_GROUP where KD_GROUP like ?1 escape '\\' "
                                "or NM_GROUP like ?1 escape '\\'"));
    st.bind({LikeContains(text.trimmed())});
    while (st.step()) rows.push_back({col(st, 0).toString(), col(st, 1).toString()});
    return rows;
}

bool GroupStore::Find(const ConnectionPtr& conn, const QString& kode, GroupRow* out)
{
    Statement st(*conn, QStringLiteral("select KD_GROUP, NM_GROUP from TBL_GROUP where KD_GROUP = ? limit 1"));
    st.bind({kode.trimmed()});
    if (!st.step()) return false;
    if (out) *out = {col(st, 0).toString(), col(st, 1).toString()};
    return true;
}

int GroupStore::Count(const ConnectionPtr& conn)
{
    return conn->scalar(QStringLiteral("select count(*) from TBL_GROUP")).toInt();
}

SaveOutcome GroupStore::Add(const ConnectionPtr& conn, const QString& kode, const QString& nama)
{
    const QString k = kode.trimmed(), n = nama.trimmed();
    if (k.isEmpty() || n.isEmpty()) return SaveOutcome::Incomplete;
    Transaction tx(conn);
    if (Find(conn, k, nullptr)) return SaveOutcome::CodeTaken;
    conn->exec(QStringLiteral("insert into TBL_GROUP (KD_GROUP, NM_GROUP) values (?, ?)"), {k, n});
    tx.commit();
    return SaveOutcome::Saved;
}

SaveOutcome GroupStore::Rename(const ConnectionPtr& conn, const QString& kode, const QString& nama)
{
    const QString k = kode.trimmed(), n = nama.trimmed();
    if (k.isEmpty() || n.isEmpty()) return SaveOutcome::Incomplete;
    Transaction tx(conn);
    if (conn->exec(QStringLiteral("update TBL_GROUP set NM_GROUP = ? where KD_GROUP = ?"), {n, k}) == 0)
        return SaveOutcome::NotFound;
    tx.commit();
    return SaveOutcome::Saved;
}

SaveOutcome GroupStore::Delete(const ConnectionPtr& conn, const QString& kode)
{
    Transaction tx(conn);
    if (conn->exec(QStringLiteral("delete from TBL_GROUP where KD_GROUP = ?"), {kode.trimmed()}) == 0)
        return SaveOutcome::NotFound;
    tx.commit();
    return SaveOutcome::Saved;
}

// ---- departments

namespace {
std::vector<DeptRow> readDepts(Statement& st)
{
    std::vector<DeptRow> rows;
    while (st.step()) rows.push_back({col(st, 0).toString(), col(st, 1).toString(), col(st, 2).toString()});
    return rows;
}
}  // namespace

std::vector<DeptRow> DeptStore::All(const ConnectionPtr& conn)
{
    Statement st(*conn, QStringLiteral("select CODE_DEPT, CODE_GROUP, NAMA_DEPT from TBL_DEPT"));
    return readDepts(st);
}

std::vector<DeptRow> DeptStore::Search(const ConnectionPtr& conn, const QString& text)
{
    Statement st(*conn,
                 QStringLiteral("select CODE_DEPT, CODE_GROUP, NAMA_DEPT from TBL_DEPT where NAMA_DEPT like ?1 "
                                "escape '\\' or CODE_DEPT like ?1 escape '\\'"));
    st.bind({LikeContains(text.trimmed())});
    return readDepts(st);
}

bool DeptStore::Find(const ConnectionPtr& conn, const QString& kode, const QString& grup, DeptRow* out)
{
    Statement st(*conn,
                 QStringLiteral("select CODE_DEPT, CODE_GROUP, NAMA_DEPT from TBL_DEPT where CODE_DEPT = ? and "
                                "CODE_GROUP = ? limit 1"));
    st.bind({kode.trimmed(), grup.trimmed()});
    auto rows = readDepts(st);
    if (rows.empty()) return false;
    if (out) *out = rows.front();
    return true;
}

SaveOutcome DeptStore::Add(const ConnectionPtr& conn, const DeptRow& d)
{
    const QString k = d.kode.trimmed(), g = d.grup.trimmed(), n = d.nama.trimmed();
    if (k.isEmpty() || g.isEmpty() || n.isEmpty()) return SaveOutcome::Incomplete;
    Transaction tx(conn);
    if (!GroupStore::Find(conn, g, nullptr)) return SaveOutcome::NoGroup;
    if (Find(conn, k, g, nullptr)) return SaveOutcome::CodeTaken;
    if (exists(conn, QStringLiteral("select 1 from TBL_DEPT where CODE_GROUP = ? and NAMA_DEPT = ? limit 1"), {g, n}))
        return SaveOutcome::NameTaken;
    conn->exec(QStringLiteral("insert into TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT) values (?, ?, ?)"), {k, g, n});
    tx.commit();
    return SaveOutcome::Saved;
}

SaveOutcome DeptStore::Rename(const ConnectionPtr& conn, const DeptRow& d)
{
    const QString k = d.kode.trimmed(), g = d.grup.trimmed(), n = d.nama.trimmed();
    if (k.isEmpty() || g.isEmpty() || n.isEmpty()) return SaveOutcome::Incomplete;
    Transaction tx(conn);
    if (!Find(conn, k, g, nullptr)) return SaveOutcome::NotFound;
    if (exists(
            conn,
            QStringLiteral("select 1 from TBL_DEPT where CODE_GROUP = ? and NAMA_DEPT = ? and CODE_DEPT <> ? limit 1"),
            {g, n, k}))
        return SaveOutcome::NameTaken;
    conn->exec(QStringLiteral("update TBL_DEPT set NAMA_DEPT = ? where CODE_DEPT = ? and CODE_GROUP = ?"), {n, k, g});
    tx.commit();
    return SaveOutcome::Saved;
}

SaveOutcome DeptStore::Delete(const ConnectionPtr& conn, const QString& kode, const QString& grup)
{
    Transaction tx(conn);
    if (conn->exec(QStringLiteral("delete from TBL_DEPT where CODE_DEPT = ? and CODE_GROUP = ?"),
                   {kode.trimmed(), grup.trimmed()})
        == 0)
        return SaveOutcome::NotFound;
    tx.commit();
    return SaveOutcome::Saved;
}

std::vector<DeletedItemRow> DeletedItems(const ConnectionPtr& conn)
{
    std::vector<DeletedItemRow> rows;
    Statement st(*conn, QStringLiteral("select distinct kode, nama from TDL_DETAILTRANSAKSI where status = 'x'"));
    while (st.step()) rows.push_back({col(st, 0).toString(), col(st, 1).toString()});
    return rows;
}
