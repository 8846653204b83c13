#include "sales/Tips.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/SkinButton.h"

const QList<QPair<QString, QString>>& Tips::Sections()
{
    static const QList<QPair<QString, QString>> sections = {
        {QStringLiteral("1. Umum"),
         QStringLiteral("Sebaiknya sebisa mungkin Anda menghindari pemakaian MOUSE, gunakan tombol ENTER, Panah atas, "
                        "bawah, samping kanan dan kiri serta tombol TAB untuk menggantikannya")},
        {QStringLiteral("2. Memilih Barang"),
         QStringLiteral("Saat kursor berada pada kolom kode barang, Anda dapat melakukan beberapa hal berikut :\n"
                        "1. Masukkan kode barang kemudian tekan ENTER\n"
                        "2. Jika Anda lupa kode barang tersebut, langsung tekan ENTER , maka Anda bisa mencari kode "
                        "barang tersebut berdasarkan nama barangnya, kemudian tekan ENTER pada pilihan yang sesuai, "
                        "jika tidak ada pada pilihannya,gunakan tombol TAB untuk melakukan pencarian yang lain\n"
                        "3. Jika Anda menggunakan BARCODE SCANNER, silahkan men scan barang Anda, otomatis nama "
                        "barang akan muncul (dengan catatan , nama barang tersebut sudah di data terlebih dahulu)")},
        {QStringLiteral("3. Menghapus item barang"),
         QStringLiteral("Jika barang yang di pilih TIDAK JADI DIBELI, atau Anda ingin menghapusnya, cukup arahkan "
                        "kursor (dengan menggunakan tombol panah atas-bawah , kiri kanan) posisikan pada kolom kode "
                        "yang ingin di hapus , kemudian tekan tombol DEL, kemudian kembali lagi ke kolom kode "
                        "terbawah")},
        {QStringLiteral("4. Harga Jual"),
         QStringLiteral("Anda dapat membedakan harga jual menjadi 3 tingkatan, harga jual kepada pelanggan biasa, "
                        "pelanggan pembelian partai dan yang melakukan pembelian secara grosir. Pada posisi kolom "
                        "kode, gunakan tombol Page Up untuk merubah harga jualnya")},
        {QStringLiteral("5. Fast Key (penjualan cepat)"),
         QStringLiteral("Saat Anda mengaktifkan option Fast Key (dengan menekan tombol bintang [ * ]), maka saat Anda "
                        "selesai memilih nama barang, posisi kursor akan langsung berada pada item barang berikutnya, "
                        "dengan jumlah barang (yang dipilih sebelumnya), otomatis diisi angka 1 (satu) item.")},
        {QStringLiteral("6. Mengganti Jumlah barang saat Fast Key aktif"),
         QStringLiteral("Untuk mengganti jumlah barang yang ada di atasnya, gunakan tombol SPASI saat kursor ada di "
                        "kolom kode")},
        {QStringLiteral("7. Melakukan Pembayaran"),
         QStringLiteral("Gunakan Tombol SLASH [ / ] untuk melakukan pembayaran , saat kursor ada di kolom kode")},
        {QStringLiteral("8. Pending Transaksi"),
         QStringLiteral("Jika transaksi yang sedang berjalan ingin di Pending (ditanggguhkan), gunakan tombol plus "
                        "[+] saat kursor ada di kolom kode, maka transaksi aktif akan di simpan terlebih dahulu, "
                        "kemudian lakukan transaksi berikutnya. Jika ingin memanggil transaksi yang sudah di pending, "
                        "gunakan tombol minus[-] SEBELUM ANDA MEMILIH NAMA PELANGGAN")},
    };
    return sections;
}

Tips::Tips()
{
    setObjectName(QStringLiteral("Tips"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Tips"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("background: rgb(0, 0, 128); color: white; font-weight: bold; padding: 4px;"));
    lay->addWidget(Label1);

    auto* body = new QWidget;
    auto* bl = new QVBoxLayout(body);
    for (const auto& [heading, text] : Sections()) {
        auto* h = new QLabel(heading, body);
        h->setStyleSheet(QStringLiteral("font-weight: bold;"));
        auto* t = new QLabel(text, body);
        t->setWordWrap(true);
        bl->addWidget(h);
        bl->addWidget(t);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    lay->addWidget(scroll);

    Command1 = new SkinButton(QStringLiteral("Keluar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    lay->addWidget(Command1, 0, Qt::AlignRight);

    resize(620, 520);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}
