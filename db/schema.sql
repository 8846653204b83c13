-- Kelvorant Cashier: every table of the shared database.
--
-- Kinds of value and how they are declared (the data layer converts by the declared type):
--   text                 TEXT COLLATE NOCASE (names and values compare without regard to case)
--   money, quantities    REAL
--   whole numbers        INTEGER
--   automatic numbers    INTEGER PRIMARY KEY AUTOINCREMENT (rise in the order rows are added)
--   dates                DATE      stored 'YYYY-MM-DD'
--   times of day         TIME      stored 'HH:MM:SS'
--   date and time        DATETIME  stored 'YYYY-MM-DD HH:MM:SS'
--   flags                TEXT, from the vocabulary named beside the column
-- Number columns default to 0, so a row added without them reads as 0 and never as an empty
-- value: every total, stock figure and price the program sums over them stays a number.
-- Several windows spell a column in different letter cases (Status/status, Dibayar/dibayar,
-- KD_PELANGGAN/kd_pelanggan, ...): SQLite matches names without regard to case, so each is
-- declared once. Tables without an automatic number keep SQLite's rowid, which gives the
-- order "select *" returns rows in (tambahan relies on it).
-- SQLCipher 3.4 is SQLite 3.15: no upsert, window functions, generated columns or RETURNING.

------------------------------------------------------------------------------------------
-- Sales, held sales, journals and money owed
------------------------------------------------------------------------------------------

-- Saved sales, one row per sale.
CREATE TABLE TBL_TRANSAKSI (
    NUM              INTEGER PRIMARY KEY AUTOINCREMENT,
    KD_TRANSAKSI     TEXT COLLATE NOCASE,   -- sale number: MMYY, user id, four digits
    TGL_TRANSAKSI    DATE,
    waktu            TIME,
    KD_KASIR         TEXT COLLATE NOCASE,   -- cashier name
    kd_pelanggan     TEXT COLLATE NOCASE,
    pelanggan        TEXT COLLATE NOCASE,
    KD_SALES         TEXT COLLATE NOCASE,
    total            REAL DEFAULT 0,
    ppn              REAL DEFAULT 0,
    hpp              REAL DEFAULT 0,
    dibayar          REAL DEFAULT 0,
    kembali          REAL DEFAULT 0,
    pembayaran       REAL DEFAULT 0,
    nilaidiscglobal  REAL DEFAULT 0,
    kembalidisc      REAL DEFAULT 0,
    voucher          REAL DEFAULT 0,
    cara_bayar       TEXT COLLATE NOCASE,   -- Kas, Hutang, Debit, Kredit, Lain-lain
    keterangan       TEXT COLLATE NOCASE,
    keterangan2      TEXT COLLATE NOCASE,
    Status           TEXT COLLATE NOCASE DEFAULT 'b',   -- b: not yet taken over by the back office
    Closing          TEXT COLLATE NOCASE DEFAULT 'b',   -- b open, s closed by the shift closing
    retur_dari       TEXT COLLATE NOCASE,   -- a return: the number of the sale it returns; NULL a sale
    cara_ppn         TEXT COLLATE NOCASE    -- how its VAT was charged: tanpa, termasuk (in the prices), ditambah (on top)
);
CREATE INDEX ix_TBL_TRANSAKSI_KD_TRANSAKSI ON TBL_TRANSAKSI (KD_TRANSAKSI);
CREATE INDEX ix_TBL_TRANSAKSI_retur_dari ON TBL_TRANSAKSI (retur_dari);
CREATE INDEX ix_TBL_TRANSAKSI_TGL_TRANSAKSI ON TBL_TRANSAKSI (TGL_TRANSAKSI);
CREATE INDEX ix_TBL_TRANSAKSI_Closing ON TBL_TRANSAKSI (Closing);

-- Lines of saved sales.
CREATE TABLE TDL_DETAILTRANSAKSI (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    KD_TRANSAKSI     TEXT COLLATE NOCASE,
    kode             TEXT COLLATE NOCASE,
    nama             TEXT COLLATE NOCASE,
    jumlah_barang    REAL DEFAULT 0,
    satuan           TEXT COLLATE NOCASE,
    HARGA_BARANG     REAL DEFAULT 0,
    discount         REAL DEFAULT 0,        -- discount amount of the line
    hpp              REAL DEFAULT 0,
    ppn              REAL DEFAULT 0,        -- VAT amount of the line
    konsinyasi       TEXT COLLATE NOCASE,   -- y: consignment item
    kd_pemasok       TEXT COLLATE NOCASE,
    waktu            TIME,
    sisa             REAL DEFAULT 0,
    Status           TEXT COLLATE NOCASE DEFAULT 'b',   -- b not posted, s posted, x item gone
    retur_baris      INTEGER                -- a return line: the place (1, 2, ...) of the sold line it takes back
);
CREATE INDEX ix_TDL_DETAILTRANSAKSI_KD_TRANSAKSI ON TDL_DETAILTRANSAKSI (KD_TRANSAKSI);
CREATE INDEX ix_TDL_DETAILTRANSAKSI_Status ON TDL_DETAILTRANSAKSI (Status);
CREATE INDEX ix_TDL_DETAILTRANSAKSI_kode ON TDL_DETAILTRANSAKSI (kode);

