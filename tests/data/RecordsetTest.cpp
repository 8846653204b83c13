#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <cstring>

#include "DataTestUtil.h"
#include "data/Recordset.h"

namespace {

const QString kShop = QStringLiteral(R"(
CREATE TABLE barang (id INTEGER PRIMARY KEY, kode TEXT COLLATE NOCASE, nama TEXT COLLATE NOCASE,
                     harga REAL DEFAULT 0, stok INTEGER DEFAULT 0, tanggal DATE, jam TIME, dibuat DATETIME,
                     status TEXT COLLATE NOCASE DEFAULT 'b');
INSERT INTO barang (id, kode, nama, harga, stok, tanggal) VALUES
  (1, 'A01', 'Sabun', 1500, 10, '2024-01-05'),
  (2, 'a02', 'Sampo', 2500.5, 5, NULL),
  (3, 'B01', 'Roti O''Brien', 5, 0, NULL),
  (4, 'A01', 'Sabun besar', 4000, 5, NULL),
  (5, 'C01', 'Kopi', 5.0, 1, NULL);
CREATE TABLE kategori (kode TEXT, nama TEXT);
INSERT INTO kategori VALUES ('A01', 'Mandi');
)");

class RecordsetTest : public ::testing::Test {
protected:
    TempDb db {kShop};

    Recordset open(const QString& sql = QStringLiteral("SELECT * FROM barang ORDER BY id"))
    {
        Recordset rs;
        rs.Open(sql, db.conn);
        return rs;
    }
    QVariant stored(const QString& column, int id) const
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM barang WHERE id = ?").arg(column), {id});
    }
    qlonglong rows() const { return db.scalar(QStringLiteral("SELECT count(*) FROM barang")).toLongLong(); }
};

TEST_F(RecordsetTest, SnapshotPositionsAndColumns)
{
    Recordset rs = open();
    EXPECT_EQ(rs.State(), Recordset::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_FALSE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(rs.ColumnNames(),
              QStringList({"id", "kode", "nama", "harga", "stok", "tanggal", "jam", "dibuat", "status"}));
    // Field names without regard to case.
    EXPECT_EQ(rs.Field("NAMA").toString(), "Sabun");
    EXPECT_EQ(rs.Text("Nama"), "Sabun");
    EXPECT_THROW(rs.Field("tidak_ada"), DbError);

    rs.MoveLast();
    EXPECT_EQ(rs.Field("id").toInt(), 5);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.Field("id"), DbError);
    EXPECT_THROW(rs.MoveNext(), DbError);
    rs.MovePrevious();
    EXPECT_EQ(rs.Field("id").toInt(), 5);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_FALSE(rs.Eof());

    Recordset empty = open(QStringLiteral("SELECT * FROM barang WHERE 0"));
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    empty.MoveFirst();
    EXPECT_TRUE(empty.Eof());

    rs.Close();
    EXPECT_EQ(rs.State(), Recordset::adStateClosed);
    EXPECT_THROW(rs.RecordCount(), DbError);
}

TEST_F(RecordsetTest, FindSearchesForwardFromTheCurrentRow)
{
    struct Case {
        const char* name;
        int startId;  // the current row before the search; 0 = at EOF
        const char* column;
        QVariant value;
        int foundId;  // 0 = not found, standing at EOF
    };
    const Case cases[] = {
        {"current row is tested", 1, "kode", "A01", 1},
        {"text without regard to case", 1, "KODE", "a01", 1},
        {"later match", 2, "kode", "A01", 4},
        {"no match after the current row", 5, "kode", "A01", 0},
        {"stays at EOF", 0, "kode", "A01", 0},
        {"earlier rows are not searched", 3, "nama", "sampo", 0},
        {"number column, text value", 1, "harga", "5", 3},
        {"number column, formatted text", 1, "harga", "2,500.50", 2},
        {"number column, number value", 4, "harga", 5, 5},
        {"integer column, double value", 1, "stok", 5.0, 2},
        {"value holding a quote", 1, "nama", "roti o'brien", 3},
        {"date column, typed date", 1, "tanggal", "05/01/24", 1},
        {"NULL finds NULL", 1, "tanggal", QVariant(), 2},
        {"no such value", 1, "kode", "Z99", 0},
    };
    Recordset rs = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rs.MoveFirst();
        if (c.startId == 0) {
            rs.MoveLast();
            rs.MoveNext();
        } else {
            ASSERT_TRUE(rs.Find("id", c.startId));
        }
        const bool found = rs.Find(c.column, c.value);
        EXPECT_EQ(found, c.foundId != 0);
        if (c.foundId == 0) {
            EXPECT_TRUE(rs.Eof());
        } else {
            EXPECT_EQ(rs.Field("id").toInt(), c.foundId);
        }
    }
    EXPECT_THROW(rs.Find("tidak_ada", "x"), DbError);
}

