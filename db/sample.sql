-- The sample shop of kelvorant.mdb, the database the program falls back to when Lokasi.txt
-- names no usable file. Built on schema, required rows, templates and the first user.

-- Company profile and receipt text.
UPDATE perusahaan SET nama = 'TOKO SUMBER MAKMUR', alamat = 'Jl. Merdeka No. 45, Bandung',
                      telepon = '022-4201234', fax = '022-4201235';
UPDATE setupr SET h1 = 'TOKO SUMBER MAKMUR', h2 = 'Jl. Merdeka No. 45 Bandung',
                  h3 = 'Telp. 022-4201234', f1 = 'Terima Kasih',
                  f2 = 'Barang yang sudah dibeli', f3 = 'tidak dapat dikembalikan';
UPDATE tambahan SET aplikasi = '2026-11-30' WHERE Status = 'op';

-- Chart of accounts, account links, groups and departments: template '01', loaded the way a
-- new company database is (amount columns 0 apart from saldo).
INSERT INTO coa (perkiraan, deskripsi, tingkat, grup, grup2, grup3, saldo, kode, kode2, tahun, Link)
SELECT perkiraan, deskripsi, tingkat, grup, grup2, grup3, saldo, kode, kode2, tahun, Link
FROM coa_template WHERE kodecoa = '01' ORDER BY perkiraan;
INSERT INTO penghubung (kode, perkiraan, deskripsi)
SELECT kode, perkiraan, deskripsi FROM penghubung_template WHERE kodecoa = '01' ORDER BY kode;
DELETE FROM penghubung1;
INSERT INTO penghubung1 (kode, nomor, deskripsi)
SELECT kode, nomor, deskripsi FROM penghubung1_template WHERE kodecoa = '01' ORDER BY kode;
INSERT INTO TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang)
SELECT CODE_DEPT, CODE_GROUP, NAMA_DEPT, jumlah_barang FROM TBL_DEPT_template WHERE kodecoa = '01' ORDER BY CODE_DEPT;
INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP, JUMLAH_DEPT, jumlah_barang)
SELECT KD_GROUP, NM_GROUP, JUMLAH_DEPT, jumlah_barang FROM TBL_GROUP_template WHERE kodecoa = '01' ORDER BY KD_GROUP;

-- Suppliers: S regular distributors, K consignment suppliers.
INSERT INTO pemasok (kode, nama) VALUES ('S001', 'CV Sumber Pangan Sejahtera');
INSERT INTO pemasok (kode, nama) VALUES ('S002', 'UD Makmur Jaya Abadi');
INSERT INTO pemasok (kode, nama) VALUES ('S003', 'PT Tirta Segar Distribusi');
INSERT INTO pemasok (kode, nama) VALUES ('S004', 'CV Bersih Rapi Sentosa');
INSERT INTO pemasok (kode, nama) VALUES ('S005', 'Toko Grosir Cahaya Ilmu');
INSERT INTO pemasok (kode, nama) VALUES ('K001', 'Ibu Ratna (Keripik Rumahan)');
INSERT INTO pemasok (kode, nama) VALUES ('K002', 'Dapur Bunda Bakery');

