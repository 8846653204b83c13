#include "settings/database.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "core/AccessRights.h"
#include "core/GlobalSettings.h"
#include "data/AppDatabase.h"
#include "data/DatabaseFile.h"
#include "platform/ControlCharacters.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/LooseThreads.h"
#include "platform/Messages.h"
#include "platform/StationStore.h"
#include "platform/WindowChrome.h"
#include "settings/FileLists.h"
#include "settings/databaru.h"
#include "ui/ProgramEnd.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

struct PictureMode {
    const char* key;
    const char* banner;
    bool refuseEmpty;  // the background needs a picture; "-" is refused everywhere
};

const PictureMode kPictureModes[] = {
    {"bgr", "Pilih file gambar background", true},
    {"im1", "Pilih/ubah file gambar Image 1", false},
    {"im2", "Pilih/Ubah file gambar Image 2", false},
    {"im3", "Pilih/Ubah file gambar Image 3", false},
};

const PictureMode* pictureMode(const QString& key)
{
    for (const PictureMode& m : kPictureModes)
        if (key == QLatin1String(m.key)) return &m;
    return nullptr;
}

const QString kPesan = QStringLiteral("Pesan");
const QString kSilentPlace = QStringLiteral("lokasinya tidak menjawab (folder jaringannya tidak merespons)");

// What the main menu asks before it opens the database location: its Database tab and
// its location button.
bool mayCreateDatabase()
{
    const QString& flags = GlobalSettings::instance().RightsFlags;
    constexpr int kDatabaseTab = 1, kDatabaseLocation = 3;
    return AccessRights::granted(flags, kDatabaseTab) && AccessRights::granted(flags, kDatabaseLocation);
}

}  // namespace

database::database()
{
    SetUpToolWindow(this, QStringLiteral("database"), QStringLiteral("Ubah Lokasi Database"), QColor(236, 233, 216));
    setMinimumSize(560, 460);

    Label3 = MakeTitleBar(this, QStringLiteral("Label3"), QStringLiteral("Ubah Lokasi Database"), SansFont(14, true),
                          QColor(0, 0, 128));
    lists_ = new FileLists(this);
    label1 = new QLabel(QStringLiteral("Lokasi Database :"), this);
    label1->setObjectName(QStringLiteral("label1"));
    label1->setFont(SansFont(10, true));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);

    auto button = [this](const char* name, const QString& caption, const QColor& back) {
        auto* b = new SkinButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(SansFont(10, true));
        b->setBackColor(back);
        b->setForeColor(Qt::white);
        b->setHighlightColor(QColor(255, 255, 0));
        b->setMinimumSize(120, 34);
        return b;
    };
    const QColor save(0, 128, 0);
    Command1 = button("Command1", QStringLiteral("SIMPAN"), save);
    Command2 = button("Command2", QStringLiteral("SIMPAN"), save);
    Command6 = button("Command6", QStringLiteral("SIMPAN"), save);
    Command7 = button("Command7", QStringLiteral("SIMPAN"), save);
    Command8 = button("Command8", QStringLiteral("SIMPAN"), save);
    Command3 = button("Command3", QStringLiteral("DEFAULT"), QColor(0, 0, 160));
    Command5 = button("Command5", QStringLiteral("BUAT DATA BARU"), QColor(128, 0, 128));
    Command4 = button("Command4", QStringLiteral("KELUAR"), QColor(192, 0, 0));

    auto* listsGrid = new QGridLayout;
    listsGrid->addWidget(lists_->Drive1, 0, 0);
    listsGrid->addWidget(lists_->Dir1, 1, 0);
    listsGrid->addWidget(lists_->File1, 0, 1, 2, 1);
    listsGrid->setRowStretch(1, 1);

    // The save buttons share one place: only the current mode's is visible.
    auto* saves = new QGridLayout;
    for (SkinButton* b : {Command1, Command2, Command6, Command7, Command8}) saves->addWidget(b, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(saves);
    buttons->addWidget(Command3);
    buttons->addWidget(Command5);
    buttons->addStretch();
    buttons->addWidget(Command4);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 12);
    lay->addWidget(Label3);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 0);
    body->addLayout(listsGrid, 1);
    body->addWidget(label1);
    body->addWidget(Text1);
    body->addLayout(buttons);
    lay->addLayout(body, 1);

    connect(lists_, &FileLists::fileClicked, Text1, &QLineEdit::setText);
    connect(Command1, &QPushButton::clicked, this, &database::SaveDatabaseLocation);
    for (SkinButton* b : {Command2, Command6, Command7, Command8})
        connect(b, &QPushButton::clicked, this, &database::SavePicturePath);
    connect(Command3, &QPushButton::clicked, this, &database::ResetBackgroundPicture);
    connect(Command5, &QPushButton::clicked, this, [] {
        if (mayCreateDatabase()) Windows::show<databaru>();
    });
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
    setMode(QString());
}

void database::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void database::setMode(const QString& key)
{
    key_ = key;
    const PictureMode* m = pictureMode(key);
    Label3->setText(m ? QString::fromLatin1(m->banner) : QStringLiteral("Ubah Lokasi Database"));
    label1->setText(m ? QStringLiteral("Lokasi gambar :") : QStringLiteral("Lokasi Database :"));
    lists_->setPattern(m ? QStringLiteral("*.jpg;*.bmp") : QStringLiteral("*.mdb"));
    Command1->setVisible(!m);
    Command2->setVisible(key == QLatin1String("bgr"));
    Command6->setVisible(key == QLatin1String("im1"));
    Command7->setVisible(key == QLatin1String("im2"));
    Command8->setVisible(key == QLatin1String("im3"));
    Command3->setVisible(key == QLatin1String("bgr"));
    Command5->setVisible(!GlobalSettings::instance().IntegratedMode);
    // Shown in every mode, but refused as the main menu refuses the database location to
    // a user without its rights: a new company database rewrites Lokasi.txt.
    Command5->setEnabled(mayCreateDatabase());
}