TEST_F(RecordsetTest, FindSeesTheResultSetsOwnWrites)
{
    Recordset rs = open();
    ASSERT_TRUE(rs.Find("kode", "A01"));  // builds the column's index

    rs.MoveFirst();
    ASSERT_TRUE(rs.Find("id", 2));
    rs.SetField("kode", "A01");
    rs.Update();
    rs.MoveFirst();
    ASSERT_TRUE(rs.Find("id", 4));
    rs.Delete();
    rs.AddNew();
    rs.SetField("kode", "a01");
    rs.SetField("nama", "Sabun baru");
    rs.Update();
    const int newId = rs.Field("id").toInt();

    QList<int> seen;
    rs.MoveFirst();
    while (rs.Find("kode", "A01")) {
        seen << rs.Field("id").toInt();
        rs.MoveNext();
    }
    EXPECT_EQ(seen, QList<int>({1, 2, newId}));
}

TEST_F(RecordsetTest, ASnapshotDoesNotSeeLaterWritesUntilReopened)
{
    Recordset first = open();
    Recordset second;
    second.Open(QStringLiteral("SELECT * FROM barang ORDER BY id"), db.another());
    ASSERT_TRUE(second.Find("id", 1));
    second.SetField("nama", "Sabun cair");
    second.Update();
    second.AddNew();
    second.SetField("kode", "D01");
    second.Update();

    EXPECT_EQ(first.Text("nama"), "Sabun");
    EXPECT_EQ(first.RecordCount(), 5);
    first.Open(QStringLiteral("SELECT * FROM barang ORDER BY id"), db.conn);
    EXPECT_EQ(first.Text("nama"), "Sabun cair");
    EXPECT_EQ(first.RecordCount(), 6);
}

// A result set whose statement the connection keeps prepared reads as a fresh one: new
// values, another connection's commits, a nested open of the same text, and it stays
// writable.
TEST_F(RecordsetTest, AKeptStatementReadsAndWritesAsAFreshOne)
{
    const QString sql = QStringLiteral("SELECT * FROM barang WHERE kode = ? ORDER BY id LIMIT 1");
    const auto kept = [&](const char* kode) {
        Recordset rs;
        rs.Open(sql, db.conn, {QString::fromLatin1(kode)}, Statement::Reuse);
        return rs;
    };
    Recordset a = kept("A01");
    ASSERT_EQ(a.RecordCount(), 1);
    EXPECT_EQ(a.Text("nama"), "Sabun");
    // The same text while nothing holds it, and with the first result set still open.
    Recordset c = kept("c01");
    EXPECT_EQ(c.Text("nama"), "Kopi");
    EXPECT_EQ(kept("Z99").RecordCount(), 0);
    db.another()->exec(QStringLiteral("UPDATE barang SET nama = 'Kopi susu' WHERE id = 5"));
    EXPECT_EQ(kept("C01").Text("nama"), "Kopi susu");
    EXPECT_EQ(c.Text("nama"), "Kopi");  // a snapshot as ever
    // Writable by its row, and the change read back by the kept statement.
    a.SetField("harga", 1750);
    a.Update();
    EXPECT_EQ(stored("harga", 1).toDouble(), 1750);
    EXPECT_EQ(kept("A01").Number("harga"), 1750);
    // A column added under the kept statement is read by the next open.
    db.conn->exec(QStringLiteral("ALTER TABLE barang ADD COLUMN rak TEXT DEFAULT 'R1'"));
    const Recordset after = kept("A01");
    EXPECT_EQ(after.Text("rak"), "R1");
    EXPECT_EQ(after.Number("harga"), 1750);
}

TEST_F(RecordsetTest, ASecondCursorSharesTheSnapshotUntilEitherWrites)
{
    Recordset first = open();
    ASSERT_TRUE(first.Find("kode", "A01"));  // an index built before the second cursor opens
    Recordset second;
    second.OpenCursorOn(first);
    EXPECT_EQ(second.RecordCount(), 5);
    EXPECT_EQ(second.Field("id").toInt(), 1);  // its own position, at the first row
    second.MoveLast();
    EXPECT_EQ(first.Field("id").toInt(), 1);

    // Writes through the second cursor reach the database, and the first keeps its snapshot.
    second.MoveFirst();
    ASSERT_TRUE(second.Find("id", 2));
    second.SetField("kode", "A01");
    second.Update();
    second.MoveFirst();
    ASSERT_TRUE(second.Find("id", 4));
    second.Delete();
    second.AddNew();
    second.SetField("kode", "A01");
    second.Update();
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(stored("kode", 2).toString(), "A01");

    auto found = [](Recordset& rs) {
        QList<int> ids;
        rs.MoveFirst();
        while (rs.Find("kode", "A01")) {
            ids << rs.Field("id").toInt();
            rs.MoveNext();
        }
        return ids;
    };
    EXPECT_EQ(found(first), QList<int>({1, 4}));
    EXPECT_EQ(first.RecordCount(), 5);
    EXPECT_EQ(found(second), QList<int>({1, 2, 6}));
    EXPECT_EQ(second.RecordCount(), 5);

    // A write through the first after that leaves the second as it was; closing one
    // leaves the other readable.
    first.MoveFirst();
    first.SetField("nama", "Sabun mandi");
    first.Update();
    second.MoveFirst();
    EXPECT_EQ(second.Text("nama"), "Sabun");
    first.Close();
    EXPECT_EQ(found(second), QList<int>({1, 2, 6}));

    Recordset closed;
    EXPECT_THROW(second.OpenCursorOn(closed), DbError);
}

