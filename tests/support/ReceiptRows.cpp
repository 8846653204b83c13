#include "support/ReceiptRows.h"

void AddReceiptSale(const ProgramFolder& folder)
{
    folder.exec(
        "INSERT INTO pelanggan (kode, nama, batas_kredit, nama_sales) VALUES ('P001', 'Budi Santoso', 1000000, 'Rina'),"
        " ('UMUM', 'Umum', 0, NULL)");
    folder.exec("INSERT INTO setupr (h1, h2, h3, f1, f2, f3) VALUES ('TOKO KELVORANT', 'Jl. Merdeka 10', ' ',"
                " 'Terima kasih', ' ', NULL)");
    folder.exec(
        "INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, waktu, KD_KASIR, kd_pelanggan, pelanggan, total,"
        " ppn, dibayar, kembali, kembalidisc, voucher, keterangan) VALUES"
        " (?, '2026-12-14', '09:31:05', 'ANI', 'P001', 'Budi Santoso', 62150, 5650, 50000, -12150,"
        " 1000, 500, 'Hutang')",
        {kReceiptSaleNumber});
    const QVariantList lines[] = {
        {kReceiptSaleNumber, "Beras Pandan Wangi Super Kualitas Premium 5 kg", 2, 25000, 2500},
        {kReceiptSaleNumber, QStringLiteral("Minyak Goreng \u00c9lite 2L \u2013 pouch"), 1, 32000, 0},
        {kReceiptSaleNumber, "Telur", 0.5, 4000, 0},
    };
    for (const QVariantList& l : lines)
        folder.exec("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, nama, jumlah_barang, HARGA_BARANG, discount)"
                    " VALUES (?, ?, ?, ?, ?)",
                    l);
}

int ReceiptSaleRowCount(const ProgramFolder& folder)
{
    return folder
        .scalar("SELECT (SELECT COUNT(*) FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?)"
                " + (SELECT COUNT(*) FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ?)",
                {kReceiptSaleNumber, kReceiptSaleNumber})
        .toInt();
}