-- Sales history: the same columns as the current tables, filled by the back-office program.
CREATE TABLE TBL_TRANSAKSIHIS (
    NUM              INTEGER PRIMARY KEY AUTOINCREMENT,
    KD_TRANSAKSI     TEXT COLLATE NOCASE,
    TGL_TRANSAKSI    DATE,
    waktu            TIME,
    KD_KASIR         TEXT COLLATE NOCASE,
    kd_pelanggan     TEXT COLLATE NOCASE,
    pelanggan        TEXT COLLATE NOCASE,
    KD_SALES         TEXT COLLATE NOCASE,
    total            REAL DEFAULT 0,
    ppn              REAL DEFAULT 0,
    hpp              REAL DEFAULT 0,
    dibayar          REAL DEFAULT 0,
    kembali          REAL DEFAULT 0,
    pembayaran       REAL DEFAULT 0,
    nilaidiscglobal  REAL DEFAULT 0,
    kembalidisc      REAL DEFAULT 0,
    voucher          REAL DEFAULT 0,
    cara_bayar       TEXT COLLATE NOCASE,
    keterangan       TEXT COLLATE NOCASE,
    keterangan2      TEXT COLLATE NOCASE,
    Status           TEXT COLLATE NOCASE DEFAULT 'b',
    Closing          TEXT COLLATE NOCASE DEFAULT 'b',
    retur_dari       TEXT COLLATE NOCASE,
    cara_ppn         TEXT COLLATE NOCASE
);
CREATE INDEX ix_TBL_TRANSAKSIHIS_KD_TRANSAKSI ON TBL_TRANSAKSIHIS (KD_TRANSAKSI);
CREATE INDEX ix_TBL_TRANSAKSIHIS_retur_dari ON TBL_TRANSAKSIHIS (retur_dari);
CREATE INDEX ix_TBL_TRANSAKSIHIS_TGL_TRANSAKSI ON TBL_TRANSAKSIHIS (TGL_TRANSAKSI);

CREATE TABLE TDL_DETAILTRANSAKSIHIS (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    KD_TRANSAKSI     TEXT COLLATE NOCASE,
    kode             TEXT COLLATE NOCASE,
    nama             TEXT COLLATE NOCASE,
    jumlah_barang    REAL DEFAULT 0,
    satuan           TEXT COLLATE NOCASE,
    HARGA_BARANG     REAL DEFAULT 0,
    discount         REAL DEFAULT 0,
    hpp              REAL DEFAULT 0,
    ppn              REAL DEFAULT 0,
    konsinyasi       TEXT COLLATE NOCASE,
    kd_pemasok       TEXT COLLATE NOCASE,
    waktu            TIME,
    sisa             REAL DEFAULT 0,
    Status           TEXT COLLATE NOCASE DEFAULT 'b',
    retur_baris      INTEGER
);
CREATE INDEX ix_TDL_DETAILTRANSAKSIHIS_KD_TRANSAKSI ON TDL_DETAILTRANSAKSIHIS (KD_TRANSAKSI);

-- Held sales, one row per held sale.
CREATE TABLE TBL_TRANSAKSIPEND (
    KD_TRANSAKSI     TEXT COLLATE NOCASE,
    TGL_TRANSAKSI    DATE,
    waktu            TIME,
    KD_KASIR         TEXT COLLATE NOCASE,
    kd_pelanggan     TEXT COLLATE NOCASE,
    pelanggan        TEXT COLLATE NOCASE,
    KD_SALES         TEXT COLLATE NOCASE,
    batas_kredit     REAL DEFAULT 0,
    piutang          REAL DEFAULT 0,
    total            REAL DEFAULT 0,
    ppn              REAL DEFAULT 0,
    kembali          INTEGER DEFAULT 0,
    baris            INTEGER DEFAULT 0,     -- CurrentRow at the hold
    jumlah           INTEGER DEFAULT 0,     -- LineCount
    Status           TEXT COLLATE NOCASE DEFAULT 'b',
    diambil          TEXT COLLATE NOCASE,   -- the cashier whose screen recalled it; NULL while listed
    diambil_stasiun  TEXT,                  -- that screen: its station's StationId
    diambil_token    TEXT,                  -- and the token of that start of the screen
    retur            TEXT COLLATE NOCASE,   -- a held return: the payment kind of the sale returned; NULL a sale
    retur_diskon     REAL DEFAULT 0,        -- the return's share of that sale's global discount, negated
    retur_voucher    REAL DEFAULT 0,        -- and of its voucher, negated
    retur_dari       TEXT COLLATE NOCASE    -- and the number of that sale
);
CREATE INDEX ix_TBL_TRANSAKSIPEND_KD_TRANSAKSI ON TBL_TRANSAKSIPEND (KD_TRANSAKSI);
CREATE INDEX ix_TBL_TRANSAKSIPEND_KD_KASIR ON TBL_TRANSAKSIPEND (KD_KASIR);