TEST_F(RecordsetTest, ALargeSnapshotReadsEveryCell)
{
    // Enough cells to fill several chunks of the cell storage.
    db.conn->execScript(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 6 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                       "INSERT INTO barang (id, kode, nama, harga) SELECT i, 'K' || i, 'Nama ' || i, i * 0.5 FROM n;"));
    Recordset rs = open();
    ASSERT_EQ(rs.RecordCount(), 20000);
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++n;
        ASSERT_EQ(rs.Field("id").toInt(), n);
        if (n > 5) {
            ASSERT_EQ(rs.Text("nama"), QStringLiteral("Nama %1").arg(n));
            ASSERT_EQ(rs.Number("harga"), n * 0.5);
        }
    }
    EXPECT_EQ(n, 20000);
    rs.MoveFirst();
    ASSERT_TRUE(rs.Find("kode", "K19999"));
    EXPECT_EQ(rs.Field("id").toInt(), 19999);
}

// A column is held by the kind of its values: every cell must still read back as stored
// when a column mixes kinds, holds only NULLs until late, holds the extreme values or long
// texts, and when a write changes a column's kind.
TEST(RecordsetColumns, EveryCellReadsBackAsStoredWhateverItsColumnHolds)
{
    TempDb db(QStringLiteral(R"(
CREATE TABLE t (nilai REAL, bulat INTEGER, teks TEXT, isi BLOB, kosong TEXT, telat REAL, bebas);
INSERT INTO t VALUES (1.5, -9223372036854775808, 'a', x'00ff', NULL, NULL, 1);
INSERT INTO t VALUES (NULL, 9223372036854775807, '', NULL, NULL, NULL, 2);
INSERT INTO t VALUES ('bukan angka', NULL, NULL, x'', NULL, -0.0, 3);
INSERT INTO t VALUES (-1e308, 0, printf('%.300c', 'x'), 'teks', NULL, 2.25, 4);
INSERT INTO t VALUES (0, 7, 'Aktif', x'01', NULL, NULL, 5);
)"));
    const QString sql = QStringLiteral("SELECT rowid AS r, * FROM t ORDER BY rowid");
    const auto expectAsStored = [&](Recordset& rs) {
        const CellBlock stored = ReadCellBlock(db.conn, sql);
        ASSERT_EQ(stored.rows(), rs.RecordCount());
        int row = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
            int i = 1;  // after the rowid
            for (const QString& c : rs.ColumnNames()) {
                SCOPED_TRACE(QStringLiteral("row %1, %2").arg(rs.AbsolutePosition()).arg(c).toStdString());
                const QVariant want = stored.value(row, i++);
                const QVariant got = rs.Field(c);
                EXPECT_EQ(got.typeId(), want.typeId());
                EXPECT_EQ(got, want);
                EXPECT_EQ(rs.IsNull(c), want.isNull());
            }
        }
    };
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM t ORDER BY rowid"), db.conn);
    expectAsStored(rs);
    rs.MoveFirst();
    EXPECT_EQ(rs.Text("teks"), "a");
    rs.MoveLast();
    EXPECT_EQ(rs.Text("teks"), "Aktif");

    // Writes that turn a column of integers into a mixed one, NULL a text and give the
    // column of NULLs its first value.
    rs.MoveFirst();
    ASSERT_TRUE(rs.Find("bebas", 2));
    rs.SetField("bebas", "dua");
    rs.SetField("teks", QVariant());
    rs.SetField("kosong", "isi");
    rs.Update();
    ASSERT_TRUE(rs.Find("bulat", 7));
    rs.SetField("bulat", 8);
    rs.Update();
    rs.AddNew();
    rs.SetField("bulat", -9223372036854775807LL - 1);
    rs.SetField("teks", "baru");
    rs.Update();
    expectAsStored(rs);
}

