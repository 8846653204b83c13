#pragma once
// A dozen sales of two cashiers (and one with a quote in the name), current and history:
// every payment kind in several spellings, vouchers, closings 'b', 's' and 'y', a customer
// that is gone, and deleted lines of the three reasons. The clock stands on 14/12/2026.
#include <QStringList>

#include "support/ProgramFolder.h"

class SalesReportsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder->exec(QStringLiteral("UPDATE perusahaan SET nama = 'TOKO MAJU'"));
        folder->exec(QStringLiteral(
            "INSERT INTO user1 (\"User\", user_id, Password, Flag, kelompok) VALUES ('BUDI', '02', 'x', '1', 'r')"));
        folder->exec(QStringLiteral(
            "INSERT INTO user1 (\"User\", user_id, Password, Flag, kelompok) VALUES ('GUDANG', '03', 'x', '1', 'g')"));
        // no, date, time, cashier, kind, payment, voucher, customer, closing
        struct Sale {
            const char *no, *date, *time, *cashier, *kind;
            double pay, voucher;
            const char *customer, *closing;
        };
        const Sale current[] = {
            {"1226010001", "2026-12-10", "08:15:00", "ADMIN", "Kas", 10000, 0, "0000", "s"},
            {"1226020001", "2026-12-10", "09:00:00", "BUDI", "kas", 25000, 0, "0000", "b"},
            {"1226010002", "2026-12-11", "10:30:00", "ADMIN", "Debit", 150000, 0, "0000", "y"},
            {"1226020002", "2026-12-11", "11:45:00", "BUDI", "Kredit", 1250000, 0, "0000", "s"},
            {"1226010003", "2026-12-12", "13:05:00", "ADMIN", "Lain-lain", 7500, 2500, "0000", "s"},
            {"1226020003", "2026-12-12", "14:20:00", "BUDI", "Hutang", 40000, 0, "GONE", "s"},
            {"1226010004", "2026-12-12", "15:00:00", "ADMIN", "Kas", 12345.5, 5000, "GONE", "b"},
            {"1226020004", "2026-12-13", "16:10:00", "BUDI", "DEBIT", 99000, 0, "0000", "b"},
            {"1226010005", "2026-12-14", "08:00:00", "ADMIN", "Kas", 5000, 0, "0000", "s"},
        };
        for (const Sale& s : current)
            folder->exec(
                QStringLiteral(
                    "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, waktu, KD_KASIR, cara_bayar,"
                    " pembayaran, total, dibayar, voucher, kd_pelanggan, Closing) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                {s.no, s.date, s.time, s.cashier, s.kind, s.pay, s.pay, s.pay, s.voucher, s.customer, s.closing});
        const Sale history[] = {
            {"1026010009", "2026-10-31", "17:00:00", "ADMIN", "Kas", 1000, 0, "0000", "s"},
            {"1126010001", "2026-11-03", "08:00:00", "ADMIN", "Kas", 30000, 0, "0000", "s"},
            {"1126020001", "2026-11-03", "09:30:00", "BUDI", "debit", 45000, 1000, "0000", "s"},
            {"1126010002", "2026-11-04", "12:00:00", "ADMIN", "Kredit", 60000, 0, "0000", "s"},
            {"1126020002", "2026-11-05", "13:00:00", "BUDI", "Lain-lain", 5000, 0, "GONE", "s"},
            {"1126030001", "2026-11-05", "14:00:00", "O'NEIL", "Kas", 8000, 0, "0000", "s"},
        };
        for (const Sale& s : history)
            folder->exec(
                QStringLiteral("INSERT INTO TBL_TRANSAKSIHIS (KD_TRANSAKSI, TGL_TRANSAKSI, waktu, KD_KASIR, cara_bayar,"
                               " pembayaran, total, dibayar, voucher, kd_pelanggan) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                {s.no, s.date, s.time, s.cashier, s.kind, s.pay, s.pay, s.pay, s.voucher, s.customer});
        struct Deleted {
            const char *date, *time, *cashier, *reason, *code, *name;
            double qty, total;
        };
        const Deleted deleted[] = {
            {"2026-12-11", "10:01:00", "ADMIN", "Hapus", "B001", "SABUN MANDI", 2, 7000},
            {"2026-12-12", "11:02:00", "BUDI", "Minus", "B002", "GULA PASIR 1KG", 1, 15500.5},
            {"2026-12-12", "11:40:00", "ADMIN", "Cancel", "B003", "KOPI BUBUK", 3, 4500},
            {"2026-12-14", "09:00:00", "ADMIN", "Hapus", "B004", "TEH CELUP", 1, 3000},
        };
        for (const Deleted& d : deleted)
            folder->exec(
                QStringLiteral(
                    "INSERT INTO dpenjualan_hapus (tanggal, jam, kasir, simpan, kode, nama, jumlah, satuan, total)"
                    " VALUES (?,?,?,?,?,?,?,'PCS',?)"),
                {d.date, d.time, d.cashier, d.reason, d.code, d.name, d.qty, d.total});
    }

    static QDate day(int y, int m, int d) { return QDate(y, m, d); }
};
