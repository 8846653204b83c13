// A system file error reaches the boxes in their language.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/FileErrors.h"

namespace {

TEST(FileErrors, TheSystemsReasonsAreSaidInTheBoxesLanguage)
{
    struct Case {
        int err;
        const char* text;
    };
    const Case cases[] = {
        {EROFS, "Sistem berkas hanya dapat dibaca"},
        {EACCES, "Akses ditolak"},
        {ENOENT, "Berkas tidak ditemukan"},
        {ENOSPC, "disk penuh, tidak ada ruang untuk menulis file"},
        {EISDIR, "Yang dituju adalah folder, bukan berkas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        EXPECT_EQ(FileErrorText(c.err), QString::fromUtf8(c.text));
        // The system's own words, alone or after what failed, as Qt's file classes give them.
        const QString english = QString::fromLocal8Bit(std::strerror(c.err));
        EXPECT_EQ(TranslateFileError(english), QString::fromUtf8(c.text));
        EXPECT_EQ(TranslateFileError(QStringLiteral("/mnt/usb/a.mdb: ") + english),
                  QStringLiteral("/mnt/usb/a.mdb: ") + QString::fromUtf8(c.text));
    }
    EXPECT_EQ(FileErrorText(EPROTO), QStringLiteral("Kesalahan sistem berkas nomor %1").arg(EPROTO));
    EXPECT_EQ(TranslateFileError(QStringLiteral("Unknown error")), QStringLiteral("Unknown error"));

    // A file that cannot be opened reports its reason translated.
    QTemporaryDir dir;
    QFile missing(dir.filePath(QStringLiteral("tidak-ada/nota.txt")));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrorText(missing), QStringLiteral("Berkas tidak ditemukan"));
}

}  // namespace
