#pragma once
// The engine's online backup: a page-by-page copy of an open database into another file,
// through raw keyed handles that carry none of a Connection's set-up (journal mode,
// statement cache): whole-file work, never the shop's everyday connection.
#include <QString>

struct sqlite3;
struct sqlite3_backup;

class KeyedHandle {
public:
    enum Mode { ReadOnly, ReadWrite };
    KeyedHandle() = default;
    ~KeyedHandle() { close(); }
    KeyedHandle(const KeyedHandle&) = delete;
    KeyedHandle& operator=(const KeyedHandle&) = delete;

    // Opens the file and keys the handle (before anything is read or written, so no page
    // is ever written in the clear); false with the reason when the file does not open or
    // the engine is not SQLCipher. Closes what was open first.
    bool open(const QString& path, const QString& key, Mode mode, QString* error);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // The engine's message for the handle's last failure.
    QString error() const;
    // Runs statements without parameters; false when they fail.
    bool exec(const QString& sql) const;
    // The first column of the first row as text; empty when there is none or it fails.
    QString firstText(const char* sql) const;

private:
    friend class OnlineBackup;
    sqlite3* db_ = nullptr;
    int noted_ = 0;  // the file's note among those the engine holds (NoteEngineFileOpened)
};

class OnlineBackup {
public:
    enum Step { More, Done, Busy, Failed };
    // From src's main database into dst's; failed() when the engine refuses to start.
    OnlineBackup(KeyedHandle& dst, KeyedHandle& src);
    ~OnlineBackup() { finish(); }
    OnlineBackup(const OnlineBackup&) = delete;
    OnlineBackup& operator=(const OnlineBackup&) = delete;

    bool failed() const { return backup_ == nullptr || rc_ != 0; }
    // Copies up to `pages` pages (all when pages <= 0). Busy: the source is locked for the
    // moment, try again.
    Step step(int pages);
    int remaining() const;
    int pageCount() const;
    // Ends the copy (at once, whatever is left); safe to call twice.
    void finish();
    // Why it failed: DiskFullText() when the destination found no room, else the engine's.
    // Asked after finish(), which hands the failing step's cause to the destination.
    QString failure() const;

private:
    KeyedHandle& dst_;
    sqlite3_backup* backup_ = nullptr;
    int rc_ = 0;  // the failing step's code; 0 while none failed
};