-- Lines of held sales: discount is a percent and ppn the VAT flag here.
CREATE TABLE TDL_DETAILTRANSAKSIPEND (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    KD_TRANSAKSI     TEXT COLLATE NOCASE,
    kode             TEXT COLLATE NOCASE,
    nama             TEXT COLLATE NOCASE,
    jumlah_barang    REAL DEFAULT 0,
    satuan           TEXT COLLATE NOCASE,
    HARGA_BARANG     REAL DEFAULT 0,
    discount         REAL DEFAULT 0,        -- percent
    total            REAL DEFAULT 0,
    hpp              REAL DEFAULT 0,
    ppn              TEXT COLLATE NOCASE,   -- flag: y taxable
    hppsatuan        REAL DEFAULT 0,
    ppnsatuan        REAL DEFAULT 0,
    konsinyasi       TEXT COLLATE NOCASE,
    kd_pemasok       TEXT COLLATE NOCASE,
    retur_baris      INTEGER
);
CREATE INDEX ix_TDL_DETAILTRANSAKSIPEND_KD_TRANSAKSI ON TDL_DETAILTRANSAKSIPEND (KD_TRANSAKSI);

-- SaleLineJournal: the committed lines of the sale a cashier is entering.
CREATE TABLE dpenjualan_temp (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    nomor            TEXT COLLATE NOCASE,
    brs              INTEGER DEFAULT 0,
    kode             TEXT COLLATE NOCASE,
    nama             TEXT COLLATE NOCASE,
    jumlah           REAL DEFAULT 0,
    satuan           TEXT COLLATE NOCASE,
    harga            REAL DEFAULT 0,
    total            REAL DEFAULT 0,
    kasir            TEXT COLLATE NOCASE,
    simpan           TEXT COLLATE NOCASE DEFAULT 'b',   -- b open, s saved
    "Update"         TEXT COLLATE NOCASE DEFAULT 'b',
    layar            TEXT                   -- the running sales screen the row belongs to (layar_kasir)
);
CREATE INDEX ix_dpenjualan_temp_kasir ON dpenjualan_temp (kasir);
CREATE INDEX ix_dpenjualan_temp_nomor ON dpenjualan_temp (nomor);
-- A screen's rows; by sale and line, a committed line's own row and the sale's count.
CREATE INDEX ix_dpenjualan_temp_layar ON dpenjualan_temp (layar, nomor, brs);

-- The running sales screens, one row per start of the screen, renewed while it runs: a
-- recalled held sale and journal rows belong to a screen, and a screen whose row was not
-- renewed within the stale limit is no longer running, whatever station it was on.
CREATE TABLE layar_kasir (
    layar            TEXT PRIMARY KEY,      -- the token of that start of the screen
    stasiun          TEXT,                  -- its station's StationId
    kasir            TEXT COLLATE NOCASE,   -- the cashier signed in there
    detak            INTEGER                -- the heartbeat: changed at every renewal (the writer's clock,
                                            -- seconds since 1970 (UTC), stepped on by at least one)
);

-- When each computer first saw each screen's heartbeat value, on a clock of that computer
-- that nobody sets: a screen whose heartbeat a computer has seen unchanged for longer than
-- the stale limit is no longer running, however the stations' clocks disagree.
CREATE TABLE layar_kasir_dilihat (
    layar            TEXT,                  -- the screen (layar_kasir)
    pengamat         TEXT,                  -- the looking computer's clock (a boot of that computer)
    detak            INTEGER,               -- the heartbeat value seen
    sejak            INTEGER,               -- when it was first seen, in milliseconds of that clock
    PRIMARY KEY (layar, pengamat)
);

