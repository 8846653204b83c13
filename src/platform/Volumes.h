#pragma once
// The mounted volumes a window lists, asked without ever waiting on one: the kernel's list
// of mounts is read as it is, and each volume is then asked (its size, its name) on a
// thread of its own that nothing waits for, so a share that stopped answering holds
// neither the window nor the program's end.
#include <QList>
#include <QString>
#include <functional>

class QObject;

struct Volume {
    QString root;  // where it is mounted
    QString name;  // its label or device, as the system names it
    bool ready = false;  // it answered, and can be read
};

// How long a list waits for its volumes before it is given with those still silent as not
// ready.
constexpr int kVolumeDeadlineMs = 3000;

// Calls `done` on the window's thread (unless `context` is gone by then) with the mounted
// volumes a user would choose among (no system mounts, no volumes of no size), once every
// one answered or `deadlineMs` passed: one that did not answer by then is listed not ready.
void ListVolumes(QObject* context, std::function<void(const QList<Volume>&)> done, int deadlineMs = kVolumeDeadlineMs);

struct Subfolder {
    QString name;
    bool ready = false;  // it answered as a folder
};

// Calls `done` on the window's thread (unless `context` is gone by then) with the subfolders
// of `folder` (hidden ones left out), sorted by name: read on a loose thread, every one
// mounted from elsewhere or reached through a link asked on a thread of its own, so one that
// does not answer within `deadlineMs` (or answers with an error) is listed not ready and the
// others are listed whatever it does. Nothing is called while the folder itself does not
// answer.
void ListSubfolders(QObject* context, const QString& folder, std::function<void(const QList<Subfolder>&)> done,
                    int deadlineMs = kVolumeDeadlineMs);

// Whether every mounted volume answers within `waitMs`, each asked on a loose thread. When
// not, `whenAllAnswer` runs on the window's thread once they all have (maybe never).
bool MountsAnswer(int waitMs, std::function<void()> whenAllAnswer = {});

// Ends an object that holds a file list (a file dialog, a folder list's model, its views let
// go of it) without waiting on a share: a file list's end waits for its worker, which may be
// waiting on a volume that stopped answering. It is taken from its parent (a widget is
// hidden), and deleted once every volume has answered: at once in the common case.
void EndWhenVolumesAnswer(QObject* object);
