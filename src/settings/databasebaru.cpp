#include "settings/databasebaru.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/EnterAsTab.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/WindowChrome.h"
#include "settings/FileLists.h"
#include "settings/NewDatabase.h"
#include "ui/CleanText.h"
#include "ui/ProgramEnd.h"
#include "ui/SkinButton.h"

databasebaru::databasebaru()
{
    SetUpToolWindow(this, QStringLiteral("databasebaru"), QStringLiteral("Membuat Database Baru"),
                    QColor(236, 233, 216));
    setMinimumSize(560, 480);
    Label7 = MakeTitleBar(this, QStringLiteral("Label7"), QStringLiteral("Membuat Database Baru"), SansFont(14, true),
                          QColor(0, 0, 128));

    auto* nameFrame = new QGroupBox(QStringLiteral("Nama file data"), this);
    Label1 = new QLabel(QStringLiteral("Tulis nama file data Anda disini"), nameFrame);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(QStringLiteral("Kelvorant"), nameFrame);
    Text1->setObjectName(QStringLiteral("Text1"));
    CleanTextBox(Text1);  // the name becomes a file's and Lokasi.txt's: no control character
    auto* nameLay = new QVBoxLayout(nameFrame);
    nameLay->addWidget(Label1);
    nameLay->addWidget(Text1);

    auto* placeFrame = new QGroupBox(QStringLiteral("Lokasi penyimpanan data baru Anda"), this);
    lists_ = new FileLists(placeFrame);
    lists_->setPattern(QString());
    // The file list only shows what the folder holds.
    lists_->File1->setSelectionMode(QAbstractItemView::NoSelection);
    lists_->File1->setFocusPolicy(Qt::NoFocus);
    lists_->startAtOpenDatabase();
    auto* placeLay = new QGridLayout(placeFrame);
    placeLay->addWidget(new QLabel(QStringLiteral("Drive"), placeFrame), 0, 0);
    placeLay->addWidget(lists_->Drive1, 1, 0);
    placeLay->addWidget(new QLabel(QStringLiteral("Folder"), placeFrame), 2, 0);
    placeLay->addWidget(lists_->Dir1, 3, 0);
    placeLay->addWidget(new QLabel(QStringLiteral("File-file yang ditampilkan"), placeFrame), 0, 1);
    placeLay->addWidget(lists_->File1, 1, 1, 3, 1);
    placeLay->setRowStretch(3, 1);

    txtkodecoa = new QLineEdit(this);
    txtkodecoa->setObjectName(QStringLiteral("txtkodecoa"));
    txtkodecoa->hide();

    cmdsimpan = new SkinButton(QStringLiteral("SIMPAN"), this);
    cmdsimpan->setObjectName(QStringLiteral("cmdsimpan"));
    cmdsimpan->setBackColor(QColor(0, 128, 0));
    Command3 = new SkinButton(QStringLiteral("BATAL"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setBackColor(QColor(192, 0, 0));
    for (SkinButton* b : {cmdsimpan, Command3}) {
        b->setFont(SansFont(10, true));
        b->setForeColor(Qt::white);
        b->setHighlightColor(QColor(255, 255, 0));
        b->setMinimumSize(120, 34);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdsimpan);
    buttons->addWidget(Command3);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 12);
    lay->addWidget(Label7);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 0);
    body->addWidget(nameFrame);
    body->addWidget(placeFrame, 1);
    body->addLayout(buttons);
    lay->addLayout(body, 1);

    new EnterAsTab(this);
    connect(cmdsimpan, &QPushButton::clicked, this, &databasebaru::CreateNewDatabase);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

void databasebaru::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // Typing replaces the proposed name.
    Text1->setFocus();
    SelectAllText(Text1);
}

void databasebaru::CreateNewDatabase()
{
    const NewDatabaseResult r = ::CreateNewDatabase(lists_->folder(), Text1->text());
    if (!r.ok) {
        if (r.refused)
            Messages::warning(r.message, QString(), this);
        else
            Messages::critical(r.message, QString(), this);
        return;
    }
    txtkodecoa->setText(r.code);
    Messages::plain(QStringLiteral("Lokasi database baru sudah disimpan !"));
    Messages::plain(QStringLiteral(" Data baru (kosong) sudah di siapkan, silahkan mulai dari menu Login "));
    EndProgram(0);
}