-- DeletedLineLog: every line taken out of a sale.
CREATE TABLE dpenjualan_hapus (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    nomor            TEXT COLLATE NOCASE,
    brs              INTEGER DEFAULT 0,
    kode             TEXT COLLATE NOCASE,
    nama             TEXT COLLATE NOCASE,
    jumlah           REAL DEFAULT 0,
    satuan           TEXT COLLATE NOCASE,
    harga            REAL DEFAULT 0,
    total            REAL DEFAULT 0,
    kasir            TEXT COLLATE NOCASE,
    simpan           TEXT COLLATE NOCASE,   -- Hapus, Minus, Cancel
    "Update"         TEXT COLLATE NOCASE DEFAULT 'b',
    jam              TIME,
    tanggal          DATE
);
CREATE INDEX ix_dpenjualan_hapus_tanggal ON dpenjualan_hapus (tanggal);

-- ShiftClosingRecord: one row per shift closing.
CREATE TABLE shift (
    tgl              DATE,
    kasir            TEXT COLLATE NOCASE,
    saldo_awal       REAL DEFAULT 0,
    jml_struk        INTEGER DEFAULT 0,
    jual             REAL DEFAULT 0,
    ppn              REAL DEFAULT 0,
    tot_jual         REAL DEFAULT 0,
    fisik            REAL DEFAULT 0,
    tunai            REAL DEFAULT 0,
    disc             REAL DEFAULT 0,
    hutang           REAL DEFAULT 0,
    Debit            REAL DEFAULT 0,
    credit           REAL DEFAULT 0,
    voucher          REAL DEFAULT 0,
    lain             REAL DEFAULT 0,
    variance         REAL DEFAULT 0
);
CREATE INDEX ix_shift_tgl ON shift (tgl);

-- PriceApprovalRequest: at most one waiting below-cost price.
CREATE TABLE cekhpp (
    kode             TEXT COLLATE NOCASE,
    nama             TEXT COLLATE NOCASE,
    kode_pelanggan   TEXT COLLATE NOCASE,
    pelanggan        TEXT COLLATE NOCASE,
    jumlah           REAL DEFAULT 0,
    satuan           TEXT COLLATE NOCASE,
    hpp              REAL DEFAULT 0,
    harga_jual       REAL DEFAULT 0,
    jumlah_gudang    REAL DEFAULT 0,
    beli             REAL DEFAULT 0,
    satuan_gudang    TEXT COLLATE NOCASE,
    Status           TEXT COLLATE NOCASE DEFAULT 'k'    -- k waiting, y approved, n refused
);

-- Receivables of customers.
CREATE TABLE piutang (
    nomor            TEXT COLLATE NOCASE,   -- RN, MMYY, user id, four digits
    tanggal          DATE,
    kode_pelanggan   TEXT COLLATE NOCASE,
    nama_pelanggan   TEXT COLLATE NOCASE,
    no_ref           TEXT COLLATE NOCASE,
    keterangan       TEXT COLLATE NOCASE,
    jatuh_tempo      DATE,
    debet            REAL DEFAULT 0,
    kredit           REAL DEFAULT 0,
    sisa             REAL DEFAULT 0,
    angs             INTEGER DEFAULT 0,
    angs_ke          INTEGER DEFAULT 0,
    nilai_pot        REAL DEFAULT 0,
    Status           TEXT COLLATE NOCASE DEFAULT 'b'    -- b open; anything else settled
);
CREATE INDEX ix_piutang_nomor ON piutang (nomor);
CREATE INDEX ix_piutang_kode_pelanggan ON piutang (kode_pelanggan);
CREATE INDEX ix_piutang_no_ref ON piutang (no_ref);

-- Movements of receivables.
CREATE TABLE dtrpiutang (
    nomor            TEXT COLLATE NOCASE,
    tanggal          DATE,
    kode_pelanggan   TEXT COLLATE NOCASE,
    nama_pelanggan   TEXT COLLATE NOCASE,
    no_ref           TEXT COLLATE NOCASE,
    keterangan       TEXT COLLATE NOCASE,
    debet            REAL DEFAULT 0
);
CREATE INDEX ix_dtrpiutang_nomor ON dtrpiutang (nomor);

-- Consignment payables.
CREATE TABLE hutang (
    nomor            TEXT COLLATE NOCASE,   -- PN, MMYY, user id, four digits
    tanggal          DATE,
    no_ref           TEXT COLLATE NOCASE,
    kode_pemasok     TEXT COLLATE NOCASE,
    nama_pemasok     TEXT COLLATE NOCASE,
    keterangan       TEXT COLLATE NOCASE,
    kredit           REAL DEFAULT 0,
    sisa             REAL DEFAULT 0,
    jatuh_tempo      DATE,
    Status           TEXT COLLATE NOCASE DEFAULT 'b'
);
CREATE INDEX ix_hutang_nomor ON hutang (nomor);

