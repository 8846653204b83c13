#pragma once
// "Meng-Copy Database": copies the open database to a folder and name the user chooses.
// The copy runs on a worker thread while the window shows its progress; "Keluar" or the
// program's end stops it and leaves no file behind.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <functional>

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
    bool copying() const { return worker_ != nullptr; }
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

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void finished(int outcome, const QString& target, const QString& reason);
    void stopCopy();
    void placeAdvice();

    FileLists* lists_;
    QWidget* folderArea_;
    QThread* worker_ = nullptr;
    std::atomic_bool cancel_ {false};
};