-- Items: prices per small unit at tiers 1-3, big-unit prices at tiers 1-3, stock in small
-- units. 2000xx are sold loose by weight (no barcode of their own, scale labels carry the
-- code), 3000xx are consignment items. 100038 is inactive and out of stock.
INSERT INTO barang (kode, barcode, nama, nunit, bunit, konversi, harga_beli, hpp, harga_jual, harga_jual1, harga_jual2, harga_jualBig, harga_jualBig2, harga_jualBig3, discount, ppn, konsinyasi, kd_pemasok, jumlah_etalase, jumlah_akhir, jumlah_awal, jumlah_beli, total_beli, keluar, stok_min, Status, KD_GROUP, KD_DEPT, keterangan1, keterangan2, keterangan3, perkiraan_barang, deskripsi_barang, perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, manual) VALUES
('100001', '8997121000014', 'Beras Premium 5 Kg', 'PCS', 'BAL', 4, 68000, 68000, 74500, 73000, 71500, 289000, 283000, 277500, 0, 'n', 'n', 'S001', 20, 40, 60, 60, 4080000, 0, 10, 'Aktif', '001', '101', 'S001', 'R01', '1227', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100002', '8997121000021', 'Gula Pasir 1 Kg', 'PCS', 'BAL', 20, 15500, 15500, 17500, 17200, 16800, 339500, 333500, 326000, 0, 'n', 'n', 'S001', 40, 100, 140, 140, 2170000, 0, 20, 'Aktif', '001', '101', 'S001', 'R01', '0627', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100003', '8997121000038', 'Minyak Goreng 2 Liter', 'PCS', 'DUS', 6, 33000, 33000, 36500, 35800, 35000, 212500, 208500, 203500, 0, 'y', 'n', 'S001', 30, 60, 90, 90, 2970000, 0, 12, 'Aktif', '001', '101', 'S001', 'R01', '0927', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100004', '8997121000045', 'Tepung Terigu 1 Kg', 'PCS', 'DUS', 12, 11000, 11000, 13000, 12700, 12500, 151500, 148000, 145500, 0, 'n', 'n', 'S001', 24, 48, 72, 72, 792000, 0, 12, 'Aktif', '001', '101', 'S001', 'R01', '0527', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('200001', NULL, 'Beras Curah', 'KG', 'KRG', 25, 12500, 12500, 14000, 13700, 13400, 339500, 332000, 325000, 0, 'n', 'n', 'S001', 45.5, 200, 245.5, 245.5, 3068750, 0, 25, 'Aktif', '001', '101', 'S001', 'R02', '1227', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('200002', NULL, 'Telur Ayam Ras', 'KG', 'PETI', 15, 26000, 26000, 29000, 28400, 27800, 422000, 413000, 404500, 0, 'n', 'n', 'S002', 18.25, 60, 78.25, 78.25, 2034500, 0, 10, 'Aktif', '001', '101', 'S002', 'R02', '0227', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100005', '8997121000052', 'Biskuit Kelapa 300 g', 'PCS', 'DUS', 24, 9500, 9500, 11500, 11300, 11000, 267500, 263000, 256000, 0, 'y', 'n', 'S002', 36, 72, 108, 108, 1026000, 0, 12, 'Aktif', '001', '102', 'S002', 'R03', '0827', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100006', '8997121000069', 'Wafer Cokelat 150 g', 'PCS', 'DUS', 24, 7800, 7800, 9500, 9300, 9100, 221000, 216500, 212000, 5, 'y', 'n', 'S002', 30, 96, 126, 126, 982800, 0, 12, 'Aktif', '001', '102', 'S002', 'R03', '0727', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100007', '8997121000076', 'Kacang Atom 250 g', 'PCS', 'DUS', 20, 10500, 10500, 12500, 12200, 12000, 242500, 236500, 233000, 0, 'y', 'n', 'S002', 20, 40, 60, 60, 630000, 0, 10, 'Aktif', '001', '102', 'S002', 'R03', '0627', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('300001', '8997123000012', 'Keripik Singkong Pedas 200 g', 'PCS', 'BAL', 10, 8000, 8000, 10000, 9800, 9600, 97000, 95000, 93000, 0, 'y', 'y', 'K001', 25, 0, 25, 25, 200000, 0, 5, 'Aktif', '001', '102', 'K001', 'R04', '0427', '1-1410', 'Persediaan Barang Konsinyasi', '4-1100', 'Penjualan Barang Konsinyasi', '5-1100', 'Harga Pokok Barang Konsinyasi', 0),
('300002', '8997123000029', 'Kue Bolu Pandan', 'PCS', 'DUS', 10, 15000, 15000, 20000, 19600, 19200, 194000, 190000, 186000, 0, 'n', 'y', 'K002', 12, 0, 12, 12, 180000, 0, 3, 'Aktif', '001', '105', 'K002', 'R04', '0127', '1-1410', 'Persediaan Barang Konsinyasi', '4-1100', 'Penjualan Barang Konsinyasi', '5-1100', 'Harga Pokok Barang Konsinyasi', 0),
('300003', '8997123000036', 'Roti Tawar Kupas', 'PCS', 'KRAT', 20, 12500, 12500, 15000, 14700, 14400, 291000, 285000, 279500, 0, 'n', 'y', 'K002', 15, 0, 15, 15, 187500, 0, 5, 'Aktif', '001', '105', 'K002', 'R04', '0127', '1-1410', 'Persediaan Barang Konsinyasi', '4-1100', 'Penjualan Barang Konsinyasi', '5-1100', 'Harga Pokok Barang Konsinyasi', 0),
('100008', '8997121000083', 'Mie Instan Goreng', 'PCS', 'DUS', 40, 2700, 2700, 3100, 3000, 3000, 120500, 116500, 116500, 0, 'y', 'n', 'S001', 80, 400, 480, 480, 1296000, 0, 40, 'Aktif', '001', '103', 'S001', 'R05', '1027', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100009', '8997121000090', 'Mie Instan Kuah Ayam Bawang', 'PCS', 'DUS', 40, 2600, 2600, 3000, 2900, 2900, 116500, 112500, 112500, 0, 'y', 'n', 'S001', 80, 320, 400, 400, 1040000, 0, 40, 'Aktif', '001', '103', 'S001', 'R05', '1027', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100010', '8997121000106', 'Kecap Manis 520 ml', 'BTL', 'DUS', 12, 19500, 19500, 22500, 22000, 21600, 262000, 256000, 251500, 0, 'y', 'n', 'S001', 18, 36, 54, 54, 1053000, 0, 6, 'Aktif', '001', '104', 'S001', 'R06', '1127', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100011', '8997121000113', 'Saus Sambal 335 ml', 'BTL', 'DUS', 24, 9800, 9800, 11900, 11700, 11400, 277000, 272500, 265500, 0, 'y', 'n', 'S001', 24, 48, 72, 72, 705600, 0, 12, 'Aktif', '001', '104', 'S001', 'R06', '1127', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100012', '8997121000120', 'Garam Beryodium 250 g', 'PCS', 'BAL', 50, 2000, 2000, 2800, 2700, 2700, 136000, 131000, 131000, 0, 'n', 'n', 'S001', 40, 100, 140, 140, 280000, 0, 20, 'Aktif', '001', '104', 'S001', 'R06', '1228', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100013', '8997121000137', 'Penyedap Rasa Sapi Sachet', 'SCT', 'RTG', 12, 450, 450, 600, 600, 600, 7000, 7000, 7000, 0, 'y', 'n', 'S002', 120, 240, 360, 360, 162000, 0, 24, 'Aktif', '001', '104', 'S002', 'R06', '0928', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100014', '8997121000144', 'Air Mineral 600 ml', 'BTL', 'DUS', 24, 2300, 2300, 3500, 3400, 3400, 81500, 79000, 79000, 0, 'y', 'n', 'S003', 48, 240, 288, 288, 662400, 0, 24, 'Aktif', '002', '201', 'S003', 'R07', '0528', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100015', '8997121000151', 'Air Mineral 1500 ml', 'BTL', 'DUS', 12, 4200, 4200, 6000, 5900, 5800, 70000, 68500, 67500, 0, 'y', 'n', 'S003', 24, 120, 144, 144, 604800, 0, 12, 'Aktif', '002', '201', 'S003', 'R07', '0528', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100016', '8997121000168', 'Air Mineral Galon 19 Liter Isi Ulang', 'GLN', 'GLN', 1, 17000, 17000, 20000, 19600, 19200, 20000, 19600, 19200, 0, 'y', 'n', 'S003', 10, 20, 30, 30, 510000, 0, 5, 'Aktif', '002', '201', 'S003', 'R07', '-', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100017', '8997121000175', 'Minuman Soda Jeruk 390 ml', 'KLG', 'DUS', 24, 5200, 5200, 6500, 6400, 6200, 151500, 149000, 144500, 0, 'y', 'n', 'S003', 24, 72, 96, 96, 499200, 0, 12, 'Aktif', '002', '202', 'S003', 'R08', '0327', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100018', '8997121000182', 'Teh Melati Botol 350 ml', 'BTL', 'DUS', 24, 3200, 3200, 4500, 4400, 4300, 105000, 102500, 100000, 0, 'y', 'n', 'S003', 48, 96, 144, 144, 460800, 0, 24, 'Aktif', '002', '202', 'S003', 'R08', '0427', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100019', '8997121000199', 'Minuman Isotonik 500 ml', 'BTL', 'DUS', 24, 5300, 5300, 7000, 6900, 6700, 163000, 160500, 156000, 0, 'y', 'n', 'S003', 24, 48, 72, 72, 381600, 0, 12, 'Aktif', '002', '202', 'S003', 'R08', '0627', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100020', '8997121000205', 'Kopi Bubuk 165 g', 'PCS', 'DUS', 24, 12500, 12500, 15000, 14700, 14400, 349000, 342000, 335000, 0, 'y', 'n', 'S002', 20, 48, 68, 68, 850000, 0, 10, 'Aktif', '002', '203', 'S002', 'R09', '0827', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100021', '8997121000212', 'Kopi Susu Sachet', 'SCT', 'RTG', 10, 1300, 1300, 1700, 1700, 1600, 16500, 16500, 15500, 0, 'y', 'n', 'S002', 100, 300, 400, 400, 520000, 0, 20, 'Aktif', '002', '203', 'S002', 'R09', '0727', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100022', '8997121000229', 'Teh Celup isi 25', 'PCS', 'DUS', 24, 5800, 5800, 7200, 7100, 6900, 167500, 165500, 160500, 0, 'y', 'n', 'S002', 24, 48, 72, 72, 417600, 0, 12, 'Aktif', '002', '203', 'S002', 'R09', '1227', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100023', '8997121000236', 'Susu Kental Manis 370 g', 'KLG', 'DUS', 48, 10800, 10800, 12900, 12600, 12400, 600500, 586500, 577500, 0, 'y', 'n', 'S002', 24, 96, 120, 120, 1296000, 0, 12, 'Aktif', '002', '204', 'S002', 'R10', '0927', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100024', '8997121000243', 'Susu UHT Cokelat 200 ml', 'PCS', 'DUS', 24, 4600, 4600, 5900, 5800, 5700, 137500, 135000, 132500, 0, 'y', 'n', 'S002', 36, 72, 108, 108, 496800, 0, 12, 'Aktif', '002', '204', 'S002', 'R10', '0327', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100025', '8997121000250', 'Susu Bubuk Full Cream 400 g', 'PCS', 'DUS', 12, 42000, 42000, 49500, 48500, 47500, 576000, 564500, 553000, 0, 'y', 'n', 'S002', 12, 24, 36, 36, 1512000, 0, 6, 'Aktif', '002', '204', 'S002', 'R10', '1127', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100026', '8997121000267', 'Deterjen Bubuk 800 g', 'PCS', 'DUS', 12, 18500, 18500, 22000, 21600, 21100, 256000, 251500, 245500, 0, 'y', 'n', 'S004', 24, 48, 72, 72, 1332000, 0, 12, 'Aktif', '003', '301', 'S004', 'R11', '-', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100027', '8997121000274', 'Sabun Cuci Piring 780 ml', 'PCS', 'DUS', 12, 12800, 12800, 15500, 15200, 14900, 180500, 177000, 173500, 0, 'y', 'n', 'S004', 24, 48, 72, 72, 921600, 0, 12, 'Aktif', '003', '301', 'S004', 'R11', '-', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100028', '8997121000281', 'Pembersih Lantai 800 ml', 'PCS', 'DUS', 12, 11800, 11800, 14500, 14200, 13900, 169000, 165500, 162000, 0, 'y', 'n', 'S004', 18, 36, 54, 54, 637200, 0, 6, 'Aktif', '003', '302', 'S004', 'R11', '-', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100029', '8997121000298', 'Tisu Wajah 250 Lembar', 'PCS', 'DUS', 24, 12000, 12000, 15000, 14700, 14400, 349000, 342000, 335000, 0, 'y', 'n', 'S004', 24, 48, 72, 72, 864000, 0, 12, 'Aktif', '003', '302', 'S004', 'R12', '-', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100030', '8997121000304', 'Kantong Sampah Hitam isi 10', 'PAK', 'BAL', 50, 6000, 6000, 8000, 7800, 7700, 388000, 378500, 373500, 0, 'y', 'n', 'S004', 30, 100, 130, 130, 780000, 0, 10, 'Aktif', '003', '302', 'S004', 'R12', '-', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100031', '8997121000311', 'Sabun Mandi Batang 85 g', 'PCS', 'LSN', 12, 3000, 3000, 4000, 3900, 3800, 46500, 45500, 44000, 0, 'y', 'n', 'S004', 72, 144, 216, 216, 648000, 0, 24, 'Aktif', '004', '401', 'S004', 'R13', '0628', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100032', '8997121000328', 'Sampo Botol 170 ml', 'BTL', 'DUS', 24, 19000, 19000, 23500, 23000, 22600, 547000, 535500, 526000, 10, 'y', 'n', 'S004', 24, 48, 72, 72, 1368000, 0, 6, 'Aktif', '004', '401', 'S004', 'R13', '0328', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100033', '8997121000335', 'Pasta Gigi 190 g', 'PCS', 'DUS', 36, 12500, 12500, 15500, 15200, 14900, 541500, 531000, 520500, 0, 'y', 'n', 'S004', 36, 72, 108, 108, 1350000, 0, 12, 'Aktif', '004', '402', 'S004', 'R13', '0528', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100034', '8997121000342', 'Sikat Gigi Dewasa', 'PCS', 'LSN', 12, 6000, 6000, 8500, 8300, 8200, 99000, 96500, 95500, 0, 'y', 'n', 'S004', 24, 48, 72, 72, 432000, 0, 12, 'Aktif', '004', '402', 'S004', 'R13', '-', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100035', '8997121000359', 'Buku Tulis 38 Lembar', 'PCS', 'PAK', 10, 3000, 3000, 4500, 4400, 4300, 43500, 42500, 41500, 0, 'y', 'n', 'S005', 50, 200, 250, 250, 750000, 0, 20, 'Aktif', '005', '501', 'S005', 'R14', '-', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100036', '8997121000366', 'Pulpen Hitam 0.5 mm', 'PCS', 'LSN', 12, 2000, 2000, 3000, 2900, 2900, 35000, 34000, 34000, 0, 'y', 'n', 'S005', 48, 144, 192, 192, 384000, 0, 24, 'Aktif', '005', '501', 'S005', 'R14', '-', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100037', '8997121000373', 'Kertas HVS A4 70 g', 'RIM', 'DUS', 5, 45000, 45000, 52000, 51000, 49900, 252000, 247500, 242000, 0, 'y', 'n', 'S005', 10, 25, 35, 35, 1575000, 0, 5, 'Aktif', '005', '501', 'S005', 'R14', '-', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0),
('100038', '8997121000380', 'Korek Api Kayu', 'PCS', 'PAK', 10, 500, 500, 1000, 1000, 1000, 9500, 9500, 9500, 0, 'y', 'n', 'S005', 0, 0, 0, 0, 0, 0, 0, 'Tidak Aktif', '999', '999', 'S005', 'R15', '-', '1-1400', 'Persediaan Barang Dagang', '4-1000', 'Penjualan Barang Dagang', '5-1000', 'Harga Pokok Penjualan', 0);

-- Customers besides the walk-in customer: credit limits (0 means none), voucher balances,
-- member cards. P0005 is inactive.
INSERT INTO pelanggan (kode, barcode, nama, kontak, alamat, kota, propinsi, kodepos, telepon, fax, email,
                       tgl_registrasi, batas_kredit, kode_sales, nama_sales, perkiraan, deskripsi,
                       keterangan, voucher, pass, Status, status2) VALUES
('P0001', '9990000000011', 'Warung Bu Sari', 'Sari Wulandari', 'Jl. Cempaka No. 12', 'Bandung', 'Jawa Barat', '40115',
 '0812-2233-4455', '-', 'warungsari@contoh.id', '2026-01-15', 2000000, 'SL01', 'Andi Pratama', '1-1300', 'Piutang Usaha',
 'Pelanggan grosir', 0, NULL, 'b', 'a'),
('P0002', '9990000000028', 'Budi Santoso', 'Budi Santoso', 'Jl. Melati No. 7', 'Bandung', 'Jawa Barat', '40123',
 '0813-9876-5432', '-', 'budi.santoso@contoh.id', '2026-02-03', 1000000, 'SL01', 'Andi Pratama', '1-1300', 'Piutang Usaha',
 'Member', 25000, NULL, 'b', 'a'),
('P0003', NULL, 'Koperasi Karyawan Sejahtera', 'Rina Marlina', 'Jl. Industri No. 88', 'Cimahi', 'Jawa Barat', '40511',
 '022-6654321', '022-6654322', 'kopkar.sejahtera@contoh.id', '2026-03-10', 5000000, 'SL02', 'Dedi Kurniawan', '1-1300', 'Piutang Usaha',
 'Tempo 30 hari', 0, NULL, 'b', 'a'),
('P0004', '9990000000042', 'Dewi Lestari', 'Dewi Lestari', 'Jl. Kenanga No. 3', 'Bandung', 'Jawa Barat', '40132',
 '0857-1122-3344', '-', 'dewi.lestari@contoh.id', '2026-04-21', 0, 'SL02', 'Dedi Kurniawan', '1-1300', 'Piutang Usaha',
 'Member', 50000, NULL, 'b', 'a'),
('P0005', NULL, 'Ahmad Fauzi', 'Ahmad Fauzi', 'Jl. Mawar No. 21', 'Bandung', 'Jawa Barat', '40141',
 '0821-5566-7788', '-', '-', '2026-05-02', 500000, 'SL01', 'Andi Pratama', '1-1300', 'Piutang Usaha',
 'Tidak aktif', 0, NULL, 'b', 'ta');

-- Card types.
INSERT INTO debitcard (kode, nama, jenis) VALUES ('DB01', 'KARTU DEBIT', 'DC');
INSERT INTO debitcard (kode, nama, jenis) VALUES ('KR01', 'KARTU KREDIT', 'CC');

-- The sample week, 7 to 13 December 2026: two sample cashiers (ids 02 and 03). The sales
-- of 7 to 11 December and of November were taken over by the back-office program into the
-- history tables (every payment kind, for both cashiers, vouchers); the sales of 12 and 13
-- December are current, written after these rows by kv_sampleweek through the program's
-- own sale save, posting and shift closing. Deleted lines of the three reasons.
INSERT INTO user1 ("User", user_id, Password, Flag, kelompok) VALUES
('KASIR1', '02', '$argon2id$v=19$m=65536,t=2,p=1$t4MopOYyYCXImHGQkVNyfQ$ve6CBeefdHBPVvaCLOt6qidyIATHIGdhfphRk30qnbg', '1111111111111111111111', 'r'),
('KASIR2', '03', '$argon2id$v=19$m=65536,t=2,p=1$t4MopOYyYCXImHGQkVNyfQ$ve6CBeefdHBPVvaCLOt6qidyIATHIGdhfphRk30qnbg', '1111111111111111111111', 'r');
INSERT INTO hitung (user_id, ST, RN, PN) VALUES ('02', 0, 0, 0), ('03', 0, 0, 0);

INSERT INTO TBL_TRANSAKSIHIS (KD_TRANSAKSI, TGL_TRANSAKSI, waktu, KD_KASIR, kd_pelanggan, pelanggan, total, dibayar, kembali,
                              pembayaran, kembalidisc, voucher, cara_bayar, Closing) VALUES
('1126020001', '2026-11-02', '09:00:00', 'KASIR1', '0000', 'UMUM', 68000, 70000, 2000, 68000, 0, 0, 'Kas', 's'),
('1126030001', '2026-11-03', '10:15:00', 'KASIR2', 'P0002', 'Budi Santoso', 46500, 46500, 0, 46500, 0, 0, 'debit', 's'),
('1126020002', '2026-11-04', '14:30:00', 'KASIR1', '0000', 'UMUM', 25000, 25000, 0, 25000, 0, 0, 'Kredit', 's'),
('1126030002', '2026-11-05', '18:20:00', 'KASIR2', 'P0004', 'Dewi Lestari', 39000, 29000, 0, 29000, 0, 10000, 'Lain-lain', 's'),
('1226020901', '2026-12-07', '08:12:00', 'KASIR1', '0000', 'UMUM', 83500, 100000, 16500, 83500, 0, 0, 'Kas', 's'),
('1226030901', '2026-12-07', '10:40:00', 'KASIR2', 'P0002', 'Budi Santoso', 31000, 31000, 0, 31000, 0, 0, 'Debit', 's'),
('1226020902', '2026-12-08', '09:05:00', 'KASIR1', 'P0002', 'Budi Santoso', 46500, 46500, 0, 46500, 0, 0, 'Debit', 's'),
('1226030902', '2026-12-08', '15:30:00', 'KASIR2', '0000', 'UMUM', 136000, 136000, 0, 136000, 0, 0, 'Kredit', 's'),
('1226020903', '2026-12-09', '11:20:00', 'KASIR1', 'P0004', 'Dewi Lestari', 25000, 20000, 0, 20000, 0, 5000, 'Kredit', 's'),
('1226030903', '2026-12-10', '13:45:00', 'KASIR2', '0000', 'UMUM', 19500, 19500, 0, 19500, 0, 0, 'Lain-lain', 's'),
('1226020904', '2026-12-10', '16:00:00', 'KASIR1', '0000', 'UMUM', 12500, 12500, 0, 12500, 0, 0, 'Lain-lain', 's'),
('1226030904', '2026-12-11', '17:10:00', 'KASIR2', '0000', 'UMUM', 68000, 70000, 2000, 68000, 0, 0, 'Kas', 's');
INSERT INTO TDL_DETAILTRANSAKSIHIS (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, HARGA_BARANG, discount, waktu, Status) VALUES
('1126020001', '100001', 'Beras Premium 5 Kg', 1, 'PCS', 68000, 0, '09:00:00', 's'),
('1126030001', '100002', 'Gula Pasir 1 Kg', 3, 'PCS', 15500, 0, '10:15:00', 's'),
('1126020002', '100020', 'Kopi Bubuk 165 g', 2, 'PCS', 12500, 0, '14:30:00', 's'),
('1126030002', '100010', 'Kecap Manis 520 ml', 2, 'BTL', 19500, 0, '18:20:00', 's'),
('1226020901', '100001', 'Beras Premium 5 Kg', 1, 'PCS', 68000, 0, '08:12:00', 's'),
('1226020901', '100002', 'Gula Pasir 1 Kg', 1, 'PCS', 15500, 0, '08:12:00', 's'),
('1226030901', '100002', 'Gula Pasir 1 Kg', 2, 'PCS', 15500, 0, '10:40:00', 's'),
('1226020902', '100002', 'Gula Pasir 1 Kg', 3, 'PCS', 15500, 0, '09:05:00', 's'),
('1226030902', '100001', 'Beras Premium 5 Kg', 2, 'PCS', 68000, 0, '15:30:00', 's'),
('1226020903', '100020', 'Kopi Bubuk 165 g', 2, 'PCS', 12500, 0, '11:20:00', 's'),
('1226030903', '100010', 'Kecap Manis 520 ml', 1, 'BTL', 19500, 0, '13:45:00', 's'),
('1226020904', '100020', 'Kopi Bubuk 165 g', 1, 'PCS', 12500, 0, '16:00:00', 's'),
('1226030904', '100001', 'Beras Premium 5 Kg', 1, 'PCS', 68000, 0, '17:10:00', 's');

INSERT INTO dpenjualan_hapus (nomor, brs, kode, nama, jumlah, satuan, harga, total, kasir, simpan, jam, tanggal) VALUES
('1226020001', 3, '100005', 'Biskuit Kelapa 300 g', 1, 'PCS', 9500, 9500, 'KASIR1', 'Hapus', '08:10:00', '2026-12-07'),
('1226030002', 2, '100002', 'Gula Pasir 1 Kg', 10, 'PCS', 15500, 155000, 'KASIR2', 'Minus', '15:28:00', '2026-12-08'),
('1226020006', 1, '100020', 'Kopi Bubuk 165 g', 2, 'PCS', 12500, 25000, 'KASIR1', 'Cancel', '20:05:00', '2026-12-13');
