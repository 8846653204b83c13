#include <gtest/gtest.h>

#include <vector>

#include "core/LineJournal.h"
#include "data/Recordset.h"
#include "support/ProgramFolder.h"

namespace {

using namespace SaleGrid;

const QString kKasir = QStringLiteral("ADMIN");
const QString kNomor = QStringLiteral("1226010001");
// This running screen; "LAYAR-B" is the same cashier's screen on another till.
const QString kLayar = QStringLiteral("LAYAR-A");
const QString kOtherTill = QStringLiteral("LAYAR-B");

// Line n of a sale: code "K<n>", quantity n, price 1,000.00 each, every value filled.
SaleGrid::Line numberedLine(int n)
{
    SaleGrid::Line l;
    l.kode = QStringLiteral("K%1").arg(n);
    l.nama = QStringLiteral("Barang %1").arg(n);
    l.qty = n;
    l.satuan = QStringLiteral("PCS");
    l.price = 1000;
    l.total = n * 1000;
    l.cost = 1;
    l.vatFlag = QStringLiteral("y");
    l.unitCost = 0.5;
    l.vat = 99;
    l.consignment = QStringLiteral("n");
    l.supplier = QStringLiteral("S%1").arg(n);
    return l;
}

class LineJournalTest : public ProgramFolderTest {
protected:
    // Commits lines 1..count one after another, as the line entry does.
    void journalLines(int count)
    {
        for (int n = 1; n <= count; ++n)
            ASSERT_EQ(LineJournal::copygrid(folder->db(), kKasir, kLayar, kNomor, n, numberedLine(n), n),
                      LineJournal::CopyOutcome::Added);
    }
    int count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return folder->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    // "kode:brs" of the screen's journal rows in ID order.
    QStringList journal(const QString& layar = kLayar)
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM dpenjualan_temp WHERE layar = ? ORDER BY ID"), folder->db(), {layar});
        QStringList out;
        if (rs.RecordCount() == 0) return out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.Text("kode") + ":" + rs.Text("brs");
        return out;
    }
    RemovalStamp stamp(const char* reason)
    {
        return RemovalStamp {QString(), kKasir, reason, QTime(9, 30, 5), QDate(2026, 12, 14), kLayar};
    }
};

TEST_F(LineJournalTest, ACommittedLineIsAddedThenUpdatedInItsOwnRow)
{
    ASSERT_EQ(LineJournal::copygrid(folder->db(), kKasir, kLayar, kNomor, 1, numberedLine(1), 1),
              LineJournal::CopyOutcome::Added);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM dpenjualan_temp"), folder->db());
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text("nomor"), kNomor);
    EXPECT_EQ(rs.Text("kode"), QStringLiteral("K1"));
    EXPECT_EQ(rs.Text("nama"), QStringLiteral("Barang 1"));
    EXPECT_EQ(rs.Number("jumlah"), 1);
    EXPECT_EQ(rs.Number("harga"), 1000);
    EXPECT_EQ(rs.Number("brs"), 1);
    EXPECT_EQ(rs.Text("satuan"), QStringLiteral("PCS"));
    EXPECT_EQ(rs.Number("total"), 1000);
    EXPECT_EQ(rs.Text("kasir"), kKasir);
    EXPECT_EQ(rs.Text("simpan"), QStringLiteral("b"));
    EXPECT_EQ(rs.Text("Update"), QStringLiteral("b"));

    ASSERT_EQ(LineJournal::copygrid(folder->db(), kKasir, kLayar, kNomor, 2, numberedLine(2), 2),
              LineJournal::CopyOutcome::Added);

    // Line 1 edited (another item, 3 of them at 1,500, another unit) and committed again.
    SaleGrid::Line edited = numberedLine(7);
    edited.qty = 3;
    edited.price = 1500;
    edited.satuan = QStringLiteral("DUS");
    ASSERT_EQ(LineJournal::copygrid(folder->db(), kKasir, kLayar, kNomor, 1, edited, 2),
              LineJournal::CopyOutcome::Updated);
    rs.Open(QStringLiteral("SELECT * FROM dpenjualan_temp ORDER BY ID"), folder->db());
    ASSERT_EQ(rs.RecordCount(), 2);
    rs.MoveFirst();
    EXPECT_EQ(rs.Text("kode"), QStringLiteral("K7"));
    EXPECT_EQ(rs.Text("nama"), QStringLiteral("Barang 7"));
    EXPECT_EQ(rs.Number("jumlah"), 3);
    EXPECT_EQ(rs.Number("harga"), 1500);
    EXPECT_EQ(rs.Text("satuan"), QStringLiteral("DUS"));
    EXPECT_EQ(rs.Number("total"), 4500);
    EXPECT_EQ(rs.Number("brs"), 1);
    rs.MoveNext();  // line 2 untouched
    EXPECT_EQ(rs.Text("kode"), QStringLiteral("K2"));
    EXPECT_EQ(rs.Number("jumlah"), 2);

    // A price that is no number keeps the stored price and total.
    edited.price = std::nullopt;
    edited.qty = 4;
    ASSERT_EQ(LineJournal::copygrid(folder->db(), kKasir, kLayar, kNomor, 1, edited, 2),
              LineJournal::CopyOutcome::Updated);
    EXPECT_EQ(folder->scalar("SELECT harga FROM dpenjualan_temp WHERE brs = 1").toDouble(), 1500);
    EXPECT_EQ(folder->scalar("SELECT total FROM dpenjualan_temp WHERE brs = 1").toDouble(), 4500);
    EXPECT_EQ(folder->scalar("SELECT jumlah FROM dpenjualan_temp WHERE brs = 1").toDouble(), 4);
}

