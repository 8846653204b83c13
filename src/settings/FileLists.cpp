#include "settings/FileLists.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStorageInfo>

#include "data/AppDatabase.h"
#include "platform/Log.h"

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
    for (int c = 1; c < model_->columnCount(); ++c) Dir1->hideColumn(c);
    Dir1->header()->hide();

    fillDrives();
    connect(Drive1, &QComboBox::currentIndexChanged, this, &FileLists::driveChanged);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (syncing_ || !current.isValid()) return;
        folder_ = model_->filePath(current);
        refillFiles();
    });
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

void FileLists::fillDrives()
{
    const QSignalBlocker block(Drive1);
    Drive1->clear();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const QString root = v.rootPath();
        const QString label = v.displayName() == root ? root : QStringLiteral("%1 [%2]").arg(root, v.displayName());
        Drive1->addItem(label, root);
    }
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
    const QString root = QStorageInfo(path).rootPath();
    int index = Drive1->findData(root);
    if (index < 0 && !root.isEmpty()) {
        fillDrives();  // a volume plugged in since
        index = Drive1->findData(root);
    }
    {
        const QSignalBlocker block(Drive1);
        Drive1->setCurrentIndex(index);
    }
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