// Where the result set reads a cell otherwise than the database holds it (the kind, the
// value, a double to its last bit, -0 included), row by row from the first: "" when nowhere.
QString FirstDifference(Recordset& rs, const CellBlock& stored)
{
    if (stored.rows() != rs.RecordCount())
        return QStringLiteral("%1 rows, not %2").arg(rs.RecordCount()).arg(stored.rows());
    int row = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
        int c = 0;
        for (const QString& name : rs.ColumnNames()) {
            const QVariant want = stored.value(row, c++);
            const QVariant got = rs.Field(name);
            const bool same = got.typeId() == want.typeId() && rs.IsNull(name) == want.isNull()
                && (got.typeId() == QMetaType::Double
                        ? std::memcmp(got.constData(), want.constData(), sizeof(double)) == 0
                        : got == want);
            if (!same)
                return QStringLiteral("row %1, %2: %3 (%4), not %5 (%6)")
                    .arg(row + 1)
                    .arg(name, got.toString(), QString::fromLatin1(got.typeName()), want.toString(),
                         QString::fromLatin1(want.typeName()));
        }
    }
    return {};
}

// A column's cells are as narrow as its values allow and its repeated texts are kept once:
// every cell must read back as stored while a column grows wider, turns from whole numbers
// to fractions, from repeated texts to unique ones or to mixed kinds, late in a big read and
// by writes after it, and finds must still see every value.
TEST(RecordsetColumns, NarrowCellsAndRepeatedTextsReadBackAsStored)
{
    // 70,000 rows: enough distinct texts late in one column to outgrow two-byte codes, and
    // in another too many for codes to pay once every row is read.
    TempDb db(QStringLiteral(R"(
CREATE TABLE t (id INTEGER PRIMARY KEY, harga REAL, diskon REAL, bebas, n INTEGER, kode TEXT COLLATE NOCASE,
                status TEXT COLLATE NOCASE, panjang TEXT, campur, catatan TEXT);
WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 70000)
INSERT INTO t SELECT i,
  CASE WHEN i % 7 = 0 THEN NULL WHEN i = 300 THEN 300 WHEN i = 600 THEN 70000 ELSE i % 100 END,
  CASE WHEN i = 69999 THEN 0.5 ELSE i % 50 END,
  CASE i WHEN 2 THEN -2147483647.0 WHEN 5000 THEN -0.0 WHEN 40000 THEN 2147483648.0
         WHEN 40001 THEN -2147483648.0 ELSE i * 1.0 END,
  CASE i WHEN 10 THEN 127 WHEN 11 THEN -127 WHEN 2000 THEN -128 WHEN 3000 THEN 32767 WHEN 3001 THEN -32768
         WHEN 4000 THEN -2147483648 WHEN 60000 THEN -9223372036854775808 ELSE i % 3 END,
  CASE WHEN i <= 2000 THEN 'G' || (i % 5) WHEN i <= 3000 THEN 'H' || i ELSE 'U' || i END,
  CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE 'Tidak Aktif' END,
  CASE WHEN i % 2 = 0 THEN printf('%.300c', 'x') ELSE printf('%.300c', 'y') || i END,
  CASE WHEN i = 65000 THEN 42 ELSE 'A' || (i % 2) END,
  CASE WHEN i <= 60000 THEN 'C' || i ELSE 'C1' END
FROM s;
)"));
    const QString sql = QStringLiteral("SELECT * FROM t ORDER BY id");
    Recordset rs;
    rs.Open(sql, db.conn);
    EXPECT_EQ(FirstDifference(rs, ReadCellBlock(db.conn, sql)), QString());

    // Finds over narrow numbers and coded texts, from the first row.
    const struct {
        const char* column;
        QVariant value;
        int id;  // 0: none
    } finds[] = {
        {"harga", 70000, 600},
        {"harga", "300", 300},
        {"harga", QVariant(), 7},
        {"harga", 0.5, 0},
        {"n", -128, 2000},
        {"n", 32767, 3000},
        {"kode", "g3", 3},
        {"kode", "h2500", 2500},
        {"kode", "u69000", 69000},
        {"catatan", "c1", 1},
        {"status", "", 1},
        {"status", QVariant(), 3},
        {"status", "TIDAK AKTIF", 2},
        {"campur", 42, 65000},
        {"bebas", -2147483648.0, 40001},
    };
    for (const auto& f : finds) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(f.column, f.value.toString()).toStdString());
        rs.MoveFirst();
        EXPECT_EQ(rs.Find(f.column, f.value), f.id != 0);
        if (f.id) {
            EXPECT_EQ(rs.Field("id").toInt(), f.id);
        }
    }

    // Writes after the read: a fraction and a wide number into narrow columns, a repeated and
    // a new text into coded ones, a text into a column of numbers, and new rows.
    db.conn->exec(QStringLiteral("BEGIN"));
    const struct {
        int id;
        const char* column;
        QVariant value;
    } writes[] = {
        {1, "harga", 1.25},     {2, "diskon", 100000},        {3, "n", 5},
        {4, "status", "Aktif"}, {5, "status", "Tidak Aktif"}, {6, "kode", "G1"},
        {7, "campur", "A1"},    {8, "bebas", "tiga"},         {9, "panjang", QString(400, u'z')},
    };
    for (const auto& w : writes) {
        rs.MoveFirst();
        ASSERT_TRUE(rs.Find("id", w.id));
        rs.SetField(w.column, w.value);
        rs.Update();
    }
    for (int n = 0; n < 300; ++n) {
        rs.AddNew();
        rs.SetField("status", QStringLiteral("S%1").arg(n % 3));
        rs.SetField("kode", QStringLiteral("BARU%1").arg(n));
        rs.SetField("harga", n);
        rs.Update();
    }
    db.conn->exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(FirstDifference(rs, ReadCellBlock(db.conn, sql)), QString());
    rs.MoveFirst();
    ASSERT_TRUE(rs.Find("status", "s2"));
    EXPECT_EQ(rs.Text("kode"), QStringLiteral("BARU2"));
    rs.MoveFirst();
    ASSERT_TRUE(rs.Find("harga", 1.25));
    EXPECT_EQ(rs.Field("id").toInt(), 1);
}