-- Movements of payables.
CREATE TABLE dtrhutang (
    nomor            TEXT COLLATE NOCASE,
    tanggal          DATE,
    kode_pemasok     TEXT COLLATE NOCASE,
    nama_pemasok     TEXT COLLATE NOCASE,
    no_ref           TEXT COLLATE NOCASE,
    keterangan       TEXT COLLATE NOCASE,
    kredit           REAL DEFAULT 0
);
CREATE INDEX ix_dtrhutang_nomor ON dtrhutang (nomor);

-- Suppliers.
CREATE TABLE pemasok (
    kode             TEXT COLLATE NOCASE,
    nama             TEXT COLLATE NOCASE
);
CREATE INDEX ix_pemasok_kode ON pemasok (kode);

-- The customers' voucher ledger.
CREATE TABLE voucher (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    nomor            TEXT COLLATE NOCASE,
    tanggal          DATE,
    kode_pelanggan   TEXT COLLATE NOCASE,
    nama_pelanggan   TEXT COLLATE NOCASE,
    ket              TEXT COLLATE NOCASE,
    Mutasi           REAL DEFAULT 0,
    sisa             REAL DEFAULT 0
);
CREATE INDEX ix_voucher_kode_pelanggan ON voucher (kode_pelanggan);

-- Sales invoices of the back-office program: the sales saves open them and touch no row.
CREATE TABLE hpenjualan (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    nomor            TEXT COLLATE NOCASE,
    tanggal          DATE,
    kode_pelanggan   TEXT COLLATE NOCASE,
    nama_pelanggan   TEXT COLLATE NOCASE,
    keterangan       TEXT COLLATE NOCASE,
    total            REAL DEFAULT 0,
    ppn              REAL DEFAULT 0,
    Status           TEXT COLLATE NOCASE
);
CREATE TABLE dpenjualan (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    nomor            TEXT COLLATE NOCASE,
    kode             TEXT COLLATE NOCASE,
    nama             TEXT COLLATE NOCASE,
    jumlah           REAL DEFAULT 0,
    satuan           TEXT COLLATE NOCASE,
    harga            REAL DEFAULT 0,
    discount         REAL DEFAULT 0,
    total            REAL DEFAULT 0
);

------------------------------------------------------------------------------------------
-- Items, customers, users and the save lock
------------------------------------------------------------------------------------------

-- Items. The sales screen reads discount, ppn, konsinyasi, kd_pemasok, the tier prices and
-- jumlah_etalase of every item it sells, so each of them has a default.
CREATE TABLE barang (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    kode                  TEXT COLLATE NOCASE,
    barcode               TEXT COLLATE NOCASE,
    nama                  TEXT COLLATE NOCASE,
    nunit                 TEXT COLLATE NOCASE,   -- small unit: the unit of stock and cost
    bunit                 TEXT COLLATE NOCASE,   -- big unit
    konversi              REAL DEFAULT 1,        -- small units in one big unit
    harga_beli            REAL DEFAULT 0,
    hpp                   REAL DEFAULT 0,
    harga_jual            REAL DEFAULT 0,
    harga_jual1           REAL DEFAULT 0,
    harga_jual2           REAL DEFAULT 0,
    harga_jualBig         REAL DEFAULT 0,
    harga_jualBig2        REAL DEFAULT 0,
    harga_jualBig3        REAL DEFAULT 0,
    discount              REAL DEFAULT 0,
    ppn                   TEXT COLLATE NOCASE DEFAULT 'n',   -- y: carries VAT
    konsinyasi            TEXT COLLATE NOCASE DEFAULT 'n',   -- y: consignment item
    kd_pemasok            TEXT COLLATE NOCASE DEFAULT '-',
    jumlah_etalase        REAL DEFAULT 0,        -- shelf stock, small units
    jumlah_akhir          REAL DEFAULT 0,        -- warehouse stock, small units
    jumlah_awal           REAL DEFAULT 0,
    jumlah_beli           REAL DEFAULT 0,
    total_beli            REAL DEFAULT 0,
    keluar                REAL DEFAULT 0,
    stok_min              REAL DEFAULT 0,
    Status                TEXT COLLATE NOCASE DEFAULT 'Aktif',   -- Aktif, Tidak Aktif
    KD_GROUP              TEXT COLLATE NOCASE DEFAULT '999',
    KD_DEPT               TEXT COLLATE NOCASE DEFAULT '999',
    keterangan1           TEXT COLLATE NOCASE,
    keterangan2           TEXT COLLATE NOCASE,
    keterangan3           TEXT COLLATE NOCASE,
    perkiraan_barang      TEXT COLLATE NOCASE,
    deskripsi_barang      TEXT COLLATE NOCASE,
    perkiraan_pendapatan  TEXT COLLATE NOCASE,
    deskripsi_pendapatan  TEXT COLLATE NOCASE,
    perkiraan_hpp         TEXT COLLATE NOCASE,
    deskripsi_hpp         TEXT COLLATE NOCASE,
    manual                REAL DEFAULT 0
);
CREATE INDEX ix_barang_kode ON barang (kode);
CREATE INDEX ix_barang_barcode ON barang (barcode);
CREATE INDEX ix_barang_nama ON barang (nama);