TEST_F(LineJournalTest, OnlyTheLineJustCommittedIsJournalled)
{
    // The heading row (a check on the first line before it is committed) never.
    EXPECT_EQ(LineJournal::copygrid(folder->db(), kKasir, kLayar, kNomor, 0, numberedLine(1), 1),
              LineJournal::CopyOutcome::NotJournalled);
    EXPECT_EQ(count("dpenjualan_temp"), 0);

    journalLines(2);
    // Line 3 is being checked before its commit: the row above is line 2, which keeps
    // its one row; nothing is added for it again.
    EXPECT_EQ(LineJournal::copygrid(folder->db(), kKasir, kLayar, kNomor, 2, numberedLine(2), 3),
              LineJournal::CopyOutcome::Updated);
    EXPECT_EQ(journal(), QStringList({"K1:1", "K2:2"}));
    // A row beyond the lines: nothing.
    EXPECT_EQ(LineJournal::copygrid(folder->db(), kKasir, kLayar, kNomor, 4, numberedLine(4), 3),
              LineJournal::CopyOutcome::NotJournalled);

    // Lines placed without journal rows (a recalled sale of 3 lines): the fourth line
    // is not journalled, so every row's brs stays its line's row.
    EXPECT_EQ(LineJournal::copygrid(folder->db(), kKasir, kLayar, QStringLiteral("1226010002"), 4, numberedLine(4), 4),
              LineJournal::CopyOutcome::NotJournalled);

    // The same cashier on another till, showing the same sale number: its rows are that
    // screen's, and its line 1 is journalled beside this screen's.
    EXPECT_EQ(LineJournal::copygrid(folder->db(), kKasir, kOtherTill, kNomor, 1, numberedLine(9), 1),
              LineJournal::CopyOutcome::Added);
    EXPECT_EQ(journal(), QStringList({"K1:1", "K2:2"}));
    EXPECT_EQ(journal(kOtherTill), QStringList({"K9:1"}));
    EXPECT_EQ(count("dpenjualan_temp", "kasir = 'ADMIN'"), 3);
}

TEST_F(LineJournalTest, OfTwoRowsOfOneLineTheFirstOfThisSaleIsUpdated)
{
    // An older sale's row of the same cashier and line comes first by ID.
    folder->exec("INSERT INTO dpenjualan_temp (nomor, brs, kode, kasir, layar) VALUES ('1226010000', 1, 'OLD', ?, ?)",
                 {kKasir, kLayar});
    journalLines(2);
    folder->exec("UPDATE dpenjualan_temp SET brs = 1 WHERE nomor = ?", {kNomor});
    ASSERT_EQ(LineJournal::copygrid(folder->db(), kKasir, kLayar, kNomor, 1, numberedLine(7), 2),
              LineJournal::CopyOutcome::Updated);
    EXPECT_EQ(journal(), QStringList({"OLD:1", "K7:1", "K2:1"}));
}