// The find index of a column holds its keys by hash: finds must give what a plain walk
// over the rows gives, across many keys, repeated keys, updates, deletes and new rows.
TEST(RecordsetColumns, FindsMatchAWalkAcrossManyKeysAndWrites)
{
    TempDb db(QStringLiteral(R"(
CREATE TABLE t (id INTEGER PRIMARY KEY, kode TEXT COLLATE NOCASE, grup TEXT COLLATE NOCASE);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO t (id, kode, grup) SELECT i, 'K' || i, 'G' || (i % 7) FROM n;
)"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM t ORDER BY id"), db.conn);
    const auto byFind = [&](const QString& column, const QString& value) {
        QList<int> ids;
        rs.MoveFirst();
        while (rs.Find(column, value)) {
            ids << rs.Field("id").toInt();
            rs.MoveNext();
        }
        return ids;
    };
    const auto byWalk = [&](const QString& column, const QString& value) {
        QList<int> ids;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (rs.Text(column).compare(value, Qt::CaseInsensitive) == 0) ids << rs.Field("id").toInt();
        return ids;
    };
    const auto check = [&] {
        for (const char* key8 : {"K1", "k2999", "K3000", "K3001", "G0", "g3", "BARU", "K0"}) {
            const QString key = QString::fromLatin1(key8);
            SCOPED_TRACE(key.toStdString());
            const QString column = key.startsWith(u'G', Qt::CaseInsensitive) ? "grup" : "kode";
            EXPECT_EQ(byFind(column, key), byWalk(column, key));
        }
    };
    rs.IndexColumn("kode");  // built before any find, the other by the first find
    EXPECT_THROW(rs.IndexColumn("tidak_ada"), DbError);
    check();
    // Every third row deleted, every fifth renamed, new rows with a repeated code (in one
    // transaction: the writes are many).
    db.conn->exec(QStringLiteral("BEGIN"));
    for (int id = 3; id <= 3000; id += 3) {
        rs.MoveFirst();
        ASSERT_TRUE(rs.Find("id", id));
        rs.Delete();
    }
    for (int id = 5; id <= 3000; id += 15) {
        rs.MoveFirst();
        ASSERT_TRUE(rs.Find("id", id));
        rs.SetField("kode", "baru");
        rs.SetField("grup", "G3");
        rs.Update();
    }
    for (int n = 0; n < 50; ++n) {
        rs.AddNew();
        rs.SetField("kode", n % 2 ? "K1" : "K3001");
        rs.SetField("grup", "g0");
        rs.Update();
    }
    db.conn->exec(QStringLiteral("COMMIT"));
    check();
    EXPECT_EQ(byFind("kode", "K1").size(), 26);
    EXPECT_TRUE(byFind("kode", "K3").isEmpty());
}

TEST_F(RecordsetTest, UpdateFailsWhenAnotherWriterChangedTheRow)
{
    Recordset a = open();
    Recordset b;
    b.Open(QStringLiteral("SELECT * FROM barang ORDER BY id"), db.another());

    a.SetField("harga", 100);
    a.Update();
    b.SetField("harga", 200);
    EXPECT_THROW(b.Update(), DbError);
    EXPECT_EQ(b.Number("harga"), 200);  // the edit stays pending
    EXPECT_EQ(stored("harga", 1).toDouble(), 100);

    b.CancelUpdate();
    EXPECT_EQ(b.Number("harga"), 1500);  // its snapshot is unchanged
    b.Open(QStringLiteral("SELECT * FROM barang ORDER BY id"), db.conn);
    b.SetField("harga", 200);
    b.Update();
    EXPECT_EQ(stored("harga", 1).toDouble(), 200);
}