-- StockLedger: one row per stock movement, with the running balance.
CREATE TABLE keluar_masuk2 (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    inv_code         TEXT COLLATE NOCASE,
    tanggal          DATE,
    waktu            TIME,
    no_ref           TEXT COLLATE NOCASE,
    nama             TEXT COLLATE NOCASE,
    namaP            TEXT COLLATE NOCASE,
    satuan           TEXT COLLATE NOCASE,
    keluar           REAL DEFAULT 0,
    masuk            REAL DEFAULT 0,
    harga            REAL DEFAULT 0,
    sisa             REAL DEFAULT 0
);
CREATE INDEX ix_keluar_masuk2_inv_code ON keluar_masuk2 (inv_code, tanggal);
CREATE INDEX ix_keluar_masuk2_tanggal ON keluar_masuk2 (tanggal);

-- Item groups.
CREATE TABLE TBL_GROUP (
    KD_GROUP         TEXT COLLATE NOCASE,
    NM_GROUP         TEXT COLLATE NOCASE,
    JUMLAH_DEPT      INTEGER DEFAULT 0,
    jumlah_barang    INTEGER DEFAULT 0
);

-- Item departments, each under a group.
CREATE TABLE TBL_DEPT (
    CODE_DEPT        TEXT COLLATE NOCASE,
    CODE_GROUP       TEXT COLLATE NOCASE,
    NAMA_DEPT        TEXT COLLATE NOCASE,
    jumlah_barang    INTEGER DEFAULT 0
);

-- Customers. The walk-in customer is an ordinary row with code 0000 or CASH.
CREATE TABLE pelanggan (
    kode             TEXT COLLATE NOCASE,
    barcode          TEXT COLLATE NOCASE,   -- member card
    nama             TEXT COLLATE NOCASE,
    kontak           TEXT COLLATE NOCASE,
    alamat           TEXT COLLATE NOCASE,
    kota             TEXT COLLATE NOCASE,
    propinsi         TEXT COLLATE NOCASE,
    kodepos          TEXT COLLATE NOCASE,
    telepon          TEXT COLLATE NOCASE,
    fax              TEXT COLLATE NOCASE,
    email            TEXT COLLATE NOCASE,
    tgl_registrasi   DATE,
    batas_kredit     REAL DEFAULT 0,
    kode_sales       TEXT COLLATE NOCASE,
    nama_sales       TEXT COLLATE NOCASE,
    perkiraan        TEXT COLLATE NOCASE,
    deskripsi        TEXT COLLATE NOCASE,
    keterangan       TEXT COLLATE NOCASE,
    voucher          REAL DEFAULT 0,        -- voucher balance
    pass             TEXT COLLATE BINARY,   -- customer password: compared exactly
    Status           TEXT COLLATE NOCASE DEFAULT 'b',   -- b entered, p has a sale
    status2          TEXT COLLATE NOCASE DEFAULT 'a'    -- a active, ta inactive
);
CREATE INDEX ix_pelanggan_kode ON pelanggan (kode);
CREATE INDEX ix_pelanggan_barcode ON pelanggan (barcode);

-- Payment card types.
CREATE TABLE debitcard (
    kode             TEXT COLLATE NOCASE,
    nama             TEXT COLLATE NOCASE,
    jenis            TEXT COLLATE NOCASE    -- DC debit, CC credit
);

-- Users. Password holds the stored form of the password (see firstuser.sql).
CREATE TABLE user1 (
    "User"           TEXT COLLATE NOCASE,
    user_id          TEXT COLLATE NOCASE,
    Password         TEXT COLLATE BINARY,   -- compared exactly
    Flag             TEXT COLLATE NOCASE,   -- RightsFlags: one 0/1 per right
    kelompok         TEXT COLLATE NOCASE    -- r: cashier user
);
CREATE INDEX ix_user1_User ON user1 ("User");
CREATE INDEX ix_user1_user_id ON user1 (user_id);

