#include "data/FileSharing.h"

#include "platform/StationStore.h"

#include <QFile>
#include <QFileInfo>

#include <sys/vfs.h>

namespace {

std::optional<qint64> statfsType(const QString& path)
{
    struct statfs s { };
    if (::statfs(QFile::encodeName(path).constData(), &s) == 0) return qint64(s.f_type);
    // A new file: its folder's file system is where it will be.
    const QString folder = QFileInfo(path).absolutePath();
    if (::statfs(QFile::encodeName(folder).constData(), &s) == 0) return qint64(s.f_type);
    return std::nullopt;
}

FileSystemProbe& probe()
{
    static FileSystemProbe p;
    return p;
}

}  // namespace

void SetFileSystemProbe(FileSystemProbe p) { probe() = std::move(p); }

bool IsNetworkFileSystemType(qint64 fsType)
{
    // f_type is a signed word on some targets: compare the low 32 bits.
    switch (quint32(fsType)) {
    case 0x6969u:  // NFS
    case 0x517Bu:  // SMB
    case 0xFF534D42u:  // CIFS
    case 0xFE534D42u:  // SMB2
    case 0x01021997u:  // 9P
    case 0x00C36400u:  // Ceph
    case 0x5346414Fu:  // AFS (OpenAFS)
    case 0x6B414653u:  // AFS (kernel)
    case 0x73757245u:  // Coda
    case 0x564Cu:  // NCP
    case 0x7461636Fu:  // OCFS2
    case 0x01161970u:  // GFS2
    case 0x0BD00BD0u:  // Lustre
    case 0x47504653u:  // GPFS
    case 0x20030528u:  // OrangeFS
    case 0x65735546u:  // FUSE (sshfs, GlusterFS, ...)
        return true;
    default:
        return false;
    }
}

bool OnNetworkFileSystem(const QString& path)
{
    const std::optional<qint64> type = probe() ? probe()(path) : statfsType(path);
    return type && IsNetworkFileSystemType(*type);
}

QString SharedDatabaseValueName() { return QStringLiteral("SharedDatabase"); }

bool StationTreatsDatabaseAsShared()
{
    const auto v = StationStore().read(DatabaseKeys::keyPath(), SharedDatabaseValueName());
    return v && v->trimmed().startsWith(QLatin1Char('y'), Qt::CaseInsensitive);
}

bool UsesRollbackJournal(const QString& path) { return StationTreatsDatabaseAsShared() || OnNetworkFileSystem(path); }
