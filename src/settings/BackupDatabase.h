#pragma once
// "Meng-Copy Database": copies the open database to a folder and name the user chooses.
// The copy runs on a loose thread while the window shows its progress, and says so when the
// database stops answering (a share whose server stopped): first that it waits for the
// database, then, after the busy timeout, that the database does not answer; the copy then
// completes or fails whole once the database answers again. "Keluar" or the program's end
// stops it and leaves no file behind, waiting for that only while the copy answers.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class FileLists;
class SkinButton;

class BackupDatabase : public QWidget {
    Q_OBJECT
public:
    BackupDatabase();
    ~BackupDatabase() override;

    // "Simpan": refuses a bad name or the open database itself, asks before replacing a
    // file, then starts the copy.
    void BackupDatabaseFile();
    bool copying() const { return run_ != nullptr; }
    FileLists* lists() const { return lists_; }

    // Tests: runs on the copying thread after every step, given the stop flag.
    static void setStepHook(std::function<void(const std::atomic_bool& cancel)> hook);

    QLabel* Label3;
    QLineEdit* Text1;
    SkinButton* Command1;  // "Butuh Saran ?"
    QFrame* Saran;  // the advice panel
    SkinButton* Command2;  // "OK"
    SkinButton* CmdSimpan3;
    SkinButton* Command3;  // "Keluar"
    QProgressBar* P1;
    QLabel* lblStatus;  // what the copy waits for, while it waits

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void finished(int outcome, const QString& target, const QString& reason);
    void stopCopy();
    void placeAdvice();

    void watchCopy();

    struct Run;
    FileLists* lists_;
    QWidget* folderArea_;
    std::shared_ptr<Run> run_;  // shared with the copying thread, which may outlive the window
    QTimer* watch_;
    bool silent_ = false;  // the window says the copy waits for the database
};
