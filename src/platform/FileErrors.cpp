#include "platform/FileErrors.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

struct Reason {
    int err;
    const char* text;
};

// The errors a file operation meets in a shop; others keep their number.
const Reason kReasons[] = {
    {EROFS, "Sistem berkas hanya dapat dibaca"},
    {EACCES, "Akses ditolak"},
    {EPERM, "Operasi tidak diizinkan"},
    {ENOENT, "Berkas tidak ditemukan"},
    {ENOSPC, "disk penuh, tidak ada ruang untuk menulis file"},
    {EDQUOT, "disk penuh, tidak ada ruang untuk menulis file"},
    {EFBIG, "disk penuh, tidak ada ruang untuk menulis file"},
    {EEXIST, "Berkas sudah ada"},
    {EISDIR, "Yang dituju adalah folder, bukan berkas"},
    {ENOTDIR, "Bagian dari jalurnya bukan folder"},
    {ENAMETOOLONG, "Nama berkas terlalu panjang"},
    {ENOTEMPTY, "Folder tidak kosong"},
    {EBUSY, "Berkas atau perangkat sedang dipakai"},
    {ETXTBSY, "Berkas sedang dipakai"},
    {EIO, "Kesalahan baca/tulis pada perangkat"},
    {EXDEV, "Tidak dapat dipindahkan ke sistem berkas lain"},
    {EMLINK, "Terlalu banyak tautan"},
    {ELOOP, "Terlalu banyak tautan simbolik"},
    {EMFILE, "Terlalu banyak berkas terbuka"},
    {ENFILE, "Terlalu banyak berkas terbuka di sistem"},
    {ENODEV, "Perangkat tidak ada"},
    {ENXIO, "Perangkat tidak ada"},
    {ENOMEM, "Memori tidak cukup"},
    {EINVAL, "Argumen tidak sah"},
    {ETIMEDOUT, "Waktu tunggu habis"},
    {EAGAIN, "Sumber daya sedang tidak tersedia, coba lagi"},
    {ESTALE, "Berkas jaringan tidak berlaku lagi"},
    {ENOTCONN, "Sambungan ke sistem berkas jaringan terputus"},
    {EOPNOTSUPP, "Operasi tidak didukung oleh sistem berkas ini"},
};

// The database engine's texts about a file, which it gives in English.
const struct {
    const char* english;
    const char* text;
} kEngineTexts[] = {
    {"file is encrypted or is not a database", "file bukan database program ini, atau kunci databasenya salah"},
    {"file is not a database", "file bukan database program ini, atau kunci databasenya salah"},
    {"database disk image is malformed", "file database rusak"},
    {"unable to open database file", "file database tidak dapat dibuka"},
    {"attempt to write a readonly database", "database hanya dapat dibaca"},
    {"disk I/O error", "kesalahan baca/tulis pada perangkat"},
};

QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

}  // namespace

QString FileErrorText(int err)
{
    for (const Reason& r : kReasons)
        if (r.err == err) return QString::fromUtf8(r.text);
    return QStringLiteral("Kesalahan sistem berkas nomor %1").arg(err);
}

QString FileErrorText(const QFileDevice& file) { return TranslateFileError(file.errorString()); }

QString TranslateFileError(const QString& text)
{
    for (const auto& e : kEngineTexts) {
        const QString english = QString::fromLatin1(e.english);
        if (text.contains(english)) {
            QString out = text;
            return out.replace(english, QString::fromUtf8(e.text));
        }
    }
    for (const Reason& r : kReasons) {
        const QString english = systemText(r.err);
        if (text == english) return FileErrorText(r.err);
        if (text.endsWith(QStringLiteral(": ") + english))
            return text.left(text.size() - english.size()) + FileErrorText(r.err);
    }
    return text;
}

QString NotRegularFileText(unsigned mode)
{
    QString what;
    if (S_ISDIR(mode))
        what = QStringLiteral("sebuah folder");
    else if (S_ISLNK(mode))
        what = QStringLiteral("sebuah tautan simbolik");
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        what = QStringLiteral("sebuah perangkat");
    else if (S_ISFIFO(mode))
        what = QStringLiteral("sebuah pipa (FIFO)");
    else if (S_ISSOCK(mode))
        what = QStringLiteral("sebuah soket");
    else
        what = QStringLiteral("berkas jenis lain");
    return QStringLiteral("Bukan berkas biasa, melainkan %1").arg(what);
}

QString FileTooLargeText(qint64 size, qint64 maxBytes)
{
    return QStringLiteral("Berkas terlalu besar (%1 byte, paling banyak %2 byte)").arg(size).arg(maxBytes);
}

QString NotAPictureText() { return QStringLiteral("Isi berkas bukan gambar yang dapat dibaca"); }
