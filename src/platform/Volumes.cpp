#include "platform/Volumes.h"

#include <QFile>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStorageInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <dirent.h>
#include <memory>
#include <optional>
#include <semaphore>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "platform/LooseThreads.h"

namespace {

// "\040" and the like, as the kernel writes a blank, a tab or a backslash in a mount's path.
QByteArray unescape(const QByteArray& field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int c = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(c);
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return out;
}

bool within(const QString& parent, const QString& path)
{
    return path == parent || path.startsWith(parent + QLatin1Char('/'));
}

// The mount points of the kernel's list a user would choose among: not the system's own
// under /dev, /proc, /sys, /var/run and /var/lock, nor the early root.
QStringList mountPoints()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("/")};
    QStringList out;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        const qsizetype dash = f.indexOf("-");
        if (f.size() < 5 || dash < 0 || dash + 1 >= f.size()) continue;
        const QString point = QFile::decodeName(unescape(f.at(4)));
        if (f.at(dash + 1) == "rootfs" || out.contains(point)) continue;
        bool system = false;
        for (const char* s : {"/dev", "/proc", "/sys", "/var/run", "/var/lock"})
            system = system || within(QLatin1String(s), point);
        if (!system) out << point;
    }
    return out;
}

// Every mount point of the kernel's list, as the kernel names it.
QSet<QByteArray> allMountPoints()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    QSet<QByteArray> out;
    if (!file.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() >= 5) out.insert(unescape(f.at(4)));
    }
    return out;
}

struct Listing {
    QMutex lock;
    std::vector<std::optional<Volume>> answers;  // by mount point, filled as each answers
    int answered = 0;
    bool given = false;  // the list went to the window (read and written on its thread)
};

}  // namespace

void ListVolumes(QObject* context, std::function<void(const QList<Volume>&)> done, int deadlineMs)
{
    const QStringList points = mountPoints();
    auto listing = std::make_shared<Listing>();
    listing->answers.resize(size_t(points.size()));
    QPointer<QObject> guard(context);
    // Gives the list once: all answered, or the deadline.
    auto give = [listing, points, guard, done] {
        if (listing->given || !guard) return;
        listing->given = true;
        QList<Volume> volumes;
        QMutexLocker hold(&listing->lock);
        for (size_t i = 0; i < listing->answers.size(); ++i) {
            if (const auto& a = listing->answers[i]) {
                if (!a->name.isNull()) volumes << *a;  // a null name: no size, no volume to choose
            } else {
                volumes << Volume {points.at(qsizetype(i)), points.at(qsizetype(i)), false};
            }
        }
        hold.unlock();
        done(volumes);
    };
    QTimer::singleShot(deadlineMs, context, give);
    for (qsizetype i = 0; i < points.size(); ++i) {
        RunLoose([listing, point = points.at(i), i, give] {
            // May wait as long as the volume does.
            const QStorageInfo info(point);
            Volume v {point, info.displayName(), info.isValid() && info.isReady()};
            if (info.bytesTotal() <= 0 && point != QLatin1String("/")) v.name = QString();
            QMutexLocker hold(&listing->lock);
            listing->answers[size_t(i)] = v;
            if (++listing->answered != int(listing->answers.size())) return;
            hold.unlock();
            HandOver().toWindow(give);
        });
    }
    if (points.isEmpty()) QTimer::singleShot(0, context, give);
}

bool MountsAnswer(int waitMs, std::function<void()> whenAllAnswer)
{
    struct Probe {
        std::binary_semaphore answered {0};
        std::atomic<int> left {0};
        std::atomic<bool> late {false};  // the window stopped waiting: tell it later
        std::function<void()> later;
    };
    const QStringList points = mountPoints();
    auto probe = std::make_shared<Probe>();
    probe->left = int(points.size());
    probe->later = std::move(whenAllAnswer);
    for (const QString& point : points) {
        RunLoose([probe, name = QFile::encodeName(point)] {
            struct stat st { };
            ::stat(name.constData(), &st);  // answered, whatever it says
            if (--probe->left != 0) return;
            probe->answered.release();
            if (probe->late.exchange(false) && probe->later) HandOver().toWindow(probe->later);
        });
    }
    if (points.isEmpty() || probe->answered.try_acquire_for(std::chrono::milliseconds(waitMs))) return true;
    probe->late = true;
    // The last one may have answered just now, before it could see the window gave up.
    if (probe->answered.try_acquire() && probe->late.exchange(false)) return true;
    return false;
}