-- Per-user document counters; a new row starts every counter at 0.
CREATE TABLE hitung (
    user_id          TEXT COLLATE NOCASE,
    ST               INTEGER DEFAULT 0,
    RN               INTEGER DEFAULT 0,
    PN               INTEGER DEFAULT 0
);
CREATE INDEX ix_hitung_user_id ON hitung (user_id);

-- SaveLock: the row "simpan" is y while free, n while a save holds it; Status compares
-- exactly ("Y" is not free).
CREATE TABLE status (
    transaksi        TEXT COLLATE NOCASE,
    Status           TEXT COLLATE BINARY DEFAULT 'y'
);

-- LockResetLog.
CREATE TABLE reset_log (
    tanggal          DATETIME,
    oleh             TEXT COLLATE NOCASE,
    alasan           TEXT COLLATE NOCASE,
    modul            TEXT COLLATE NOCASE
);

------------------------------------------------------------------------------------------
-- Settings, administration, templates and report scratch tables
------------------------------------------------------------------------------------------

-- Store settings. A flag row has its key in aplikasi and its value in Status; a text row
-- has its key in Status and its value in aplikasi. Row order matters: see required.sql.
CREATE TABLE tambahan (
    aplikasi         TEXT COLLATE NOCASE,
    Status           TEXT COLLATE NOCASE
);
-- A setting read by its name (the VAT settings at every line of a sale).
CREATE INDEX ix_tambahan_aplikasi ON tambahan (aplikasi);

-- ReceiptText: one row of header and footer lines.
CREATE TABLE setupr (
    h1               TEXT COLLATE NOCASE,
    h2               TEXT COLLATE NOCASE,
    h3               TEXT COLLATE NOCASE,
    f1               TEXT COLLATE NOCASE,
    f2               TEXT COLLATE NOCASE,
    f3               TEXT COLLATE NOCASE
);

-- Account links and picture paths.
CREATE TABLE penghubung1 (
    kode             TEXT COLLATE NOCASE,
    nomor            TEXT COLLATE NOCASE,
    deskripsi        TEXT COLLATE NOCASE
);

-- SellBeyondStock: one row; n limits sales to the shelf stock.
CREATE TABLE jumlahakhir (
    Status           TEXT COLLATE NOCASE
);

-- CompanyProfile: exactly one row (receipt queries join it to every line).
CREATE TABLE perusahaan (
    nama             TEXT COLLATE NOCASE,
    alamat           TEXT COLLATE NOCASE,
    telepon          TEXT COLLATE NOCASE,
    fax              TEXT COLLATE NOCASE
);

-- ReportCatalogue.
CREATE TABLE laporanr (
    kode             TEXT COLLATE NOCASE,
    laporan          TEXT COLLATE NOCASE,
    grup             TEXT COLLATE NOCASE,   -- a first tab, b second tab
    jenis            TEXT COLLATE NOCASE    -- y: listed on the first tab in closing mode
);

-- SetupStep rows.
CREATE TABLE ceksetup (
    nama             TEXT COLLATE NOCASE,
    Status           TEXT COLLATE NOCASE DEFAULT 'b'    -- b pending, s done
);

-- Chart of accounts. Only perkiraan, deskripsi, tingkat, grup and kode2 are read here; the
-- other columns belong to the back-office program.
CREATE TABLE coa (
    perkiraan        TEXT COLLATE NOCASE,
    deskripsi        TEXT COLLATE NOCASE,
    tingkat          TEXT COLLATE NOCASE,   -- D: detail account
    grup             TEXT COLLATE NOCASE,   -- AKTIVA, HUTANG, MODAL, PENDAPATAN, HPP, BIAYA
    grup2            TEXT COLLATE NOCASE,
    grup3            TEXT COLLATE NOCASE,
    kode             TEXT COLLATE NOCASE,
    kode2            TEXT COLLATE NOCASE,   -- d: left out of the full picker list
    saldo            REAL DEFAULT 0,
    saldo1           REAL DEFAULT 0,
    saldo2           REAL DEFAULT 0,
    saldo3           REAL DEFAULT 0,
    debet            REAL DEFAULT 0,
    debet1           REAL DEFAULT 0,
    debet2           REAL DEFAULT 0,
    debet3           REAL DEFAULT 0,
    kredit           REAL DEFAULT 0,
    kredit1          REAL DEFAULT 0,
    kredit2          REAL DEFAULT 0,
    kredit3          REAL DEFAULT 0,
    b1               REAL DEFAULT 0,
    b2               REAL DEFAULT 0,
    b3               REAL DEFAULT 0,
    b4               REAL DEFAULT 0,
    b5               REAL DEFAULT 0,
    b6               REAL DEFAULT 0,
    b7               REAL DEFAULT 0,
    b8               REAL DEFAULT 0,
    b9               REAL DEFAULT 0,
    b10              REAL DEFAULT 0,
    b11              REAL DEFAULT 0,
    b12              REAL DEFAULT 0,
    tahun            INTEGER,
    Link             TEXT COLLATE NOCASE
);
CREATE INDEX ix_coa_perkiraan ON coa (perkiraan);

