#pragma once
// The drive, folder and file lists of the database and picture windows: Drive1 the
// mounted volumes (listed off the window's thread; one that does not answer is shown not
// ready and cannot be chosen), Dir1 the folder tree of the chosen volume (each folder's
// subfolders listed off the window's thread, one that does not answer shown not ready beside
// the others), File1 the chosen folder's
// files that match the patterns, in any letter case. Every window starts on the home
// folder's volume and the home folder. Changing the drive points the folder list at its
// root; changing the folder refills the file list.
#include <QComboBox>
#include <QListWidget>
#include <QObject>
#include <QStringList>
#include <QTreeView>

class FolderTree;

class FileLists : public QObject {
    Q_OBJECT
public:
    explicit FileLists(QWidget* parent);
    ~FileLists() override;

    QComboBox* Drive1;
    QTreeView* Dir1;
    QListWidget* File1;

    // "*.mdb", "*.jpg;*.bmp"; an empty text lists every file.
    void setPattern(const QString& pattern);
    // The folder the lists stand on.
    QString folder() const { return folder_; }
    // Points the drive list at the folder's volume and the folder list at the folder.
    void setFolder(const QString& path);
    // The home folder's volume and the home folder.
    void reset();
    // The folder of the database the program works on (the home folder while none is open):
    // where the windows that write a database file beside it start.
    void startAtOpenDatabase();
    // Reads the current folder's files again.
    void refresh() { refillFiles(); }
    // The full path of a file of the current folder.
    QString filePath(const QString& name) const;
    // The role of Dir1's items that holds each folder's full path.
    static constexpr int kFolderPathRole = Qt::UserRole + 1;

signals:
    void fileClicked(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepFolderInView();
    void fillDrives();
    void showRoot();
    void driveChanged(int index);
    void showFolder(const QString& path);
    void refillFiles();

    FolderTree* model_;
    QStringList patterns_;
    QString folder_;
    QString root_;  // the volume the folder lies on
    bool listed_ = false;  // the volumes' list came
    bool syncing_ = false;
    bool userMoved_ = false;  // the user scrolled or moved in the folder tree
};