void EndWhenVolumesAnswer(QObject* object)
{
    if (!object) return;
    if (auto* widget = qobject_cast<QWidget*>(object)) widget->hide();
    object->setParent(nullptr);
    QPointer<QObject> held(object);
    // A moment: every volume answering in it is the common case.
    if (MountsAnswer(300, [held] {
            if (held) held->deleteLater();
        }))
        object->deleteLater();
}

void ListSubfolders(QObject* context, const QString& folder, std::function<void(const QList<Subfolder>&)> done,
                    int deadlineMs)
{
    QPointer<QObject> guard(context);
    RunLoose([guard, folder, done = std::move(done), deadlineMs] {
        // Asked one by one, each on a thread of its own: what a subfolder answers, or nothing.
        struct Asked {
            std::counting_semaphore<> answered {0};
            QMutex lock;
            std::vector<int> kinds;  // -1 no answer yet, 0 no folder, 1 a folder, 2 an error
        };
        auto asked = std::make_shared<Asked>();
        QByteArray base = QFile::encodeName(folder);
        if (!base.endsWith('/')) base += '/';
        QList<Subfolder> found;
        std::vector<std::pair<QByteArray, qsizetype>> asks;  // a path and its place in `found`
        DIR* dir = ::opendir(base.constData());  // may wait as long as the folder does
        if (!dir) return;
        const QSet<QByteArray> mounts = allMountPoints();
        while (const dirent* e = ::readdir(dir)) {
            const QByteArray name(e->d_name);
            if (name.startsWith('.')) continue;
            const QByteArray path = base + name;
            // A folder of this file system answers as its parent did; one mounted from
            // elsewhere, or a link, is asked.
            if (e->d_type == DT_DIR && !mounts.contains(path)) {
                found << Subfolder {QFile::decodeName(name), true};
                continue;
            }
            if (e->d_type != DT_DIR && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) continue;
            asks.emplace_back(path, found.size());
            found << Subfolder {QFile::decodeName(name), false};
        }
        ::closedir(dir);
        asked->kinds.assign(asks.size(), -1);
        for (size_t i = 0; i < asks.size(); ++i) {
            std::thread([asked, i, path = asks[i].first] {
                struct stat st { };
                const int kind = ::stat(path.constData(), &st) != 0 ? 2 : S_ISDIR(st.st_mode) ? 1 : 0;
                {
                    QMutexLocker hold(&asked->lock);
                    asked->kinds[i] = kind;
                }
                asked->answered.release();
            }).detach();
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
        for (size_t i = 0; i < asks.size(); ++i)
            if (!asked->answered.try_acquire_until(deadline)) break;
        QList<Subfolder> out;
        {
            QMutexLocker hold(&asked->lock);
            std::vector<int> kindAt(size_t(found.size()), 1);
            for (size_t i = 0; i < asks.size(); ++i) kindAt[size_t(asks[i].second)] = asked->kinds[i];
            for (qsizetype i = 0; i < found.size(); ++i) {
                const int kind = kindAt[size_t(i)];
                if (kind == 0) continue;  // a file, or a link to one
                out << Subfolder {found.at(i).name, kind == 1};
            }
        }
        std::sort(out.begin(), out.end(), [](const Subfolder& a, const Subfolder& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        const HandOver hand;
        if (!hand.open()) return;
        hand.toWindow([guard, done, out] {
            if (guard) done(out);
        });
    });
}
