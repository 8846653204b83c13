#pragma once
// Whether a database file may be reached from other computers, which decides its journal
// mode: WAL keeps its index in shared memory that only processes on one computer see, so
// a file on a network file system (or one this station exports and marks shared) runs in
// rollback-journal mode.
#include <QString>
#include <functional>
#include <optional>

// The file-system kind (statfs f_type) that holds `path`, or nullopt when it cannot be
// told. A file that does not exist yet is judged by its folder.
using FileSystemProbe = std::function<std::optional<qint64>(const QString& path)>;

// Installs another probe in place of statfs: tests and benches stand a share in with it.
// An empty probe puts statfs back.
void SetFileSystemProbe(FileSystemProbe probe);

// True for file systems other computers reach: NFS, SMB/CIFS, SMB2, 9P, Ceph, AFS, Coda,
// the cluster file systems, and FUSE mounts (sshfs and the like; a local FUSE disk is
// taken as shared too, which only costs speed).
bool IsNetworkFileSystemType(qint64 fsType);

// True when `path` lies on such a file system.
bool OnNetworkFileSystem(const QString& path);

// The station value that makes this computer treat its own files as shared: the computer
// that holds the database on its disk and exports it sees a local file system.
// "SharedDatabase" under the database key of the station settings, "y" or "n" (default).
QString SharedDatabaseValueName();
bool StationTreatsDatabaseAsShared();

// The one decision: true when `path` must run in rollback-journal mode.
bool UsesRollbackJournal(const QString& path);
