#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

#include "DataTestUtil.h"
#include "data/DbErrorBox.h"
#include "data/Recordset.h"
#include "data/SchemaUpgrade.h"
#include "platform/Log.h"
#include "support/ProgramFolder.h"

namespace {

QString logText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

using DiagnosticsTest = ProgramFolderTest;

TEST_F(DiagnosticsTest, ADatabaseFailureIsLoggedWithWhatWasBeingDone)
{
    QWidget window;
    window.setObjectName(QStringLiteral("Dbarang3"));
    Recordset rs;
    try {
        rs.Open(QStringLiteral("SELECT * FROM tabel_rusak"));
        FAIL() << "opened a table that is not there";
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membuka data barang"), &window);
    }
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(folder->messages().boxes[0].text, "Membuka data barang\r\nno such table: tabel_rusak");

    const QString log = logText(folder->logPath());
    EXPECT_TRUE(log.contains(QStringLiteral("kv.data: database error in Dbarang3: Membuka data barang: "
                                            "no such table: tabel_rusak")))
        << log.toStdString();
    // The box itself is logged with its title and window.
    EXPECT_TRUE(log.contains(QStringLiteral("kv.ui: box [Kelvorant Cashier] in Dbarang3: Membuka data barang")));
}

TEST_F(DiagnosticsTest, ABurstOfOneFailureShowsOneBoxAndLogsEvery)
{
    const DbError broken(QStringLiteral("database disk image is malformed"), 11);
    for (int i = 0; i < 10; ++i) {
        ShowDbError(broken, QStringLiteral("Mencari barang"));
        folder->clock().advanceSecs(1);  // a keystroke a second
    }
    EXPECT_EQ(folder->messages().boxes.size(), 1u);
    // Another kind of failure is not part of the burst; a pause ends the burst.
    ShowDbError(DbError(QStringLiteral("disk I/O error"), 10), QStringLiteral("Mencari barang"));
    EXPECT_EQ(folder->messages().boxes.size(), 2u);
    ShowDbError(broken, QStringLiteral("Mencari barang"));
    EXPECT_EQ(folder->messages().boxes.size(), 2u);
    folder->clock().advanceSecs(kDbErrorBurstSecs);
    ShowDbError(broken, QStringLiteral("Mencari barang"));
    EXPECT_EQ(folder->messages().boxes.size(), 3u);
    EXPECT_EQ(logText(folder->logPath()).count(QStringLiteral("database disk image is malformed (code 11)")), 12);
}

TEST_F(DiagnosticsTest, AnIgnoredFailureIsLogged)
{
    LogIgnored(lcSales, "a step of the sales screen", DbError(QStringLiteral("no such column: xyz")));
    EXPECT_TRUE(logText(folder->logPath())
                    .contains(QStringLiteral("kv.sales: ignored failure in a step of the sales screen : "
                                             "no such column: xyz")));
}

TEST_F(DiagnosticsTest, TheLogFileKeepsOneOlderFileAndStaysUnderItsCap)
{
    const QString chunk(1000, QLatin1Char('x'));
    for (int i = 0; i < 2500; ++i) qCInfo(lcData).noquote() << chunk;
    EXPECT_LE(QFileInfo(folder->logPath()).size(), Log::kMaxFileBytes);
    EXPECT_LE(QFileInfo(folder->logPath() + ".1").size(), Log::kMaxFileBytes);
    EXPECT_GT(QFileInfo(folder->logPath() + ".1").size(), Log::kMaxFileBytes / 2);
}

// Tables as an older build wrote them: the save lock and the passwords compared without
// regard to case.
const QString kOldTables = QStringLiteral(R"(
CREATE TABLE status (transaksi TEXT COLLATE NOCASE, Status TEXT COLLATE NOCASE DEFAULT 'y');
CREATE TABLE pelanggan (kode TEXT COLLATE NOCASE, nama TEXT COLLATE NOCASE, pass TEXT COLLATE NOCASE,
                        Status TEXT COLLATE NOCASE DEFAULT 'b');
CREATE INDEX ix_pelanggan_kode ON pelanggan (kode);
CREATE TABLE user1 ("User" TEXT COLLATE NOCASE, Password TEXT COLLATE NOCASE, Flag TEXT COLLATE NOCASE);
INSERT INTO status VALUES ('lain', 'n'), ('simpan', 'Y');
INSERT INTO pelanggan VALUES ('P2', 'Budi', 'Rahasia', 'p'), ('P1', 'Ani', NULL, 'b');
DELETE FROM pelanggan WHERE kode = 'P2';
INSERT INTO pelanggan VALUES ('P3', 'Cici', 'abc', 'b');
INSERT INTO user1 VALUES ('ADMIN', 'hash$Ab', '11');
CREATE TABLE TBL_TRANSAKSIPEND (KD_TRANSAKSI TEXT COLLATE NOCASE, KD_KASIR TEXT COLLATE NOCASE);
INSERT INTO TBL_TRANSAKSIPEND VALUES ('1226010001', 'ANI');
CREATE TABLE dpenjualan_temp (ID INTEGER PRIMARY KEY AUTOINCREMENT, nomor TEXT COLLATE NOCASE, brs INTEGER DEFAULT 0, kasir TEXT COLLATE NOCASE);
INSERT INTO dpenjualan_temp (nomor, kasir) VALUES ('1226010002', 'ANI');
CREATE TABLE TBL_TRANSAKSI (NUM INTEGER PRIMARY KEY AUTOINCREMENT, KD_TRANSAKSI TEXT COLLATE NOCASE, total REAL);
INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, total) VALUES ('1226010003', 61000), ('1226010004', -61000);
)");

