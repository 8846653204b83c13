#include "platform/FileErrors.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>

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
    {EOPNOTSUPP, "Operasi tidak didukung oleh sistem berkas ini"},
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
    for (const Reason& r : kReasons) {
        const QString english = systemText(r.err);
        if (text == english) return FileErrorText(r.err);
        if (text.endsWith(QStringLiteral(": ") + english))
            return text.left(text.size() - english.size()) + FileErrorText(r.err);
    }
    return text;
}
