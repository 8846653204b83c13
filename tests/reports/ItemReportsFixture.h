#pragma once
// The sales fixture plus what the rankings, item, receivables, closing and label reports
// read: sale lines with hand-worked sums, stock-ledger rows, items with options, stock
// and prices, open receivables and stored shift closings.
#include "reports/SalesReportsFixture.h"

class ItemReportsTest : public SalesReportsTest {
protected:
    void SetUp() override
    {
        SalesReportsTest::SetUp();
        // 1226010001: total 9,000 after a 1,000 discount, paid 10,000, change 1,000;
        // lines 2 x 1,500 - 300 = 2,700 and 1 x 6,300.
        folder->exec(QStringLiteral("UPDATE TBL_TRANSAKSI SET total = 9000, kembalidisc = 1000, dibayar = 10000,"
                                    " kembali = 1000 WHERE KD_TRANSAKSI = '1226010001'"));
        // ADMIN's cash sales 10,000 + 25,500 + 4,000 = 39,500, all closed.
        folder->exec(QStringLiteral("UPDATE TBL_TRANSAKSI SET pembayaran = 25500, Closing = 's', waktu = '14:05:30'"
                                    " WHERE KD_TRANSAKSI = '1226010004'"));
        folder->exec(QStringLiteral("UPDATE TBL_TRANSAKSI SET pembayaran = 4000 WHERE KD_TRANSAKSI = '1226010005'"));
        folder->exec(QStringLiteral(
            "INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, HARGA_BARANG, discount)"
            " VALUES ('1226010001', 'B001', 'SABUN MANDI', 2, 'PCS', 1500, 300),"
            " ('1226010001', 'B002', 'GULA PASIR 1KG', 1, 'PCS', 6300, 0),"
            " ('1226010003', 'B003', 'KOPI BUBUK', 1.5, 'KG', 5000, NULL),"
            " ('1226010004', 'B001', 'SABUN MANDI', 1, 'PCS', 1500, 0)"));  // a gone customer
        folder->exec(QStringLiteral("UPDATE TBL_TRANSAKSI SET total = 7500, kembalidisc = 0, dibayar = 7500,"
                                    " kembali = 0 WHERE KD_TRANSAKSI = '1226010003'"));
        folder->exec(QStringLiteral(
            "INSERT INTO TDL_DETAILTRANSAKSIHIS (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, HARGA_BARANG,"
            " discount) VALUES ('1126010001', 'B004', 'TEH CELUP', 3, 'PCS', 10000, 0)"));

        // Items: options k1 supplier, k2 shelf; stock and prices; one inactive.
        folder->exec(QStringLiteral(
            "INSERT INTO barang (kode, barcode, nama, nunit, hpp, harga_jual, harga_jual1, harga_jual2,"
            " jumlah_etalase, jumlah_akhir, perkiraan_barang, deskripsi_barang, keterangan1, keterangan2, Status)"
            " VALUES ('B001', '899001', 'SABUN MANDI', 'PCS', 1200, 1500, 1450, 1400, 10, 5, '1-1401',"
            "  'Persediaan Toko', 'PT MAJU', 'RAK A', 'Aktif'),"
            " ('B002', '899002', 'GULA PASIR 1KG', 'PCS', 5800, 6300, NULL, NULL, -2, 0, '1-1401', 'Persediaan Toko',"
            "  'PT MAJU', 'RAK B', 'Aktif'),"
            " ('B003', '899003', 'KOPI BUBUK', 'KG', 4000, 5000, 4900, 4800, 0, 0, '1-1402', 'Persediaan Gudang',"
            "  'PT MAJU', 'RAK A', 'Aktif'),"
            " ('B004', '899004', 'TEH CELUP', 'PCS', 8000, 10000, 9500, 9000, 0, 10, '1-1402', 'Persediaan Gudang',"
            "  'CV O''NEIL', NULL, 'Tidak Aktif'),"
            " ('B005', '899005', 'MIE INSTAN', 'PCS', 2000, 2500, 2400, 2300, -5, 2, '1-1401', 'Persediaan Toko',"
            "  'PT MAJU', 'RAK A', 'Aktif')"));

        // Ledger rows 10-12 December: sales of ADMIN (01) and BUDI (02), a return, a correction.
        struct L {
            const char *date, *ref, *code, *name;
            double out, price;
        };
        const L ledger[] = {
            {"2026-12-10", "1226010001", "B001", "SABUN MANDI", 2, 1500},
            {"2026-12-10", "1226010001", "B002", "GULA PASIR 1KG", 1, 6300},
            {"2026-12-11", "1226020001", "b001", "SABUN", 3, 1500},
            {"2026-12-11", "1226020002", "B003", "KOPI BUBUK", 1.5, 5000},
            {"2026-12-12", "1226010003", "B001", "SABUN MANDI", -1, 1500},
            {"2026-12-12", "000000", "B002", "GULA PASIR 1KG", 4, 5800},
            {"2026-12-12", "1226010004", "X999", "BARANG HILANG", 1, 800},
        };
        for (const L& l : ledger)
            folder->exec(QStringLiteral("INSERT INTO keluar_masuk2 (inv_code, tanggal, no_ref, nama, satuan, keluar,"
                                        " harga) VALUES (?, ?, ?, ?, 'PCS', ?, ?)"),
                         {l.code, l.date, l.ref, l.name, l.out, l.price});

        // Open receivables of two customers (one settled), a twelve-character number.
        folder->exec(QStringLiteral(
            "INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, keterangan, sisa, status) VALUES"
            " ('RN1226010001', '2026-12-10', 'C1', 'BUDI SANTOSO', 'Penjualan 1226010001', 50000, 'b'),"
            " ('RN1226010002', '2026-12-11', 'C1', 'BUDI SANTOSO', 'Penjualan 1226010002', 25000, 'b'),"
            " ('RN1226010003', '2026-12-12', 'C1', 'BUDI SANTOSO', 'Penjualan 1226010003', 12500, 'b'),"
            " ('RN1226020001', '2026-12-12', 'C2', 'SITI', 'Penjualan 1226020001', 40000, 'b'),"
            " ('RN1126020001', '2026-11-12', 'C2', 'SITI', 'Lunas', 99999, 'l')"));

        // Shift closings: two on one date.
        folder->exec(QStringLiteral(
            "INSERT INTO shift (tgl, kasir, saldo_awal, jml_struk, jual, ppn, tot_jual, fisik, tunai, disc, hutang,"
            " Debit, credit, voucher, lain, variance) VALUES"
            " ('2026-12-10', 'BUDI', 100000, 2, 25000, 0, 25000, 124000, 25000, 0, 0, 0, 0, 0, 0, -1000),"
            " ('2026-12-10', 'ADMIN', 50000, 1, 10000, 0, 10000, 60000, 10000, 0, 0, 0, 0, 0, 0, 0),"
            " ('2026-12-11', 'ADMIN', 50000, 3, 1400000, 0, 1400000, 50000, 0, 0, 0, 150000, 1250000, 0, 0, 0)"));
    }
};
