#include "settings/BackupDatabase.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "data/AppDatabase.h"
#include "data/DatabaseFile.h"
#include "platform/EnterAsTab.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/StationStore.h"
#include "platform/WindowChrome.h"
#include "settings/BackupFileCopy.h"
#include "settings/FileLists.h"
#include "settings/NewDatabase.h"
#include "ui/SkinButton.h"

namespace {
std::function<void(const std::atomic_bool&)>& stepHook()
{
    static std::function<void(const std::atomic_bool&)> hook;
    return hook;
}

SkinButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QColor& back)
{
    auto* b = new SkinButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(SansFont(10, true));
    b->setBackColor(back);
    b->setForeColor(Qt::white);
    b->setHighlightColor(QColor(255, 255, 0));
    b->setMinimumSize(110, 32);
    return b;
}
}  // namespace

void BackupDatabase::setStepHook(std::function<void(const std::atomic_bool& cancel)> hook)
{
    stepHook() = std::move(hook);
}

BackupDatabase::BackupDatabase()
{
    SetUpToolWindow(this, QStringLiteral("BackupDatabase"), QStringLiteral("Meng-Copy Database"),
                    QColor(236, 233, 216));
    setMinimumSize(560, 500);
    Label3 = MakeTitleBar(this, QStringLiteral("Label3"), QStringLiteral("BackUp Database"), SansFont(14, true),
                          QColor(0, 0, 128));

    auto* place = new QGroupBox(QStringLiteral("Lokasi Penyimpanan"), this);
    folderArea_ = place;
    lists_ = new FileLists(place);
    lists_->setPattern(QString());
    lists_->File1->setSelectionMode(QAbstractItemView::NoSelection);
    lists_->File1->setFocusPolicy(Qt::NoFocus);
    lists_->startAtOpenDatabase();
    auto* placeLay = new QGridLayout(place);
    placeLay->addWidget(lists_->Drive1, 0, 0);
    placeLay->addWidget(lists_->Dir1, 1, 0);
    placeLay->addWidget(lists_->File1, 0, 1, 2, 1);
    placeLay->setRowStretch(1, 1);

    auto* bar = new QLabel(QStringLiteral("Isi Nama File untuk Database (Hasil BackUp)"), this);
    bar->setFont(SansFont(10, true));
    bar->setAutoFillBackground(true);
    QPalette bp = bar->palette();
    bp.setColor(QPalette::Window, QColor(0, 0, 128));
    bp.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(bp);
    bar->setContentsMargins(6, 3, 6, 3);
    Text1 = new QLineEdit(QStringLiteral("Kelvorant"), this);
    Text1->setObjectName(QStringLiteral("Text1"));

    Command1 = makeButton(this, "Command1", QStringLiteral("Butuh Saran ?"), QColor(0, 0, 160));
    CmdSimpan3 = makeButton(this, "CmdSimpan3", QStringLiteral("Simpan"), QColor(0, 128, 0));
    Command3 = makeButton(this, "Command3", QStringLiteral("Keluar"), QColor(192, 0, 0));
    P1 = new QProgressBar(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setRange(0, 100);
    P1->setValue(0);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(CmdSimpan3);
    buttons->addWidget(Command3);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 12);
    lay->addWidget(Label3);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 0);
    body->addWidget(place, 1);
    body->addWidget(bar);
    body->addWidget(Text1);
    body->addWidget(P1);
    body->addLayout(buttons);
    lay->addLayout(body, 1);

    // The advice panel lies over part of the folder area while it is shown.
    Saran = new QFrame(this);
    Saran->setObjectName(QStringLiteral("Saran"));
    Saran->setFrameShape(QFrame::Box);
    Saran->setAutoFillBackground(true);
    QPalette sp = Saran->palette();
    sp.setColor(QPalette::Window, QColor(255, 255, 225));
    Saran->setPalette(sp);
    auto* header = MakeTitleBar(Saran, QStringLiteral("LabelSaran"), QStringLiteral("Saran"), SansFont(11, true),
                                QColor(0, 0, 128));
    auto* advice = new QLabel(QStringLiteral("Sebaiknya Anda memberikan nama sesuai dengan periode transaksi - "
                                             "transaksi yang ada dalam database, misalnya:            \n"
                                             "- Januari_2025\n- Jan25-Mar25\n- 17Jan25-31Jan25\n- 310125"),
                              Saran);
    advice->setObjectName(QStringLiteral("LabelNasihat"));
    advice->setWordWrap(true);
    advice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    advice->setFont(SansFont(10));
    Command2 = makeButton(Saran, "Command2", QStringLiteral("OK"), QColor(0, 128, 0));
    auto* saranLay = new QVBoxLayout(Saran);
    saranLay->setContentsMargins(0, 0, 0, 8);
    saranLay->addWidget(header);
    auto* saranBody = new QVBoxLayout;
    saranBody->setContentsMargins(10, 6, 10, 0);
    saranBody->addWidget(advice, 1);
    saranBody->addWidget(Command2, 0, Qt::AlignHCenter);
    saranLay->addLayout(saranBody, 1);
    Saran->hide();

    new EnterAsTab(this);
    connect(Command1, &QPushButton::clicked, this, [this] {
        placeAdvice();
        Saran->show();
        Saran->raise();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        Saran->hide();
        Text1->setFocus();
        SelectAllText(Text1);
    });
    connect(CmdSimpan3, &QPushButton::clicked, this, &BackupDatabase::BackupDatabaseFile);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

