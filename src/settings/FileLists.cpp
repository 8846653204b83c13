#include "settings/FileLists.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStorageInfo>

#include "data/AppDatabase.h"
#include "platform/Log.h"
#include "platform/Volumes.h"

namespace {
const QString kNotReadyVolume = QStringLiteral("%1 [tidak siap]");
}  // namespace

FileLists::FileLists(QWidget* parent) : QObject(parent)
{
    Drive1 = new QComboBox(parent);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new QTreeView(parent);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new QListWidget(parent);
    File1->setObjectName(QStringLiteral("File1"));

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    Dir1->setModel(model_);
    connect(Dir1, &QObject::destroyed, this, [this] { Dir1 = nullptr; });
    for (int c = 1; c < model_->columnCount(); ++c) Dir1->hideColumn(c);
    Dir1->header()->hide();

    fillDrives();
    connect(Drive1, &QComboBox::currentIndexChanged, this, &FileLists::driveChanged);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (syncing_ || !current.isValid()) return;
        folder_ = model_->filePath(current);
        refillFiles();
    });
    // The folder the lists stand on is in view once the tree has its size and as its
    // parents' rows come in and are sorted, until the user moves in the tree.
    Dir1->installEventFilter(this);
    Dir1->viewport()->installEventFilter(this);
    connect(model_, &QFileSystemModel::directoryLoaded, this, &FileLists::keepFolderInView);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &FileLists::keepFolderInView);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &FileLists::keepFolderInView);
    connect(File1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit fileClicked(filePath(item->text())); });
    // A file chosen by keys (the arrows, Space, a name's first letters, Enter) is chosen
    // as a click chooses it. The list's first file, current only because the focus
    // arrived, is no choice.
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        QListWidgetItem* item = File1->currentItem();
        if (item && item->isSelected()) emit fileClicked(filePath(item->text()));
    });
    connect(File1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit fileClicked(filePath(item->text())); });
    reset();
}

FileLists::~FileLists()
{
    // The folder list's worker may be waiting on a share that stopped answering: the window
    // goes at once, the list's model once the volumes answer.
    if (Dir1) Dir1->setModel(nullptr);
    EndWhenVolumesAnswer(model_);
}

void FileLists::fillDrives()
{
    // Asked off the window's thread: a share that stopped answering is listed, not ready,
    // once the others answered or the deadline passed, and can not be chosen.
    listed_ = false;
    ListVolumes(this, [this](const QList<Volume>& volumes) {
        listed_ = true;
        const QSignalBlocker block(Drive1);
        Drive1->clear();
        for (const Volume& v : volumes) {
            if (v.ready) {
                Drive1->addItem(v.name == v.root ? v.root : QStringLiteral("%1 [%2]").arg(v.root, v.name), v.root);
                continue;
            }
            Drive1->addItem(kNotReadyVolume.arg(v.root), v.root);
            if (auto* items = qobject_cast<QStandardItemModel*>(Drive1->model()))
                items->item(Drive1->count() - 1)->setEnabled(false);
        }
        showRoot();
    });
}

void FileLists::showRoot()
{
    int index = Drive1->findData(root_);
    if (index < 0 && !root_.isEmpty()) {
        // Until the volumes are listed, the folder's own.
        Drive1->addItem(root_, root_);
        index = Drive1->count() - 1;
    }
    const QSignalBlocker block(Drive1);
    Drive1->setCurrentIndex(index);
}

void FileLists::driveChanged(int index)
{
    const QString root = Drive1->itemData(index).toString();
    if (!root.isEmpty()) showFolder(root);
}

void FileLists::setPattern(const QString& pattern)
{
    patterns_ = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    refillFiles();
}

void FileLists::setFolder(const QString& path)
{
    root_ = QStorageInfo(path).rootPath();
    if (listed_ && Drive1->findData(root_) < 0 && !root_.isEmpty()) fillDrives();  // a volume plugged in since
    showRoot();
    showFolder(path);
}

void FileLists::reset() { setFolder(QDir::homePath()); }

void FileLists::startAtOpenDatabase()
{
    QString path;
    try {
        path = AppConnection()->path();
    } catch (const DbError& e) {
        LogIgnored(lcSettings, "the open database's folder for the file lists", e);
    }
    const QFileInfo file(path);
    if (!path.isEmpty() && file.absoluteDir().exists())
        setFolder(file.absolutePath());
    else
        reset();
}

bool FileLists::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Dir1 && event->type() == QEvent::Show) keepFolderInView();
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        userMoved_ = true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FileLists::keepFolderInView()
{
    if (!Dir1 || !Dir1->isVisible() || userMoved_) return;
    const QModelIndex here = model_->index(folder_);
    if (here.isValid()) Dir1->scrollTo(here);
}

QString FileLists::filePath(const QString& name) const { return QDir(folder_).filePath(name); }

void FileLists::showFolder(const QString& path)
{
    folder_ = QDir::cleanPath(path);
    const QString root = QStorageInfo(folder_).rootPath();
    syncing_ = true;
    model_->setRootPath(root.isEmpty() ? folder_ : root);
    Dir1->setRootIndex(model_->index(root.isEmpty() ? folder_ : root));
    const QModelIndex here = model_->index(folder_);
    if (here.isValid()) {
        Dir1->setCurrentIndex(here);
        Dir1->scrollTo(here);
        Dir1->expand(here);
    }
    syncing_ = false;
    refillFiles();
}

void FileLists::refillFiles()
{
    File1->clear();
    // QDir matches the patterns without regard to letter case unless told otherwise.
    const QDir dir(folder_);
    const QStringList names = dir.entryList(patterns_, QDir::Files, QDir::Name | QDir::IgnoreCase);
    File1->addItems(names);
}