TEST_F(RecordsetTest, AChangeOfLetterCaseByAnotherWriterIsAChange)
{
    // The columns compare without regard to case, but "sabun" is not what the snapshot
    // holds: neither the update nor the delete may go through over it.
    Recordset rs = open();
    db.another()->exec(QStringLiteral("UPDATE barang SET nama = 'SABUN' WHERE id = 1"));
    rs.SetField("harga", 1);
    EXPECT_THROW(rs.Update(), DbError);
    rs.CancelUpdate();
    EXPECT_THROW(rs.Delete(), DbError);
    EXPECT_EQ(stored("nama", 1).toString(), "SABUN");
    EXPECT_EQ(stored("harga", 1).toDouble(), 1500);
}

TEST_F(RecordsetTest, DeleteRefusesARowChangedSinceTheSnapshot)
{
    Recordset rs = open();
    db.another()->exec(QStringLiteral("UPDATE barang SET stok = 11 WHERE id = 1"));
    try {
        rs.Delete();
        ADD_FAILURE() << "deleted a row changed by another writer";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "Baris telah diubah oleh pengguna lain");
    }
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(rs.Text("kode"), "A01");  // still current and readable
    rs.MoveNext();
    rs.Delete();  // an unchanged row goes
    EXPECT_EQ(rows(), 4);
}

TEST_F(RecordsetTest, UpdateAndAddNewReadTheRowBack)
{
    Recordset rs = open();
    rs.SetField("stok", "12");
    rs.Update();
    EXPECT_EQ(rs.Field("stok").typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs.Field("stok").toLongLong(), 12);

    rs.AddNew();
    EXPECT_FALSE(rs.Eof());
    rs.SetField("kode", "E01");
    rs.Update();
    EXPECT_EQ(rs.Field("id").toInt(), 6);  // the autonumber
    EXPECT_EQ(rs.Text("status"), "b");  // the column default
    EXPECT_EQ(rs.Number("harga"), 0);
    EXPECT_EQ(rs.RecordCount(), 6);
    EXPECT_EQ(rs.AbsolutePosition(), 6);
    EXPECT_EQ(rows(), 6);

    // A dropped new row writes nothing and returns to the row that was current.
    rs.MoveFirst();
    rs.AddNew();
    rs.SetField("kode", "F01");
    rs.CancelUpdate();
    EXPECT_EQ(rs.Field("id").toInt(), 1);
    EXPECT_EQ(rows(), 6);

    // A move writes a pending edit first.
    rs.SetField("nama", "Sabun mandi");
    rs.MoveNext();
    EXPECT_EQ(stored("nama", 1).toString(), "Sabun mandi");
}

TEST_F(RecordsetTest, TextIsConvertedToTheColumnsKindBeforeItIsStored)
{
    struct Case {
        const char* column;
        QVariant input;
        QVariant expected;  // an invalid QVariant: refused
    };
    const QVariant refused;
    const QVariant null = QVariant(QMetaType::fromType<QString>());
    const Case cases[] = {
        {"harga", "1,234.50", 1234.5},
        {"harga", " -7 ", -7.0},
        {"harga", "", null},
        {"harga", "12a", refused},
        {"harga", "1.2.3", refused},
        {"stok", "7", 7},
        {"stok", QDate(2024, 1, 5), refused},
        {"tanggal", "05/01/24", "2024-01-05"},
        {"tanggal", "5/1/2024", "2024-01-05"},
        {"tanggal", "2024-01-05", "2024-01-05"},
        {"tanggal", QDate(2024, 2, 29), "2024-02-29"},
        {"tanggal", "  ", null},
        {"tanggal", "31/02/24", refused},
        {"tanggal", "kemarin", refused},
        {"jam", "7:05", "07:05:00"},
        {"jam", QTime(23, 59, 1), "23:59:01"},
        {"jam", "25:00", refused},
        {"dibuat", "05/01/24 10:11:12", "2024-01-05 10:11:12"},
        {"dibuat", QDateTime(QDate(2024, 1, 5), QTime(8, 0)), "2024-01-05 08:00:00"},
        {"dibuat", "besok pagi", refused},
        {"nama", 12.5, "12.5"},
        {"nama", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 <- '%2'").arg(c.column, c.input.toString()).toStdString());
        Recordset rs = open();
        const QVariant before = stored(c.column, 1);
        if (!c.expected.isValid()) {
            EXPECT_THROW(rs.SetField(c.column, c.input), DbError);
            rs.Update();
            EXPECT_EQ(stored(c.column, 1), before);
            continue;
        }
        rs.SetField(c.column, c.input);
        rs.Update();
        const QVariant after = stored(c.column, 1);
        if (c.expected.isNull()) {
            EXPECT_TRUE(after.isNull()) << after.toString().toStdString();
        } else {
            EXPECT_EQ(after.toString(), c.expected.toString());
        }
    }
}

// A value bound to a statement and one written through a result set reach a column of no
// declared kind alike: booleans and every integer type as integers, dates and times as
// their stored texts, bytes as a blob.
TEST(RecordsetColumns, AValueIsStoredAlikeThroughAStatementAndAResultSet)
{
    TempDb db {QStringLiteral("CREATE TABLE bebas (id INTEGER PRIMARY KEY, lewat_perintah, lewat_recordset);")};
    const struct {
        QVariant value;
        const char* type;
        const char* text;
    } cases[] = {
        {true, "integer", "1"},
        {QVariant::fromValue<short>(-7), "integer", "-7"},
        {QVariant::fromValue<quint8>(200), "integer", "200"},
        {QVariant::fromValue<char>('A'), "integer", "65"},
        {2.5f, "real", "2.5"},
        {QByteArray("\xfa\x01", 2), "blob", "\xfa\x01"},
        {QDate(2024, 2, 29), "text", "2024-02-29"},
        {QTime(7, 5), "text", "07:05:00"},
        {QDateTime(QDate(2024, 1, 5), QTime(8, 0)), "text", "2024-01-05 08:00:00"},
        {QStringLiteral(""), "text", ""},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.value.typeName());
        db.conn->exec(QStringLiteral("INSERT INTO bebas (id, lewat_perintah) VALUES (?, ?)"), {i, c.value});
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM bebas WHERE id = ?"), db.conn, {i});
        rs.SetField(QStringLiteral("lewat_recordset"), c.value);
        rs.Update();
        for (const QString& column : {QStringLiteral("lewat_perintah"), QStringLiteral("lewat_recordset")}) {
            const QString where = QStringLiteral(" FROM bebas WHERE id = ?");
            EXPECT_EQ(db.scalar("SELECT typeof(" + column + ")" + where, {i}).toString(), QLatin1String(c.type))
                << column.toStdString();
            EXPECT_EQ(db.scalar("SELECT CAST(" + column + " AS BLOB)" + where, {i}).toByteArray(), QByteArray(c.text))
                << column.toStdString();
        }
    }
}

