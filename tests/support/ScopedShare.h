#pragma once
// Stands a network share in for the tests: while the object lives, every path under one of
// the given folders lies on NFS as the data layer sees it, and every other on a local disk.
#include <QStringList>

#include "data/FileSharing.h"
#include "platform/StationStore.h"

class ScopedShare {
public:
    explicit ScopedShare(const QStringList& folders)
    {
        SetFileSystemProbe([folders](const QString& path) -> std::optional<qint64> {
            for (const QString& f : folders)
                if (path.startsWith(f)) return kNfs;
            return kExt4;
        });
    }
    ~ScopedShare() { SetFileSystemProbe({}); }
    ScopedShare(const ScopedShare&) = delete;
    ScopedShare& operator=(const ScopedShare&) = delete;

    static constexpr qint64 kNfs = 0x6969;
    static constexpr qint64 kExt4 = 0xEF53;
};

// Sets the station value that makes this computer treat its database as shared, in the
// station file $KELVORANT_STATION names. True when written.
inline bool MarkStationDatabaseShared(bool shared = true)
{
    StationStore station;
    return station.createKey(DatabaseKeys::keyPath())
        && station.write(DatabaseKeys::keyPath(), SharedDatabaseValueName(),
                         shared ? QStringLiteral("y") : QStringLiteral("n"));
}
