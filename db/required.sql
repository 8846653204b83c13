-- Rows every database holds before the program first opens it: the login, the main menu,
-- the sales screen and the saves read them and no window creates them.

-- The save lock, free.
INSERT INTO status (transaksi, Status) VALUES ('simpan', 'y');

-- Store settings. Insert order is table order, and the login finds "retail" from the first
-- row and then searches on for "kembalian": keep "kembalian" right after "retail".
-- Flag rows: key in aplikasi, value in Status.
INSERT INTO tambahan (aplikasi, Status) VALUES ('retail', 'n');        -- IntegratedMode off
INSERT INTO tambahan (aplikasi, Status) VALUES ('kembalian', 'y');     -- ChangePaysReceivable
INSERT INTO tambahan (aplikasi, Status) VALUES ('closing', 'y');       -- ClosingMode
INSERT INTO tambahan (aplikasi, Status) VALUES ('statusppn', 'y');     -- VatEnabled
INSERT INTO tambahan (aplikasi, Status) VALUES ('ppncashier', '11');   -- VatRatePercent
INSERT INTO tambahan (aplikasi, Status) VALUES ('includeppn', 'y');    -- prices include VAT
INSERT INTO tambahan (aplikasi, Status) VALUES ('barcode', '8');       -- shorter codes are item codes
INSERT INTO tambahan (aplikasi, Status) VALUES ('pascas', 'n');        -- CustomerPasswordForCredit
INSERT INTO tambahan (aplikasi, Status) VALUES ('cekharga', 'n');      -- BelowCostApproval
INSERT INTO tambahan (aplikasi, Status) VALUES ('ubahharga', 'n');     -- LockWarehouseQtyEntry
INSERT INTO tambahan (aplikasi, Status) VALUES ('lockvoucher', 'y');   -- VoucherLimitLock
INSERT INTO tambahan (aplikasi, Status) VALUES ('autoubahharga', 'y'); -- AutoRepriceOnTierChange
INSERT INTO tambahan (aplikasi, Status) VALUES ('tmbg', 'n');          -- ScaleBarcodesEnabled
INSERT INTO tambahan (aplikasi, Status) VALUES ('tkd1', '1');          -- scale label: code start
INSERT INTO tambahan (aplikasi, Status) VALUES ('tkd2', '6');          -- code length
INSERT INTO tambahan (aplikasi, Status) VALUES ('thrg', 'y');          -- value is a price
INSERT INTO tambahan (aplikasi, Status) VALUES ('thrg1', '7');         -- value start
INSERT INTO tambahan (aplikasi, Status) VALUES ('thrg2', '6');         -- value length
INSERT INTO tambahan (aplikasi, Status) VALUES ('duration', '3');      -- PromoPictureSeconds
-- Text rows: key in Status, value in aplikasi. "br" and "pl" are added by their windows.
INSERT INTO tambahan (aplikasi, Status) VALUES ('Cover', 'h1');
INSERT INTO tambahan (aplikasi, Status) VALUES ('Harga Jual 1', 'h2');
INSERT INTO tambahan (aplikasi, Status) VALUES ('Harga Jual 2', 'h3');
INSERT INTO tambahan (aplikasi, Status) VALUES ('Kode Pemasok', 'k1');
INSERT INTO tambahan (aplikasi, Status) VALUES ('Kode Letak Rak', 'k2');
INSERT INTO tambahan (aplikasi, Status) VALUES ('Expired (MMYY)', 'k3');
INSERT INTO tambahan (aplikasi, Status) VALUES ('***Terima Kasih****Sudah Berbelanja*', 'st');
INSERT INTO tambahan (aplikasi, Status) VALUES ('2026-01-01', 'op');   -- StockOpnameDate

-- Account links: the settings window shows and saves into all eight. A new company
-- database gets its accounts from the templates.
INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('kas', '-', '-');
INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('dsk', '-', '-');
INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('dbt', '-', '-');
INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('krd', '-', '-');
INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('lln', '-', '-');
INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('ppn', '-', '-');
INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('vch', '-', '-');
INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('bvc', '-', '-');