void database::ShowLocationMode()
{
    setMode(QString());
    mirror_ = nullptr;
    locationAtOpening_ = ReadLokasi();
    Text1->setText(locationAtOpening_);
    show();
    raise();
    activateWindow();
}

void database::ShowPictureMode(const QString& key, QLineEdit* mirror)
{
    if (!pictureMode(key)) return;
    setMode(key);
    mirror_ = mirror;
    QString path;
    try {
        const ConnectionPtr conn = AppConnection();
        const QVariant stored = conn->scalar(
            QStringLiteral("SELECT deskripsi FROM penghubung1 WHERE kode = ? ORDER BY rowid LIMIT 1"), {key});
        if (stored.isValid()) {
            path = stored.toString();
        } else {
            // A missing row is added, so the chosen picture has a row to be stored in.
            conn->exec(QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES (?, '-', '-')"), {key});
            path = QStringLiteral("-");
        }
    } catch (const DbError& e) {
        Messages::critical(e.message());
    }
    Text1->setText(path);
    show();
    raise();
    activateWindow();
}

bool database::refuseControlCharacters(const QString& path)
{
    const QString refusal = ControlCharacterFileRefusal(path);
    if (refusal.isEmpty()) return true;
    qCWarning(lcSettings) << "chosen file refused: its name holds a control character";
    Messages::warning(refusal, kPesan, this);
    return false;
}

void database::SaveDatabaseLocation()
{
    const QString path = Text1->text().trimmed();
    // Nothing chosen since the window opened: there is no new location to store, and the
    // program goes on with its database.
    if (path.isEmpty() || path == locationAtOpening_.trimmed()) {
        Messages::plain(QStringLiteral("Masih ada data yang belum diisi!"), kPesan, this);
        return;
    }
    if (!refuseControlCharacters(path)) return;
    // A name Lokasi.txt cannot hold is refused for that reason, before the file is looked at.
    if (const QString refusal = LokasiRefusal(path); !refusal.isEmpty()) {
        qCWarning(lcSettings) << "database location refused:" << refusal;
        Messages::warning(
            QStringLiteral("Maaf, lokasi database tidak dapat disimpan di Lokasi.txt !\n%1\n%2").arg(path, refusal));
        return;
    }
    // The file is opened to check it, where the window does not wait on it: on a share whose
    // server stopped the open would wait as long as the server does.
    auto checked = std::make_shared<QString>();
    if (!RunLooseWithin([checked, path, key = DatabaseKeys::mainKey()] { *checked = CheckUsableDatabase(path, key); },
                        kPathDeadlineMs)) {
        qCWarning(lcSettings) << "database location refused: the file does not answer";
        Messages::warning(QStringLiteral("Maaf, file tersebut tidak dapat dipakai sebagai database !\n%1\n%2")
                              .arg(path, kSilentPlace));
        return;
    }
    const QString unusable = *checked;
    if (!unusable.isEmpty()) {
        Messages::warning(
            QStringLiteral("Maaf, file tersebut tidak dapat dipakai sebagai database !\n%1\n%2").arg(path, unusable));
        return;
    }
    if (!Messages::question(QStringLiteral("Anda yakin ingin memakai database ini?, Pastikan Anda mengetahui password "
                                           "untuk Login nya"),
                            QStringLiteral("KONFIRMASI"), true, this))
        return;
    QString error;
    if (!WriteLokasi(path, &error)) {
        Messages::critical(QStringLiteral("Lokasi.txt gagal disimpan: %1").arg(error));
        return;
    }
    Messages::plain(QStringLiteral("Lokasi baru sudah disimpan ! "));
    EndProgram(0);
}

bool database::storePicturePath(const QString& path)
{
    try {
        // The first row of the key, as the window has always found it; it is never added here.
        const int changed
            = AppConnection()->exec(QStringLiteral("UPDATE penghubung1 SET nomor = '-', deskripsi = ? WHERE rowid = "
                                                   "(SELECT min(rowid) FROM penghubung1 WHERE kode = ?)"),
                                    {path, key_});
        if (changed == 1) return true;
    } catch (const DbError&) { }
    Messages::warning(QStringLiteral("Proses penyimpanan gagal!"), kPesan);
    return false;
}

void database::SavePicturePath()
{
    const PictureMode* m = pictureMode(key_);
    if (!m) return;
    const QString path = Text1->text();
    if (path == QLatin1String("-") || (m->refuseEmpty && path.isEmpty())) {
        Messages::warning(QStringLiteral("Masih ada data yang belum diisi!"), kPesan);
        return;
    }
    if (!refuseControlCharacters(path)) return;
    if (!storePicturePath(path)) return;
    if (mirror_) mirror_->setText(path);
    Messages::information(QStringLiteral("Data sudah disimpan!"), kPesan);
    hide();
}

void database::ResetBackgroundPicture()
{
    if (key_ != QLatin1String("bgr")) return;
    if (!storePicturePath(QStringLiteral("-"))) return;
    if (mirror_) mirror_->setText(QStringLiteral("-"));
    Messages::information(QStringLiteral("Data sudah disimpan!"), kPesan);
    hide();
}