TEST_F(RecordsetTest, GarbageInANewRowWritesNothing)
{
    Recordset rs = open();
    rs.AddNew();
    rs.SetField("kode", "G01");
    EXPECT_THROW(rs.SetField("harga", "seribu"), DbError);
    rs.CancelUpdate();
    EXPECT_EQ(rows(), 5);
}

TEST_F(RecordsetTest, DeleteThenMoveNextWalksEveryRow)
{
    Recordset rs = open();
    QList<int> walked;
    while (!rs.Eof()) {
        const int id = rs.Field("id").toInt();
        walked << id;
        if (id % 2 == 1) {
            rs.Delete();
            EXPECT_THROW(rs.Field("id"), DbError);
        }
        rs.MoveNext();
    }
    EXPECT_EQ(walked, QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rows(), 2);
    rs.MoveFirst();
    EXPECT_EQ(rs.Field("id").toInt(), 2);
    rs.MoveLast();
    EXPECT_EQ(rs.Field("id").toInt(), 4);

    // Deleting every row leaves an empty set.
    rs.MoveFirst();
    while (!rs.Eof()) {
        rs.Delete();
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rows(), 0);
}

TEST_F(RecordsetTest, DeleteFailsWhenTheRowIsAlreadyGone)
{
    Recordset rs = open();
    db.conn->exec(QStringLiteral("DELETE FROM barang WHERE id = 1"));
    EXPECT_THROW(rs.Delete(), DbError);
    EXPECT_EQ(rs.RecordCount(), 5);
}

TEST_F(RecordsetTest, OnlySelectAllFromOneTableIsWritable)
{
    const char* readOnly[] = {
        "SELECT kode, SUM(harga) AS total FROM barang GROUP BY kode ORDER BY kode",
        "SELECT * FROM barang JOIN kategori ON barang.kode = kategori.kode",
        "SELECT * FROM barang UNION ALL SELECT * FROM barang",
    };
    for (const char* sql : readOnly) {
        SCOPED_TRACE(sql);
        Recordset rs = open(QString::fromLatin1(sql));
        ASSERT_GT(rs.RecordCount(), 0);
        EXPECT_THROW(rs.SetField("kode", "X"), DbError);
        EXPECT_THROW(rs.AddNew(), DbError);
        EXPECT_THROW(rs.Delete(), DbError);
        EXPECT_THROW(rs.Update(), DbError);
    }
    Recordset sums = open(QString::fromLatin1(readOnly[0]));
    ASSERT_TRUE(sums.Find("total", "5,500"));  // an expression column compares as a number
    EXPECT_EQ(sums.Text("kode"), "A01");

    // Lower case and a WHERE clause with parameters stay writable.
    Recordset rs;
    rs.Open(QStringLiteral("  select *   from barang where kode = ? "), db.conn, {"b01"});
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.SetField("stok", 9);
    rs.Update();
    EXPECT_EQ(stored("stok", 3).toInt(), 9);
}