TEST_F(LineJournalTest, DeletingAMiddleLine)
{
    journalLines(5);
    // The same cashier's line 2 of the same sale number on another till.
    folder->exec("INSERT INTO dpenjualan_temp (nomor, brs, kode, kasir, layar) VALUES (?, 2, 'OTHER', ?, ?)",
                 {kNomor, kKasir, kOtherTill});

    // The editors stay on row 2, which takes line 3 (the screen's tests move the cells).
    const auto g = LineJournal::RemoveGridLine(2, 5);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->lineCount, 4);
    EXPECT_FALSE(g->removedLastLine);
    EXPECT_EQ(g->entryRow, 2);

    EXPECT_TRUE(LineJournal::LogDeletedLine(folder->db(), 2, stamp("Hapus")));
    Recordset log;
    log.Open(QStringLiteral("SELECT * FROM dpenjualan_hapus"), folder->db());
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log.Text("nomor"), kNomor);
    EXPECT_EQ(log.Text("kode"), QStringLiteral("K2"));
    EXPECT_EQ(log.Text("nama"), QStringLiteral("Barang 2"));
    EXPECT_EQ(log.Number("jumlah"), 2);
    EXPECT_EQ(log.Number("harga"), 1000);
    EXPECT_EQ(log.Number("brs"), 2);
    EXPECT_EQ(log.Text("satuan"), QStringLiteral("PCS"));
    EXPECT_EQ(log.Number("total"), 2000);
    EXPECT_EQ(log.Text("kasir"), kKasir);
    EXPECT_EQ(log.Text("simpan"), QStringLiteral("Hapus"));
    EXPECT_EQ(log.Text("Update"), QStringLiteral("b"));
    EXPECT_EQ(folder->scalar("SELECT jam FROM dpenjualan_hapus").toString(), QStringLiteral("09:30:05"));
    EXPECT_EQ(folder->scalar("SELECT tanggal FROM dpenjualan_hapus").toString(), QStringLiteral("2026-12-14"));

    EXPECT_EQ(journal(), QStringList({"K1:1", "K3:2", "K4:3", "K5:4"}));
    EXPECT_EQ(journal(kOtherTill), QStringList({"OTHER:2"}));

    // The next commit of line 5 adds its row after the renumbered ones.
    EXPECT_EQ(LineJournal::copygrid(folder->db(), kKasir, kLayar, kNomor, 5, numberedLine(6), 5),
              LineJournal::CopyOutcome::Added);
    EXPECT_EQ(journal(), QStringList({"K1:1", "K3:2", "K4:3", "K5:4", "K6:5"}));
}

TEST_F(LineJournalTest, TheLineCheckRemovesWithMinusAndUnjournalledLinesLeaveNoLog)
{
    journalLines(2);
    EXPECT_TRUE(LineJournal::LogDeletedLine(folder->db(), 2, stamp("Minus")));
    EXPECT_EQ(folder->scalar("SELECT simpan FROM dpenjualan_hapus").toString(), QStringLiteral("Minus"));
    EXPECT_EQ(folder->scalar("SELECT kode FROM dpenjualan_hapus").toString(), QStringLiteral("K2"));

    // Line 2 again, never journalled (no row with brs 2): nothing logged, rows renumbered.
    folder->exec("UPDATE dpenjualan_temp SET brs = 7");
    EXPECT_FALSE(LineJournal::LogDeletedLine(folder->db(), 2, stamp("Minus")));
    EXPECT_EQ(count("dpenjualan_hapus"), 1);
    EXPECT_EQ(journal(), QStringList({"K1:1"}));
}

TEST_F(LineJournalTest, DeletingAtTheGridsEdges)
{
    // The only line: nothing left, the editors take the free row below.
    auto g = LineJournal::RemoveGridLine(1, 1);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->lineCount, 0);
    EXPECT_TRUE(g->removedLastLine);
    EXPECT_EQ(g->entryRow, 1 + 1);

    // A full grid, last line in row 199: the editors go beyond the grid, emptied.
    g = LineJournal::RemoveGridLine(kLastLine, kLastLine);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->lineCount, 198);
    EXPECT_TRUE(g->removedLastLine);
    EXPECT_FALSE(IsLineRow(g->entryRow));

    // A full grid, line 198 deleted: line 199 moves up into the editors' row.
    g = LineJournal::RemoveGridLine(198, kLastLine);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->lineCount, 198);
    EXPECT_FALSE(g->removedLastLine);
    EXPECT_EQ(g->entryRow, 198);

    // A row outside the lines, or more lines than the grid holds: nothing.
    EXPECT_FALSE(LineJournal::RemoveGridLine(4, 3));
    EXPECT_FALSE(LineJournal::RemoveGridLine(0, 3));
    EXPECT_FALSE(LineJournal::RemoveGridLine(1, kLastLine + 1));

    // The journal side at row 199.
    journalLines(3);
    folder->exec("UPDATE dpenjualan_temp SET brs = 199 WHERE kode = 'K3'");
    EXPECT_TRUE(LineJournal::LogDeletedLine(folder->db(), 199, stamp("Hapus")));
    EXPECT_EQ(folder->scalar("SELECT brs FROM dpenjualan_hapus").toInt(), 199);
}

}  // namespace
