#include "settings/BackupDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "data/AppDatabase.h"
#include "data/DatabaseFile.h"
#include "platform/EnterAsTab.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/LooseThreads.h"
#include "platform/Messages.h"
#include "platform/OwnFiles.h"
#include "platform/StationStore.h"
#include "platform/WindowChrome.h"
#include "settings/BackupFileCopy.h"
#include "settings/FileLists.h"
#include "settings/NewDatabase.h"
#include "ui/SkinButton.h"

#include <chrono>
#include <semaphore>

namespace {
std::function<void(const std::atomic_bool&)>& stepHook()
{
    static std::function<void(const std::atomic_bool&)> hook;
    return hook;
}

// A copy silent this long is said to wait for the database; after the busy timeout the
// database is said not to answer.
constexpr qint64 kQuietMs = kDatabaseQuietMs;
const QString kSilentEnd = QStringLiteral("\nBackup selesai atau batal seluruhnya bila database menjawab lagi.");

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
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

// One copy, shared by the window and the copying thread.
struct BackupDatabase::Run {
    std::atomic_bool cancel {false};
    std::atomic<qint64> lifeMs {nowMs()};  // the copy's last sign of life
    std::atomic_bool inHook {false};  // a test's step hook runs: its time is not the database's
    std::binary_semaphore ended {0};
    QString source;
    void touch() { lifeMs = nowMs(); }
};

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
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFont(SansFont(10, true));
    lblStatus->setWordWrap(true);
    lblStatus->hide();
    watch_ = new QTimer(this);
    watch_->setInterval(200);
    connect(watch_, &QTimer::timeout, this, &BackupDatabase::watchCopy);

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
    body->addWidget(lblStatus);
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
    if (!run_) return;
    run_->cancel = true;
    // A copy that answers stops between two steps and removes its file at once; one that
    // waits on the database is left to stop once the database answers, nothing waiting
    // for it.
    if (!silent_ && !run_->ended.try_acquire_for(std::chrono::milliseconds(kQuietMs)))
        qCWarning(lcSettings).noquote() << "backup left to stop by itself: it did not end in a moment";
    else if (silent_)
        qCWarning(lcSettings).noquote() << "backup left to stop once the database answers:" << run_->source;
    run_.reset();
    watch_->stop();
}

void BackupDatabase::watchCopy()
{
    if (!run_) return;
    const qint64 quiet = run_->inHook ? 0 : nowMs() - run_->lifeMs;
    if (quiet < kQuietMs) {
        silent_ = false;
        lblStatus->hide();
        return;
    }
    silent_ = true;
    const bool answers = quiet < Connection::busyTimeoutMs();
    const QString text = answers ? WaitingForDatabaseText() : DatabaseSilentText(run_->source) + kSilentEnd;
    if (lblStatus->text() != text && !answers)
        qCWarning(lcSettings).noquote() << "backup: the database does not answer:" << run_->source;
    lblStatus->setText(text);
    lblStatus->show();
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
    if (run_) return;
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
    // Asked where the window does not wait: the database may lie on a share that stopped.
    struct Asked {
        std::atomic_bool same {false}, exists {false};
        QString refusal;  // written before the work ends, read only once it ended in time
    };
    auto asked = std::make_shared<Asked>();
    if (!RunLooseWithin(
            [asked, source, target] {
                asked->same = IsSameFile(source, target);
                // Never through a link, never over a device, a FIFO, a socket or a folder.
                asked->refusal = OwnFileWriteRefusal(target);
                asked->exists = QFileInfo::exists(target);
            },
            kPathDeadlineMs)) {
        qCWarning(lcSettings).noquote() << "backup refused: the database does not answer:" << source;
        Messages::warning(DatabaseSilentText(source), QString(), this);
        return;
    }
    if (asked->same) {
        Messages::warning(QStringLiteral("Database yang sedang dipakai tidak dapat dicopy ke dirinya sendiri !"),
                          QString(), this);
        return;
    }
    if (!asked->refusal.isEmpty()) {
        qCWarning(lcSettings).noquote() << "backup refused:" << target << asked->refusal;
        Messages::warning(QStringLiteral("Backup gagal: %1: %2").arg(target, asked->refusal), QString(), this);
        return;
    }
    if (asked->exists) {
        if (!Messages::question(QStringLiteral("File %1 sudah ada. Ganti dengan hasil backup ini?").arg(target),
                                QString(), false, this))
            return;
    }

    auto run = std::make_shared<Run>();
    run->source = source;
    BackupRequest req;
    req.source = source;
    req.keys = {DatabaseKeys::mainKey(), DatabaseKeys::alternativeKey()};
    req.target = target;
    req.cancel = &run->cancel;
    auto lastPercent = std::make_shared<int>(-1);
    const QPointer<BackupDatabase> self(this);
    req.progress = [run, self, lastPercent](int remaining, int total) {
        run->touch();
        const int percent = total > 0 ? int(100.0 * (total - remaining) / total) : 100;
        if (percent != *lastPercent) {
            *lastPercent = percent;
            const HandOver hand;
            hand.toWindow([self, percent] {
                if (self) self->P1->setValue(percent);
            });
        }
        if (stepHook()) {
            run->inHook = true;
            stepHook()(run->cancel);
            run->inHook = false;
        }
        run->touch();
    };
    P1->setValue(0);
    for (QWidget* w : {static_cast<QWidget*>(CmdSimpan3), static_cast<QWidget*>(Text1), folderArea_})
        w->setEnabled(false);
    run_ = run;
    silent_ = false;
    watch_->start();
    // On a thread nothing waits for: reading a database on a share whose server stopped
    // waits as long as the server does.
    RunLoose([run, req, target, self] {
        const BackupResult r = ::BackupDatabaseFile(req);
        run->ended.release();
        const HandOver hand;
        hand.toWindow([run, self, r, target] {
            if (self && self->run_ == run) self->finished(int(r.outcome), target, r.reason);
        });
    });
}

void BackupDatabase::finished(int outcome, const QString& target, const QString& reason)
{
    run_.reset();
    watch_->stop();
    silent_ = false;
    lblStatus->hide();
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