TEST_F(RecordsetTest, CloseRecordsetIfOpen)
{
    std::unique_ptr<Recordset> never;
    CloseRecordsetIfOpen(never);
    ASSERT_TRUE(never);
    EXPECT_EQ(never->State(), Recordset::adStateClosed);

    Recordset rs = open();
    CloseRecordsetIfOpen(rs);
    EXPECT_EQ(rs.State(), Recordset::adStateClosed);
    CloseRecordsetIfOpen(rs);
    EXPECT_EQ(rs.State(), Recordset::adStateClosed);
}

}  // namespace

namespace {

// A list filled straight from its query must show and read back what a result set gives.
TEST_F(RecordsetTest, BlocksReadEveryCellAsTheResultSetDoes)
{
    const QString sql = QStringLiteral("SELECT kode, harga, stok, tanggal FROM barang WHERE id <= ? ORDER BY id");
    Recordset rs;
    rs.Open(sql, db.conn, {3});
    const CellBlock cells = ReadCellBlock(db.conn, sql, {3});
    ASSERT_EQ(cells.rows(), 3);
    ASSERT_EQ(cells.columns(), 4);
    int row = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
        int c = 0;
        for (const QString& name : rs.ColumnNames()) {
            SCOPED_TRACE(row * 4 + c);
            EXPECT_EQ(cells.value(row, c), rs.Field(name));
            EXPECT_EQ(cells.isNull(row, c), rs.IsNull(name));
            EXPECT_EQ(cells.text(row, c++), rs.Text(name));
        }
    }
    // "2500.5" keeps its decimals, a whole 1500 reads "1500", a NULL date "".
    EXPECT_EQ(QList<QString>({cells.text(1, 0), cells.text(1, 1), cells.text(1, 2), cells.text(1, 3)}),
              QList<QString>({"a02", "2500.5", "5", ""}));
    EXPECT_EQ(cells.text(0, 1), QStringLiteral("1500"));

    const CellBlock none = ReadCellBlock(db.conn, sql, {0});
    EXPECT_EQ(none.rows(), 0);
    EXPECT_EQ(none.columns(), 4);
    EXPECT_THROW(ReadCellBlock(db.conn, QStringLiteral("SELECT nothing FROM barang")), DbError);
}

}  // namespace

namespace {

// The compact block holds every kind of cell in a few buffers: each must still read back
// as a result set reads it, texts of any length and script, blobs, NULLs and extremes.
TEST(RecordsetCellBlock, EveryCellReadsAsTheResultSetReadsIt)
{
    TempDb db(QStringLiteral(R"(
CREATE TABLE t (nilai REAL, bulat INTEGER, teks TEXT, isi BLOB, bebas);
INSERT INTO t VALUES (2500.5, -9223372036854775808, 'Rp ÷ café 日本', x'00ff', 1);
INSERT INTO t VALUES (NULL, 9223372036854775807, '', NULL, 'dua');
INSERT INTO t VALUES (1500, NULL, NULL, x'', 0.1);
INSERT INTO t VALUES (-1e308, 0, printf('%.300c', 'x'), 'teks', NULL);
)"));
    const QString sql = QStringLiteral("SELECT * FROM t ORDER BY rowid");
    Recordset rs;
    rs.Open(sql, db.conn);
    const CellBlock block = ReadCellBlock(db.conn, sql);
    ASSERT_EQ(block.rows(), rs.RecordCount());
    ASSERT_EQ(block.columns(), 5);
    int row = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
        int c = 0;
        for (const QString& name : rs.ColumnNames()) {
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(row).arg(name).toStdString());
            const QVariant want = rs.Field(name);
            const QVariant got = block.value(row, c);
            EXPECT_EQ(got.typeId(), want.typeId());
            EXPECT_EQ(got, want);
            EXPECT_EQ(block.isNull(row, c), rs.IsNull(name));
            EXPECT_EQ(block.text(row, c), rs.Text(name));
            ++c;
        }
    }
    EXPECT_EQ(block.text(0, 2), QStringLiteral("Rp ÷ café 日本"));
    EXPECT_EQ(block.text(2, 0), QStringLiteral("1500"));
    EXPECT_EQ(block.text(3, 2).size(), 300);
    // Outside the rows: nothing, as an empty cell.
    EXPECT_TRUE(block.isNull(4, 0));
    EXPECT_EQ(block.text(0, 5), QString());
    EXPECT_FALSE(block.value(-1, 0).isValid());

    const CellBlock none = ReadCellBlock(db.conn, sql + QStringLiteral(" LIMIT 0"));
    EXPECT_EQ(none.rows(), 0);
    EXPECT_EQ(none.columns(), 5);
    EXPECT_THROW(ReadCellBlock(db.conn, QStringLiteral("SELECT nothing FROM t")), DbError);
}

}  // namespace
