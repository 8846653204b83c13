#include "settings/FileLists.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStorageInfo>

#include "data/AppDatabase.h"
#include "platform/Log.h"
#include "platform/LooseThreads.h"
#include "platform/Volumes.h"

namespace {
const QString kNotReadyVolume = QStringLiteral("%1 [tidak siap]");
constexpr int kFolderMomentMs = 300;
}  // namespace

// Dir1's folder tree: the volume's root, and each folder's subfolders once it is shown
// (ListSubfolders, off the window's thread): a subfolder that does not answer, a share whose
// server stopped, is listed not ready and cannot be chosen, and never hides its siblings.
class FolderTree : public QStandardItemModel {
public:
    enum Role { PathRole = FileLists::kFolderPathRole, NameRole, StateRole };
    enum State { Unlisted, Asked, Listed, NotReady };

    explicit FolderTree(QObject* parent) : QStandardItemModel(parent)
    {
        setHorizontalHeaderLabels({QCoreApplication::translate("QFileSystemModel", "Name")});
    }

    // The tree of the volume at `root`, its one top item (the view's root).
    QModelIndex setRoot(const QString& root)
    {
        if (root != root_ || rowCount() == 0) {
            clear();
            setHorizontalHeaderLabels({QCoreApplication::translate("QFileSystemModel", "Name")});
            root_ = root;
            appendRow(makeItem(root, root, true));
        }
        return index(0, 0);
    }

    // The folder's item, with every folder above it from the root, each listed.
    QModelIndex reveal(const QString& path)
    {
        QStandardItem* at = item(0);
        if (!at) return {};
        list(at);
        const QString below = path.mid(root_.size());
        for (const QString& name : below.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            QStandardItem* child = childNamed(at, name);
            if (!child) {
                child = makeItem(name, joined(at->data(PathRole).toString(), name), true);
                insertSorted(at, child);
            }
            at = child;
            list(at);
        }
        return at->index();
    }

    static QString pathOf(const QModelIndex& index) { return index.data(PathRole).toString(); }
    // The folder's item when the tree holds it already; nothing is listed.
    QModelIndex indexOf(const QString& path) const
    {
        const QStandardItem* at = itemAt(path);
        return at ? at->index() : QModelIndex();
    }

    bool hasChildren(const QModelIndex& parent) const override
    {
        if (!parent.isValid()) return QStandardItemModel::hasChildren(parent);
        const int state = parent.data(StateRole).toInt();
        if (state == Unlisted) return true;
        return state != NotReady && QStandardItemModel::hasChildren(parent);
    }
    bool canFetchMore(const QModelIndex& parent) const override
    {
        return parent.isValid() && parent.data(StateRole).toInt() == Unlisted;
    }
    void fetchMore(const QModelIndex& parent) override
    {
        if (QStandardItem* it = itemFromIndex(parent)) list(it);
    }

private:
    static QString joined(const QString& folder, const QString& name)
    {
        return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
    }
    static QStandardItem* makeItem(const QString& name, const QString& path, bool ready)
    {
        auto* it = new QStandardItem;
        it->setEditable(false);
        it->setData(path, PathRole);
        it->setData(name, NameRole);
        setReady(it, ready);
        return it;
    }
    static void setReady(QStandardItem* it, bool ready)
    {
        const QString name = it->data(NameRole).toString();
        it->setText(ready ? name : kNotReadyVolume.arg(name));
        it->setEnabled(ready);
        it->setSelectable(ready);
        if (!ready)
            it->setData(NotReady, StateRole);
        else if (it->data(StateRole).toInt() == NotReady || !it->data(StateRole).isValid())
            it->setData(Unlisted, StateRole);
    }
    static QStandardItem* childNamed(QStandardItem* parent, const QString& name)
    {
        for (int r = 0; r < parent->rowCount(); ++r)
            if (parent->child(r)->data(NameRole).toString() == name) return parent->child(r);
        return nullptr;
    }
    static void insertSorted(QStandardItem* parent, QStandardItem* child)
    {
        const QString name = child->data(NameRole).toString();
        int r = 0;
        while (r < parent->rowCount()
               && parent->child(r)->data(NameRole).toString().compare(name, Qt::CaseInsensitive) < 0)
            ++r;
        parent->insertRow(r, child);
    }
    // Finds a folder's item again by its path, once its subfolders come.
    QStandardItem* itemAt(const QString& path) const
    {
        QStandardItem* at = item(0);
        if (!at || !(path == root_ || path.startsWith(root_))) return nullptr;
        for (const QString& name : path.mid(root_.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            at = childNamed(at, name);
            if (!at) return nullptr;
        }
        return at;
    }
    void list(QStandardItem* it)
    {
        if (it->data(StateRole).toInt() != Unlisted) return;
        it->setData(Asked, StateRole);
        const QString path = it->data(PathRole).toString();
        const QString root = root_;
        ListSubfolders(this, path, [this, path, root](const QList<Subfolder>& subs) {
            if (root != root_) return;  // another volume is shown now
            QStandardItem* at = itemAt(path);
            if (!at) return;
            for (const Subfolder& sub : subs) {
                if (QStandardItem* child = childNamed(at, sub.name))
                    setReady(child, sub.ready);
                else
                    insertSorted(at, makeItem(sub.name, joined(path, sub.name), sub.ready));
            }
            at->setData(Listed, StateRole);
        });
    }

    QString root_;
};

FileLists::FileLists(QWidget* parent) : QObject(parent)
{
    Drive1 = new QComboBox(parent);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new QTreeView(parent);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new QListWidget(parent);
    File1->setObjectName(QStringLiteral("File1"));

    model_ = new FolderTree(this);
    Dir1->setModel(model_);
    Dir1->header()->hide();

    fillDrives();
    connect(Drive1, &QComboBox::currentIndexChanged, this, &FileLists::driveChanged);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (syncing_ || !current.isValid()) return;
        folder_ = FolderTree::pathOf(current);
        refillFiles();
    });
    // The folder the lists stand on is in view once the tree has its size and as its
    // parents' rows come in and are sorted, until the user moves in the tree.
    Dir1->installEventFilter(this);
    Dir1->viewport()->installEventFilter(this);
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

FileLists::~FileLists() = default;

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
    // The database may lie on a share that stopped answering: its folder is asked a moment.
    if (!path.isEmpty() && FolderAnswers(file.absolutePath(), kFolderMomentMs))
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
    const QModelIndex here = model_->indexOf(folder_);
    if (here.isValid()) Dir1->scrollTo(here);
}

QString FileLists::filePath(const QString& name) const { return QDir(folder_).filePath(name); }

void FileLists::showFolder(const QString& path)
{
    folder_ = QDir::cleanPath(path);
    const QString root = QStorageInfo(folder_).rootPath();
    syncing_ = true;
    Dir1->setRootIndex(model_->setRoot(root.isEmpty() ? folder_ : root));
    const QModelIndex here = model_->reveal(folder_);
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
