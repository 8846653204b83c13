#pragma once
// Work that may wait on the outside world for ever (a picture on a share that stopped
// answering, a volume asked for its size) runs on a thread of its own that nothing waits
// for: not the window, and not the program's end (Qt's end waits for its global pool, so
// that pool is not used for it). Such a thread hands its result to the window's thread
// through a HandOver; once the application is ending it hands over nothing more.
#include <QString>
#include <functional>

// Starts `work` on a loose thread. Called on the window's thread.
void RunLoose(std::function<void()> work);

// Whether the folder at `path` answers within `waitMs`, asked on a loose thread: the
// window's thread waits that moment at most.
bool FolderAnswers(const QString& path, int waitMs);

// What the system says of a path (stat, links followed), asked on a loose thread that may
// wait for ever on a share that stopped answering; the caller waits `waitMs` at most.
struct PathAnswer {
    bool answered = false;  // false: no answer within the wait
    int error = 0;  // the errno when the path could not be looked at, else 0
    unsigned mode = 0;  // st_mode when found
};
PathAnswer AskPath(const QString& path, int waitMs);

// Runs `work` on a loose thread while the window's thread goes on painting and running its
// timers (user input waits), until the work is done or `waitMs` passed; called on another
// thread, that thread just waits. False when it was not
// done in time: it may still end later, and whatever it writes then is no one's concern, so
// it writes only into state it shares by pointer.
bool RunLooseWithin(std::function<void()> work, int waitMs);

// Work the window's thread waits for while it may, then leaves to end by itself: `work` runs
// on a loose thread (it throws nothing); the window's thread first waits `blockMs` without
// running any event (a work done by then leaves the window's queued events as they were, in
// their order), then goes on painting and running its timers (user input waits) until
// `waitMs` passed in all (on a thread other than the window's, it waits without events). `done` runs on the window's
// thread once the work ended, exactly once: before this returns when it ended within the wait, else whenever it ends,
// through a HandOver (nothing once the application is ending). True when it ended within the wait.
bool RunLooseOrLeave(std::function<void()> work, std::function<void()> done, int blockMs, int waitMs);
// How many works RunLooseOrLeave (or RunLooseWithin) left to end by themselves are still on
// their way: what they wait on (a database on a share that stopped) may keep whatever
// touches it waiting too, so the program's end leaves without touching it.
int LooseWorkLeft();
// Counts a loose work of the caller's own among those LooseWorkLeft reports: +1 once its
// owner stopped waiting for it (the work then ends by itself), -1 when it has ended.
void CountLooseWorkLeft(int change);

// What a window says of work that waits on the database: that it waits, once it was silent
// kDatabaseQuietMs; that the database does not answer, naming its file, after the busy timeout.
constexpr int kDatabaseQuietMs = 1000;
QString WaitingForDatabaseText();
QString DatabaseSilentText(const QString& path);

// How long a window, or the start, waits for a path before it says the path does not answer.
constexpr int kPathDeadlineMs = 3000;

// Held on a loose thread while it uses Qt's shared state (decoding a picture) and hands its
// result over: the application's end waits for that moment, never for the wait before it.
class HandOver {
public:
    HandOver();
    ~HandOver();
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;
    // False once the application is ending: nothing is to be decoded or handed over.
    bool open() const;
    // Queues `fn` to run on the window's thread; nothing when no longer open.
    void toWindow(std::function<void()> fn) const;
};