-- Account links of the back-office program.
CREATE TABLE penghubung (
    kode             TEXT COLLATE NOCASE,
    perkiraan        TEXT COLLATE NOCASE,
    deskripsi        TEXT COLLATE NOCASE
);

-- Templates of a new company database: the columns of their working table plus kodecoa,
-- the code of the chart-of-accounts variant.
CREATE TABLE coa_template (
    perkiraan        TEXT COLLATE NOCASE,
    deskripsi        TEXT COLLATE NOCASE,
    tingkat          TEXT COLLATE NOCASE,
    grup             TEXT COLLATE NOCASE,
    grup2            TEXT COLLATE NOCASE,
    grup3            TEXT COLLATE NOCASE,
    kode             TEXT COLLATE NOCASE,
    kode2            TEXT COLLATE NOCASE,
    saldo            REAL DEFAULT 0,
    saldo1           REAL DEFAULT 0,
    saldo2           REAL DEFAULT 0,
    saldo3           REAL DEFAULT 0,
    debet            REAL DEFAULT 0,
    debet1           REAL DEFAULT 0,
    debet2           REAL DEFAULT 0,
    debet3           REAL DEFAULT 0,
    kredit           REAL DEFAULT 0,
    kredit1          REAL DEFAULT 0,
    kredit2          REAL DEFAULT 0,
    kredit3          REAL DEFAULT 0,
    b1               REAL DEFAULT 0,
    b2               REAL DEFAULT 0,
    b3               REAL DEFAULT 0,
    b4               REAL DEFAULT 0,
    b5               REAL DEFAULT 0,
    b6               REAL DEFAULT 0,
    b7               REAL DEFAULT 0,
    b8               REAL DEFAULT 0,
    b9               REAL DEFAULT 0,
    b10              REAL DEFAULT 0,
    b11              REAL DEFAULT 0,
    b12              REAL DEFAULT 0,
    tahun            INTEGER,
    Link             TEXT COLLATE NOCASE,
    kodecoa          TEXT COLLATE NOCASE
);
CREATE INDEX ix_coa_template_kodecoa ON coa_template (kodecoa, perkiraan);

CREATE TABLE penghubung_template (
    kode             TEXT COLLATE NOCASE,
    perkiraan        TEXT COLLATE NOCASE,
    deskripsi        TEXT COLLATE NOCASE,
    kodecoa          TEXT COLLATE NOCASE
);

CREATE TABLE penghubung1_template (
    kode             TEXT COLLATE NOCASE,
    nomor            TEXT COLLATE NOCASE,
    deskripsi        TEXT COLLATE NOCASE,
    kodecoa          TEXT COLLATE NOCASE
);

CREATE TABLE TBL_DEPT_template (
    CODE_DEPT        TEXT COLLATE NOCASE,
    CODE_GROUP       TEXT COLLATE NOCASE,
    NAMA_DEPT        TEXT COLLATE NOCASE,
    jumlah_barang    INTEGER DEFAULT 0,
    kodecoa          TEXT COLLATE NOCASE
);

CREATE TABLE TBL_GROUP_template (
    KD_GROUP         TEXT COLLATE NOCASE,
    NM_GROUP         TEXT COLLATE NOCASE,
    JUMLAH_DEPT      INTEGER DEFAULT 0,
    jumlah_barang    INTEGER DEFAULT 0,
    kodecoa          TEXT COLLATE NOCASE
);

-- SalesRankingScratch: refilled by the best-seller reports, one row per item.
CREATE TABLE penjualan (
    kode             TEXT COLLATE NOCASE,
    nama             TEXT COLLATE NOCASE,
    satuan           TEXT COLLATE NOCASE,
    beli             REAL DEFAULT 0,
    jual             REAL DEFAULT 0,
    total            REAL DEFAULT 0,
    Nilai            REAL DEFAULT 0,
    etalase          REAL DEFAULT 0,
    barcode          TEXT COLLATE NOCASE
);
CREATE INDEX ix_penjualan_kode ON penjualan (kode);

-- Scratch table of the receivables list.
CREATE TABLE temp_report (
    t1               TEXT COLLATE NOCASE,
    t2               TEXT COLLATE NOCASE,
    n1               REAL DEFAULT 0
);
