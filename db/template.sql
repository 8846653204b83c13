-- Templates of a new company database: one chart-of-accounts variant, code '01' (a retail
-- shop), with its account links, picture rows, item groups and departments. The new-database
-- load copies the rows of one kodecoa into coa, penghubung, penghubung1, TBL_DEPT and
-- TBL_GROUP. Nothing else writes these tables.

-- Chart of accounts. tingkat 'D' marks the detail accounts the account picker offers; the
-- headers ('H') and the computed equity accounts carry kode2 'd', which keeps them out of
-- the picker's full list. kode holds the normal balance (D debit, K credit), Link the
-- parent account: both are the back-office program's.
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-0000', 'AKTIVA', 'H', 'AKTIVA', 'AKTIVA', 'NERACA', 'D', 'd', 0, 2026, '', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1000', 'AKTIVA LANCAR', 'H', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', 'd', 0, 2026, '1-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1100', 'Kas Kecil', 'D', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', '', 0, 2026, '1-1000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1110', 'Kas Besar', 'D', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', '', 0, 2026, '1-1000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1200', 'Bank Operasional', 'D', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', '', 0, 2026, '1-1000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1300', 'Piutang Usaha', 'D', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', '', 0, 2026, '1-1000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1310', 'Piutang Kartu Debit', 'D', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', '', 0, 2026, '1-1000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1320', 'Piutang Kartu Kredit', 'D', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', '', 0, 2026, '1-1000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1330', 'Piutang Lain-lain', 'D', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', '', 0, 2026, '1-1000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1400', 'Persediaan Barang Dagang', 'D', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', '', 0, 2026, '1-1000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1410', 'Persediaan Barang Konsinyasi', 'D', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', '', 0, 2026, '1-1000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1500', 'PPN Masukan', 'D', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', '', 0, 2026, '1-1000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-1600', 'Uang Muka Pembelian', 'D', 'AKTIVA', 'AKTIVA LANCAR', 'NERACA', 'D', '', 0, 2026, '1-1000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-2000', 'AKTIVA TETAP', 'H', 'AKTIVA', 'AKTIVA TETAP', 'NERACA', 'D', 'd', 0, 2026, '1-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-2100', 'Peralatan Toko', 'D', 'AKTIVA', 'AKTIVA TETAP', 'NERACA', 'D', '', 0, 2026, '1-2000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-2110', 'Akumulasi Penyusutan Peralatan Toko', 'D', 'AKTIVA', 'AKTIVA TETAP', 'NERACA', 'K', '', 0, 2026, '1-2000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-2200', 'Kendaraan', 'D', 'AKTIVA', 'AKTIVA TETAP', 'NERACA', 'D', '', 0, 2026, '1-2000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('1-2210', 'Akumulasi Penyusutan Kendaraan', 'D', 'AKTIVA', 'AKTIVA TETAP', 'NERACA', 'K', '', 0, 2026, '1-2000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('2-0000', 'KEWAJIBAN', 'H', 'HUTANG', 'KEWAJIBAN', 'NERACA', 'K', 'd', 0, 2026, '', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('2-1100', 'Hutang Usaha', 'D', 'HUTANG', 'KEWAJIBAN LANCAR', 'NERACA', 'K', '', 0, 2026, '2-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('2-1200', 'Hutang Konsinyasi', 'D', 'HUTANG', 'KEWAJIBAN LANCAR', 'NERACA', 'K', '', 0, 2026, '2-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('2-1300', 'PPN Keluaran', 'D', 'HUTANG', 'KEWAJIBAN LANCAR', 'NERACA', 'K', '', 0, 2026, '2-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('2-1400', 'Simpanan Voucher Pelanggan', 'D', 'HUTANG', 'KEWAJIBAN LANCAR', 'NERACA', 'K', '', 0, 2026, '2-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('2-1500', 'Hutang Gaji', 'D', 'HUTANG', 'KEWAJIBAN LANCAR', 'NERACA', 'K', '', 0, 2026, '2-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('2-1600', 'Hutang Lain-lain', 'D', 'HUTANG', 'KEWAJIBAN LANCAR', 'NERACA', 'K', '', 0, 2026, '2-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('3-0000', 'MODAL', 'H', 'MODAL', 'MODAL', 'NERACA', 'K', 'd', 0, 2026, '', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('3-1000', 'Modal Pemilik', 'D', 'MODAL', 'MODAL', 'NERACA', 'K', '', 0, 2026, '3-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('3-2000', 'Prive Pemilik', 'D', 'MODAL', 'MODAL', 'NERACA', 'D', '', 0, 2026, '3-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('3-3000', 'Laba Ditahan', 'D', 'MODAL', 'MODAL', 'NERACA', 'K', 'd', 0, 2026, '3-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('3-4000', 'Laba Tahun Berjalan', 'D', 'MODAL', 'MODAL', 'NERACA', 'K', 'd', 0, 2026, '3-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('4-0000', 'PENDAPATAN', 'H', 'PENDAPATAN', 'PENDAPATAN', 'LABA RUGI', 'K', 'd', 0, 2026, '', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('4-1000', 'Penjualan Barang Dagang', 'D', 'PENDAPATAN', 'PENDAPATAN USAHA', 'LABA RUGI', 'K', '', 0, 2026, '4-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('4-1100', 'Penjualan Barang Konsinyasi', 'D', 'PENDAPATAN', 'PENDAPATAN USAHA', 'LABA RUGI', 'K', '', 0, 2026, '4-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('4-2000', 'Retur Penjualan', 'D', 'PENDAPATAN', 'PENDAPATAN USAHA', 'LABA RUGI', 'D', '', 0, 2026, '4-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('4-3000', 'Potongan Penjualan', 'D', 'PENDAPATAN', 'PENDAPATAN USAHA', 'LABA RUGI', 'D', '', 0, 2026, '4-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('4-9000', 'Pendapatan Lain-lain', 'D', 'PENDAPATAN', 'PENDAPATAN LAIN', 'LABA RUGI', 'K', '', 0, 2026, '4-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('5-0000', 'HARGA POKOK PENJUALAN', 'H', 'HPP', 'HARGA POKOK PENJUALAN', 'LABA RUGI', 'D', 'd', 0, 2026, '', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('5-1000', 'Harga Pokok Penjualan', 'D', 'HPP', 'HARGA POKOK PENJUALAN', 'LABA RUGI', 'D', '', 0, 2026, '5-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('5-1100', 'Harga Pokok Barang Konsinyasi', 'D', 'HPP', 'HARGA POKOK PENJUALAN', 'LABA RUGI', 'D', '', 0, 2026, '5-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('5-2000', 'Selisih Persediaan', 'D', 'HPP', 'HARGA POKOK PENJUALAN', 'LABA RUGI', 'D', '', 0, 2026, '5-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('6-0000', 'BIAYA OPERASIONAL', 'H', 'BIAYA', 'BIAYA OPERASIONAL', 'LABA RUGI', 'D', 'd', 0, 2026, '', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('6-1000', 'Biaya Gaji Karyawan', 'D', 'BIAYA', 'BIAYA OPERASIONAL', 'LABA RUGI', 'D', '', 0, 2026, '6-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('6-1100', 'Biaya Listrik dan Air', 'D', 'BIAYA', 'BIAYA OPERASIONAL', 'LABA RUGI', 'D', '', 0, 2026, '6-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('6-1200', 'Biaya Sewa Toko', 'D', 'BIAYA', 'BIAYA OPERASIONAL', 'LABA RUGI', 'D', '', 0, 2026, '6-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('6-1300', 'Biaya Telepon dan Internet', 'D', 'BIAYA', 'BIAYA OPERASIONAL', 'LABA RUGI', 'D', '', 0, 2026, '6-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('6-1400', 'Biaya Perlengkapan Toko', 'D', 'BIAYA', 'BIAYA OPERASIONAL', 'LABA RUGI', 'D', '', 0, 2026, '6-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('6-1500', 'Biaya Diskon Penjualan', 'D', 'BIAYA', 'BIAYA OPERASIONAL', 'LABA RUGI', 'D', '', 0, 2026, '6-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('6-1600', 'Biaya Pemberian Voucher', 'D', 'BIAYA', 'BIAYA OPERASIONAL', 'LABA RUGI', 'D', '', 0, 2026, '6-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('6-1700', 'Biaya Administrasi Bank', 'D', 'BIAYA', 'BIAYA OPERASIONAL', 'LABA RUGI', 'D', '', 0, 2026, '6-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('6-1800', 'Biaya Penyusutan', 'D', 'BIAYA', 'BIAYA OPERASIONAL', 'LABA RUGI', 'D', '', 0, 2026, '6-0000', '01');
INSERT INTO coa_template (perkiraan, deskripsi, tingkat, grup, grup2, grup3, kode, kode2, saldo, tahun, Link, kodecoa)
VALUES ('6-9000', 'Biaya Lain-lain', 'D', 'BIAYA', 'BIAYA LAIN', 'LABA RUGI', 'D', '', 0, 2026, '6-0000', '01');

-- Account links of the back-office program.
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('hpp', '5-1000', 'Harga Pokok Penjualan', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('htg', '2-1100', 'Hutang Usaha', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('kas', '1-1110', 'Kas Besar', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('lbd', '3-3000', 'Laba Ditahan', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('lbj', '3-4000', 'Laba Tahun Berjalan', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('pbl', '1-1600', 'Uang Muka Pembelian', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('pjl', '4-1000', 'Penjualan Barang Dagang', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('pkn', '1-1410', 'Persediaan Barang Konsinyasi', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('pmk', '1-1500', 'PPN Masukan', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('ppn', '2-1300', 'PPN Keluaran', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('psd', '1-1400', 'Persediaan Barang Dagang', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('ptg', '1-1300', 'Piutang Usaha', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('ptj', '4-3000', 'Potongan Penjualan', '01');
INSERT INTO penghubung_template (kode, perkiraan, deskripsi, kodecoa) VALUES ('rtj', '4-2000', 'Retur Penjualan', '01');

-- Account links of this program and the picture rows (no picture set).
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('kas', '1-1100', 'Kas Kecil', '01');
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('dsk', '6-1500', 'Biaya Diskon Penjualan', '01');
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('dbt', '1-1310', 'Piutang Kartu Debit', '01');
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('krd', '1-1320', 'Piutang Kartu Kredit', '01');
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('lln', '1-1330', 'Piutang Lain-lain', '01');
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('ppn', '2-1300', 'PPN Keluaran', '01');
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('vch', '2-1400', 'Simpanan Voucher Pelanggan', '01');
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('bvc', '6-1600', 'Biaya Pemberian Voucher', '01');
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('bgr', '-', '-', '01');
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('im1', '-', '-', '01');
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('im2', '-', '-', '01');
INSERT INTO penghubung1_template (kode, nomor, deskripsi, kodecoa) VALUES ('im3', '-', '-', '01');

-- Item groups, and departments under them. Items carry group and department 999 until set.
INSERT INTO TBL_GROUP_template (KD_GROUP, NM_GROUP, JUMLAH_DEPT, jumlah_barang, kodecoa) VALUES ('001', 'MAKANAN', 5, 0, '01');
INSERT INTO TBL_GROUP_template (KD_GROUP, NM_GROUP, JUMLAH_DEPT, jumlah_barang, kodecoa) VALUES ('002', 'MINUMAN', 4, 0, '01');
INSERT INTO TBL_GROUP_template (KD_GROUP, NM_GROUP, JUMLAH_DEPT, jumlah_barang, kodecoa) VALUES ('003', 'KEBUTUHAN RUMAH TANGGA', 2, 0, '01');
INSERT INTO TBL_GROUP_template (KD_GROUP, NM_GROUP, JUMLAH_DEPT, jumlah_barang, kodecoa) VALUES ('004', 'PERAWATAN DIRI', 2, 0, '01');
INSERT INTO TBL_GROUP_template (KD_GROUP, NM_GROUP, JUMLAH_DEPT, jumlah_barang, kodecoa) VALUES ('005', 'ALAT TULIS', 1, 0, '01');
INSERT INTO TBL_GROUP_template (KD_GROUP, NM_GROUP, JUMLAH_DEPT, jumlah_barang, kodecoa) VALUES ('999', 'LAIN-LAIN', 1, 0, '01');

INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('101', '001', 'BAHAN POKOK', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('102', '001', 'MAKANAN RINGAN', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('103', '001', 'MIE INSTAN', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('104', '001', 'BUMBU DAPUR', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('105', '001', 'ROTI DAN KUE', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('201', '002', 'AIR MINERAL', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('202', '002', 'MINUMAN RINGAN', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('203', '002', 'KOPI DAN TEH', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('204', '002', 'SUSU', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('301', '003', 'SABUN CUCI', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('302', '003', 'PEMBERSIH RUMAH', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('401', '004', 'SABUN DAN SAMPO', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('402', '004', 'PERAWATAN GIGI', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('501', '005', 'ALAT TULIS', 0, '01');
INSERT INTO TBL_DEPT_template (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang, kodecoa) VALUES ('999', '999', 'LAIN-LAIN', 0, '01');