TEST(SchemaUpgrade, OldFilesCompareTheLockAndPasswordsExactlyKeepingRowsAndIndexes)
{
    TempDb db(kOldTables);
    const QString rowsBefore
        = db.scalar(
                QStringLiteral("SELECT group_concat(rowid || ':' || kode || ':' || ifnull(pass, '-')) FROM pelanggan"))
              .toString();
    UpgradeSchema(db.conn);
    UpgradeSchema(db.conn);  // a second open finds nothing to do

    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM status WHERE Status = 'y'")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM pelanggan WHERE pass = 'rahasia'")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM pelanggan WHERE pass = 'abc'")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM user1 WHERE Password = 'hash$ab'")).toInt(), 0);
    // Other text still compares without regard to case.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM pelanggan WHERE Status = 'B'")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM status WHERE transaksi = 'SIMPAN'")).toInt(), 1);
    // Rows keep their rowids (row order matters to readers), defaults and indexes stay.
    EXPECT_EQ(db.scalar(QStringLiteral(
                            "SELECT group_concat(rowid || ':' || kode || ':' || ifnull(pass, '-')) FROM pelanggan"))
                  .toString(),
              rowsBefore);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(transaksi) FROM status ORDER BY rowid")).toString(),
              "lain,simpan");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'ix_pelanggan_kode'")).toInt(),
              1);
    db.conn->exec(QStringLiteral("INSERT INTO status (transaksi) VALUES ('baru')"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'baru'")).toString(), "y");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'kv_upgrade%'")).toInt(), 0);
    // Held sales gain the columns naming the screen that recalled one (empty, so listed)
    // and a held return's kind and carried amounts (none: a sale).
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSIPEND WHERE diambil IS NULL AND "
                                       "diambil_stasiun IS NULL AND diambil_token IS NULL AND retur IS NULL AND "
                                       "retur_diskon = 0 AND retur_voucher = 0 AND KD_KASIR = 'ani'"))
                  .toInt(),
              1);
    // The line journal gains the screen its rows belong to (none for an older row: no
    // screen runs it), beside the table of running screens, and its rows are indexed by
    // screen, sale and line.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT count(*) FROM dpenjualan_temp WHERE layar IS NULL AND kasir = 'ani'")).toInt(),
        1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM layar_kasir")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM layar_kasir_dilihat")).toInt(), 0);
    QStringList indexed;
    Statement info(*db.conn, QStringLiteral("PRAGMA index_info(ix_dpenjualan_temp_layar)"));
    while (info.step()) indexed << info.value(2).toString();
    EXPECT_EQ(indexed, QStringList({"layar", "nomor", "brs"}));
    // A sale gains the sale it returns, indexed; the rows already there, an older return
    // among them, name none and keep their figures.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(KD_TRANSAKSI || ':' || total || ':' || "
                                       "ifnull(retur_dari, '-')) FROM TBL_TRANSAKSI"))
                  .toString(),
              "1226010003:61000.0:-,1226010004:-61000.0:-");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSIPEND WHERE retur_dari IS NULL")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'ix_TBL_TRANSAKSI_retur_dari'"))
                  .toString(),
              R"(CREATE INDEX "ix_TBL_TRANSAKSI_retur_dari" ON "TBL_TRANSAKSI" ("retur_dari"))");
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
}

}  // namespace