-- One-row tables.
INSERT INTO perusahaan (nama, alamat, telepon, fax) VALUES ('NAMA PERUSAHAAN', '-', '-', '-');
INSERT INTO jumlahakhir (Status) VALUES ('n');
INSERT INTO setupr (h1, h2, h3, f1, f2, f3)
VALUES ('NAMA TOKO', 'ALAMAT TOKO', ' ', 'Terima Kasih', 'Atas Kunjungan Anda', ' ');

-- Report catalogue: the reports the report list offers. The first tab lists group "a" in
-- insert order; in closing mode only the rows marked "y" (the current-sales reports). The
-- dispatcher knows no b8, b9 or b10, so they are not offered.
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a1', 'Laporan Penjualan Tunai', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a2', 'Laporan Penjualan dengan Detail Barang', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a3', 'Laporan Penjualan Semua Cara Bayar', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a4', 'Laporan Penjualan Tunai per Kasir', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a5', 'Laporan Stok Barang per Option', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a6', 'Laporan Penjualan Tunai (History)', 'a', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a7', 'Laporan Penjualan dengan Detail Barang (History)', 'a', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a8', 'Laporan Penjualan Semua Cara Bayar (History)', 'a', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a9', 'Laporan Penjualan Tunai per Kasir (History)', 'a', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a10', 'Laporan Penjualan Kartu Debit', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a11', 'Laporan Penjualan Kartu Kredit', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a12', 'Laporan Penjualan Pembayaran Lain-lain', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a13', 'Laporan Penjualan Kartu Debit per Kasir', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a14', 'Laporan Penjualan Kartu Kredit per Kasir', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a15', 'Laporan Penjualan Lain-lain per Kasir', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a16', 'Laporan Penjualan Kartu Debit (History)', 'a', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a17', 'Laporan Penjualan Kartu Kredit (History)', 'a', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a18', 'Laporan Penjualan Pembayaran Lain-lain (History)', 'a', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a19', 'Laporan Penjualan Kartu Debit per Kasir (History)', 'a', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a20', 'Laporan Penjualan Kartu Kredit per Kasir (History)', 'a', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a21', 'Laporan Penjualan Lain-lain per Kasir (History)', 'a', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a22', 'Laporan Penjualan dengan Voucher', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a23', 'Laporan Penjualan dengan Voucher (History)', 'a', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('a24', 'Laporan Total Penjualan Tunai per Kasir', 'a', 'y');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b1', 'Daftar Harga Barang', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b2', 'Barang Terlaris Berdasarkan Jumlah', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b3', 'Barang Terlaris Berdasarkan Nilai', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b4', 'Barang Paling Sering Dibeli', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b5', 'Laporan Piutang Pelanggan (Detail)', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b6', 'Laporan Total Piutang per Pelanggan', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b7', 'Laporan Item Penjualan yang Dihapus', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b11', 'Laporan Stok Etalase per Group', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b12', 'Barang Paling Sering Dibeli per Kasir', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b13', 'Cetak Label Gondola (Tiga Harga)', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b14', 'Cek Stok Barang per Option', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b15', 'Cetak Label Gondola per Option (Tiga Harga)', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b16', 'Cetak Label Gondola (Satu Harga)', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b17', 'Cetak Label Gondola per Option (Satu Harga)', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b18', 'Barang dengan Stok Nol per Option', 'b', 'n');
INSERT INTO laporanr (kode, laporan, grup, jenis) VALUES ('b19', 'Laporan History Closing Shift', 'b', 'n');

-- First-run setup steps, both pending.
INSERT INTO ceksetup (nama, Status) VALUES ('barang', 'b');
INSERT INTO ceksetup (nama, Status) VALUES ('pelanggan', 'b');

-- The walk-in customer for cash sales without an account.
INSERT INTO pelanggan (kode, barcode, nama, kontak, alamat, kota, propinsi, kodepos, telepon, fax,
                       email, tgl_registrasi, batas_kredit, kode_sales, nama_sales, perkiraan,
                       deskripsi, keterangan, voucher, pass, Status, status2)
VALUES ('0000', NULL, 'UMUM', '-', '-', '-', '-', '-', '-', '-',
        '-', '2026-01-01', 0, '-', '-', '-',
        '-', 'Pelanggan tunai', 0, NULL, 'b', 'a');
