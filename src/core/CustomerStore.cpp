#include "core/CustomerStore.h"

#include "core/SettingRows.h"
#include "data/Recordset.h"
#include "data/Transaction.h"
#include "platform/Clock.h"
#include "platform/NumberFormat.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The columns an update writes, in the order of its SET list.
const QStringList kUpdateColumns = {QStringLiteral("tgl_registrasi"),
                                    QStringLiteral("nama"),
                                    QStringLiteral("alamat"),
                                    QStringLiteral("kota"),
                                    QStringLiteral("propinsi"),
                                    QStringLiteral("perkiraan"),
                                    QStringLiteral("deskripsi"),
                                    QStringLiteral("kode_sales"),
                                    QStringLiteral("nama_sales"),
                                    QStringLiteral("kodepos"),
                                    QStringLiteral("kontak"),
                                    QStringLiteral("telepon"),
                                    QStringLiteral("fax"),
                                    QStringLiteral("email"),
                                    QStringLiteral("keterangan"),
                                    QStringLiteral("batas_kredit"),
                                    QStringLiteral("status2")};

QVariantList UpdateValues(const CustomerRecord& c)
{
    return {c.tgl_registrasi.toString(kDateFormat),
            c.nama.trimmed(),
            c.alamat,
            c.kota,
            c.propinsi,
            c.perkiraan,
            c.deskripsi,
            c.kode_sales,
            c.nama_sales,
            c.kodepos,
            c.kontak,
            c.telepon,
            c.fax,
            c.email,
            c.keterangan,
            c.batas_kredit.value_or(0),
            c.aktif ? QStringLiteral("a") : QStringLiteral("ta")};
}

bool Blank(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

bool CustomerStore::Incomplete(const CustomerRecord& c)
{
    for (const QString* s : {&c.kode, &c.nama, &c.alamat, &c.perkiraan, &c.keterangan, &c.kota, &c.propinsi, &c.kodepos,
                             &c.kontak, &c.telepon, &c.fax, &c.email, &c.kode_sales, &c.nama_sales})
        if (Blank(*s)) return true;
    return !c.batas_kredit.has_value();
}

bool CustomerStore::CodeExists(const ConnectionPtr& conn, const QString& kode)
{
    // kode is NOCASE: a code differing only in case is the same code.
    return conn->scalar(QStringLiteral("SELECT 1 FROM pelanggan WHERE kode = ? LIMIT 1"), {kode.trimmed()}).isValid();
}

QString CustomerStore::LastCode(const ConnectionPtr& conn)
{
    const QString key = QStringLiteral("pl");
    if (const std::optional<QString> last = SettingRows::Fresh(conn).Text(key)) return *last;
    conn->exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('-', 'pl')"));
    return SettingRows::Fresh(conn).Text(key, QString());
}

CustomerStore::Result CustomerStore::SaveNew(const ConnectionPtr& conn, const CustomerRecord& c)
{
    if (Incomplete(c)) return Result::Incomplete;
    const QString kode = c.kode.trimmed();
    Transaction tx(conn);
    // Checked again here: another station may have stored the code since the box was left.
    if (CodeExists(conn, kode)) return Result::Duplicate;
    conn->exec(QStringLiteral("INSERT INTO pelanggan (tgl_registrasi, kode, perkiraan, deskripsi, nama, alamat, kota, "
                              "kode_sales, nama_sales, propinsi, kodepos, kontak, telepon, fax, email, keterangan, "
                              "batas_kredit, Status, status2) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'b', 'a')"),
               {c.tgl_registrasi.toString(kDateFormat), kode, c.perkiraan, c.deskripsi, c.nama.trimmed(), c.alamat,
                c.kota, c.kode_sales, c.nama_sales, c.propinsi, c.kodepos, c.kontak, c.telepon, c.fax, c.email,
                c.keterangan, c.batas_kredit.value_or(0)});
    if (conn->exec(QStringLiteral("UPDATE tambahan SET aplikasi = ? WHERE Status = 'pl'"), {kode}) == 0)
        throw DbError(QStringLiteral("Baris kode terakhir pelanggan (pl) tidak ada di tambahan"));
    if (conn->exec(QStringLiteral("UPDATE ceksetup SET Status = 's' WHERE nama = 'pelanggan'")) == 0)
        throw DbError(QStringLiteral("Baris ceksetup 'pelanggan' tidak ada"));
    tx.commit();
    return Result::Saved;
}

std::optional<LoadedCustomer> CustomerStore::Load(const ConnectionPtr& conn, const QString& kode)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT kode, tgl_registrasi, nama, alamat, kota, propinsi, perkiraan, deskripsi, "
                           "kode_sales, nama_sales, kodepos, kontak, telepon, fax, email, keterangan, batas_kredit, "
                           "status2 FROM pelanggan WHERE kode = ? COLLATE BINARY LIMIT 1"),
            conn, {kode});
    if (rs.Eof()) return std::nullopt;
    LoadedCustomer l;
    CustomerRecord& c = l.record;
    c.kode = rs.Text(QStringLiteral("kode"));
    // A NULL or unreadable date shows as today.
    c.tgl_registrasi = ParseDateText(rs.Text(QStringLiteral("tgl_registrasi"))).value_or(Clock::instance().today());
    c.nama = rs.Text(QStringLiteral("nama"));
    c.alamat = rs.Text(QStringLiteral("alamat"));
    c.kota = rs.Text(QStringLiteral("kota"));
    c.propinsi = rs.Text(QStringLiteral("propinsi"));
    c.perkiraan = rs.Text(QStringLiteral("perkiraan"));
    c.deskripsi = rs.Text(QStringLiteral("deskripsi"));
    c.kode_sales = rs.Text(QStringLiteral("kode_sales"));
    c.nama_sales = rs.Text(QStringLiteral("nama_sales"));
    c.kodepos = rs.Text(QStringLiteral("kodepos"));
    c.kontak = rs.Text(QStringLiteral("kontak"));
    c.telepon = rs.Text(QStringLiteral("telepon"));
    c.fax = rs.Text(QStringLiteral("fax"));
    c.email = rs.Text(QStringLiteral("email"));
    c.keterangan = rs.Text(QStringLiteral("keterangan"));
    c.batas_kredit = rs.Number(QStringLiteral("batas_kredit"));
    c.aktif = rs.Text(QStringLiteral("status2")) == QStringLiteral("a");
    l.stored.insert(QStringLiteral("kode"), rs.Field(QStringLiteral("kode")));
    for (const QString& col : kUpdateColumns) l.stored.insert(col, rs.Field(col));
    return l;
}

CustomerStore::Result CustomerStore::Update(const ConnectionPtr& conn, const LoadedCustomer& loaded,
                                            const CustomerRecord& edited)
{
    if (Blank(edited.nama) || Blank(loaded.record.kode)) return Result::Incomplete;
    if (!edited.batas_kredit) return Result::Incomplete;  // an emptied limit would read as no limit
    QStringList sets, where;
    for (const QString& col : kUpdateColumns) {
        sets << col + QStringLiteral(" = ?");
        where << col + QStringLiteral(" IS ? COLLATE BINARY");
    }
    QVariantList params = UpdateValues(edited);
    params << loaded.stored.value(QStringLiteral("kode"));
    for (const QString& col : kUpdateColumns) params << loaded.stored.value(col);
    const QString sql = QStringLiteral("UPDATE pelanggan SET ") + sets.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE kode = ? COLLATE BINARY AND ") + where.join(QStringLiteral(" AND "));
    Transaction tx(conn);
    if (conn->exec(sql, params) != 1) return Result::Changed;
    tx.commit();
    return Result::Saved;
}