BackupDatabase::~BackupDatabase() { stopCopy(); }

void BackupDatabase::stopCopy()
{
    if (!worker_) return;
    cancel_ = true;
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
}

void BackupDatabase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    Text1->setFocus();
    SelectAllText(Text1);
}

void BackupDatabase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAdvice();
}

void BackupDatabase::placeAdvice()
{
    const QRect area = folderArea_->geometry();
    Saran->setGeometry(area.x() + area.width() / 3, area.y(), area.width() * 2 / 3, area.height());
}

void BackupDatabase::BackupDatabaseFile()
{
    if (worker_) return;
    const QString name = Text1->text();
    const QString refusal = DatabaseTargetRefusal(lists_->folder(), name);
    if (!refusal.isEmpty()) {
        Messages::warning(refusal, QString(), this);
        return;
    }
    const QString target = DatabaseTargetPath(lists_->folder(), name);
    QString source;
    try {
        // The database the program works on, not a fresh reading of Lokasi.txt.
        source = AppConnection()->path();
    } catch (const DbError& e) {
        Messages::critical(QStringLiteral("Backup gagal: %1: %2").arg(target, e.message()), QString(), this);
        return;
    }
    if (IsSameFile(source, target)) {
        Messages::warning(QStringLiteral("Database yang sedang dipakai tidak dapat dicopy ke dirinya sendiri !"),
                          QString(), this);
        return;
    }
    if (QFileInfo::exists(target)) {
        if (!Messages::question(QStringLiteral("File %1 sudah ada. Ganti dengan hasil backup ini?").arg(target),
                                QString(), false, this))
            return;
    }

    BackupRequest req;
    req.source = source;
    req.keys = {DatabaseKeys::mainKey(), DatabaseKeys::alternativeKey()};
    req.target = target;
    req.cancel = &cancel_;
    auto lastPercent = std::make_shared<int>(-1);
    req.progress = [this, lastPercent](int remaining, int total) {
        const int percent = total > 0 ? int(100.0 * (total - remaining) / total) : 100;
        if (percent != *lastPercent) {
            *lastPercent = percent;
            QMetaObject::invokeMethod(
                this, [this, percent] { P1->setValue(percent); }, Qt::QueuedConnection);
        }
        if (stepHook()) stepHook()(cancel_);
    };
    cancel_ = false;
    P1->setValue(0);
    for (QWidget* w : {static_cast<QWidget*>(CmdSimpan3), static_cast<QWidget*>(Text1), folderArea_})
        w->setEnabled(false);
    worker_ = QThread::create([this, req, target] {
        const BackupResult r = ::BackupDatabaseFile(req);
        QMetaObject::invokeMethod(
            this, [this, r, target] { finished(int(r.outcome), target, r.reason); }, Qt::QueuedConnection);
    });
    worker_->start();
}

void BackupDatabase::finished(int outcome, const QString& target, const QString& reason)
{
    if (worker_) {
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
    for (QWidget* w : {static_cast<QWidget*>(CmdSimpan3), static_cast<QWidget*>(Text1), folderArea_})
        w->setEnabled(true);
    // The folder shows what is there now: the new backup, and no file the run removed.
    lists_->refresh();
    switch (BackupResult::Outcome(outcome)) {
    case BackupResult::Done:
        P1->setValue(100);
        Messages::plain(QStringLiteral("Database sudah dicopy !"), QString(), this);
        close();
        break;
    case BackupResult::Failed:
        Messages::critical(QStringLiteral("Backup gagal: %1: %2").arg(target, reason), QString(), this);
        break;
    case BackupResult::Cancelled:
        break;
    }
    if (BackupResult::Outcome(outcome) != BackupResult::Done) {
        // Nothing was copied: the bar starts again.
        P1->setValue(0);
    }
}
