// Qt's own words in the boxes and dialogs the program shows read in Indonesian: the
// question box, the preview's PDF save and print dialogs, the folder pickers and the edit
// boxes' menus, from the catalogue compiled out of the source tree.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <functional>

#include "platform/Messages.h"
#include "platform/QtTranslation.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportPreview.h"
#include "settings/BackupDatabase.h"
#include "settings/FileLists.h"
#include "settings/database.h"
#include "settings/databasebaru.h"
#include "support/PreviewPrint.h"
#include "support/PrivateCups.h"
#include "support/ProgramFolder.h"
#include "support/QtWords.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

const char* kList = R"({
 "name": "ItemList", "caption": "Daftar Barang", "width": 4000,
 "paper": {"width_mm": 80, "height_mm": 50},
 "sections": [
  {"name": "Section1", "kind": "detail", "height": 300, "controls": [
    {"name": "txtNama", "kind": "field", "rect": [0, 0, 4000, 280], "column": "nama"}]}
 ]})";

// A button's or label's words as a person reads them (without the mnemonic's "&").
QString shown(QString text) { return text.remove(QLatin1Char('&')); }

// The buttons' words, in alphabetical order (their places follow the desktop's layout).
QString buttonTexts(const QList<QAbstractButton*>& buttons)
{
    QStringList texts;
    for (QAbstractButton* b : buttons) texts << shown(b->text());
    texts.sort();
    return texts.join(QLatin1Char('|'));
}

// A menu's entries without their shortcut keys.
QString actionTexts(const QMenu& menu)
{
    QStringList texts;
    for (QAction* a : menu.actions())
        if (!a->isSeparator()) texts << shown(a->text()).section(QLatin1Char('\t'), 0, 0);
    return texts.join(QLatin1Char('|'));
}

// Runs `answer` on the next modal dialog of type T once it is up (a modal box runs its own
// loop, so the test's next line would wait for it).
template <typename T> void OnModal(std::function<void(T*)> answer, const QWidget* under = nullptr)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, under] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || dialog == under || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        answer(dialog);
    });
    poll->start();
}

// What a message box shows, taken while it is up, answered with its escape button.
struct ShownBox {
    QString text;
    QString buttons;
};
void TakeBox(ShownBox* into, QMessageBox::StandardButton answer)
{
    OnModal<QMessageBox>([into, answer](QMessageBox* box) {
        into->text = box->text();
        into->buttons = buttonTexts(box->buttons());
        box->done(answer);
    });
}

class QtWordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::make_unique<ProgramFolder>();
        report = std::make_unique<Report>(
            std::make_shared<const ReportLayout>(ParseLayout(QByteArray(kList), QStringLiteral("inline.json"))));
        ReportData data;
        data.columns = QStringList {QStringLiteral("nama")};
        data.rows = {{QStringLiteral("Barang 1")}};
        report->SetData(data);
        report->Show();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ReportPreview*>(w)) w->close();
        Windows::closeAll();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        report.reset();
        folder.reset();
    }
    ReportPreview* preview() { return ReportPreview::find(QStringLiteral("ItemList")); }
    QFileDialog* openPdfDialog()
    {
        preview()->findChild<QPushButton*>(QStringLiteral("cmdPdf"))->click();
        return preview()->findChild<QFileDialog*>(QStringLiteral("dlgPdf"));
    }
    // The print dialog opens once the print server has answered, off the window's thread.
    ReportPrintDialog* openPrintDialog() { return OpenPrintDialog(preview()); }
    // A box through the program's one box service, shown for real (not to the recorder).
    ShownBox realBox(MsgButtons buttons)
    {
        ShownBox box;
        TakeBox(&box, QMessageBox::No);
        const auto previous = Messages::setSink(nullptr);
        Messages::show(
            {QStringLiteral("Simpan data?"), QStringLiteral("KONFIRMASI"), MsgIcon::Question, buttons, MsgAnswer::No});
        Messages::setSink(previous);
        return box;
    }

    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<Report> report;
};

TEST_F(QtWordsTest, QuestionBoxPdfDialogAndFolderPickerReadInIndonesian)
{
    // The question box: its buttons come from Qt.
    EXPECT_EQ(realBox(MsgButtons::YesNo).buttons, "Tidak|Ya");
    EXPECT_EQ(realBox(MsgButtons::Ok).buttons, "OK");
    EXPECT_EQ(realBox(MsgButtons::OkCancel).buttons, "Batal|OK");
    EXPECT_EQ(realBox(MsgButtons::YesNoCancel).buttons, "Batal|Tidak|Ya");

    // The preview's PDF save dialog: Qt's own (not the desktop's) dialog.
    QFileDialog* dlg = openPdfDialog();
    ASSERT_NE(dlg, nullptr);
    auto* box = dlg->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(buttonTexts(box->buttons()), "Batal|Simpan");
    const std::pair<const char*, const char*> labels[]
        = {{"lookInLabel", "Lihat di:"}, {"fileNameLabel", "Nama berkas:"}, {"fileTypeLabel", "Jenis berkas:"}};
    for (const auto& [name, text] : labels) {
        auto* label = dlg->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(shown(label->text()), QString::fromUtf8(text)) << name;
    }
    const std::pair<const char*, const char*> tips[] = {{"backButton", "Kembali"},
                                                        {"forwardButton", "Maju"},
                                                        {"toParentButton", "Folder Induk"},
                                                        {"newFolderButton", "Buat Folder Baru"},
                                                        {"listModeButton", "Tampilan Daftar"},
                                                        {"detailModeButton", "Tampilan Rinci"}};
    for (const auto& [name, tip] : tips) {
        auto* button = dlg->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(tip)) << name;
    }
    dlg->findChild<QToolButton*>(QStringLiteral("detailModeButton"))->click();
    auto* detail = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(detail, nullptr);
    QStringList heads;
    for (int c = 0; c < detail->model()->columnCount(); ++c)
        heads << detail->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(heads, QStringList({"Nama", "Ukuran", "Jenis", "Tanggal Diubah"}));
    // Saving over a file asks in Indonesian; "Tidak" keeps the dialog and writes nothing.
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("laporan.pdf"));
    QFile(existing).open(QIODevice::WriteOnly);
    dlg->selectFile(existing);
    ShownBox replace;
    TakeBox(&replace, QMessageBox::No);
    QMetaObject::invokeMethod(dlg, "accept");  // as its save button does
    EXPECT_EQ(replace.text, QStringLiteral("laporan.pdf sudah ada.\nApakah Anda ingin menggantinya?"));
    EXPECT_EQ(replace.buttons, "Tidak|Ya");
    EXPECT_EQ(QFileInfo(existing).size(), 0);
    dlg->reject();

    // The backup's folder picker: its own words, and Qt's in its lists and boxes.
    BackupDatabase* backup = Windows::show<BackupDatabase>();
    EXPECT_EQ(backup->windowTitle(), "Meng-Copy Database");
    EXPECT_EQ(backup->CmdSimpan3->text(), "Simpan");
    EXPECT_EQ(backup->Command3->text(), "Keluar");
    EXPECT_EQ(backup->lists()->Dir1->model()->headerData(0, Qt::Horizontal).toString(), "Nama");
    std::unique_ptr<QMenu> menu(backup->Text1->createStandardContextMenu());
    EXPECT_EQ(actionTexts(*menu), "Urungkan|Ulangi|Potong|Salin|Tempel|Hapus|Pilih Semua");
}

// Every word the program's dialogs ask Qt for has its Indonesian in the catalogue: the
// message boxes, the PDF save dialog in both views with its questions, the folder pickers
// and the edit boxes' menus; the print dialog (on a private queue where CUPS runs here) is
// the program's own and speaks Indonesian itself.
TEST_F(QtWordsTest, NoEnglishWordOfQtInTheDialogsTheProgramShows)
{
    PrivateCups cups;
    RawListener printer;
    if (cups.ok()) {
        QString error;
        EXPECT_TRUE(cups.addPdfQueue(QStringLiteral("kvwords"), printer.port(), &error)) << error.toStdString();
    }
    QtWordRecorder asked;

    for (MsgButtons b : {MsgButtons::Ok, MsgButtons::YesNo, MsgButtons::YesNoCancel, MsgButtons::OkCancel}) realBox(b);

    QFileDialog* pdf = openPdfDialog();
    ASSERT_NE(pdf, nullptr);
    pdf->findChild<QToolButton*>(QStringLiteral("detailModeButton"))->click();
    pdf->findChild<QToolButton*>(QStringLiteral("listModeButton"))->click();
    QTemporaryDir dir;
    pdf->setDirectory(dir.path());
    pdf->findChild<QToolButton*>(QStringLiteral("newFolderButton"))->click();
    const QString existing = dir.filePath(QStringLiteral("laporan.pdf"));
    QFile(existing).open(QIODevice::WriteOnly);
    pdf->selectFile(existing);
    ShownBox replace;
    TakeBox(&replace, QMessageBox::No);
    QMetaObject::invokeMethod(pdf, "accept");
    pdf->reject();

    // The print dialog is the program's own: its words are ours, none asked of Qt.
    if (cups.ok()) {
        ReportPrintDialog* print = openPrintDialog();
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(print->windowTitle(), "Cetak");
        EXPECT_EQ(print->cmdOK->text(), "Cetak");
        EXPECT_EQ(print->cmdCancel->text(), "Batal");
        EXPECT_EQ(print->optAllPages->text(), "&Semua halaman");
        print->reject();
    }

    Windows::get<database>()->ShowLocationMode();
    Windows::show<databasebaru>();
    Windows::show<BackupDatabase>();
    QLineEdit line;
    delete line.createStandardContextMenu();
    QPlainTextEdit text;
    delete text.createStandardContextMenu();
    QDateEdit date;
    date.setCalendarPopup(true);
    date.show();
    QTimer::singleShot(50, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), date.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&date, &menu);
    QCoreApplication::processEvents();

    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(QtTranslation::kCatalogue));
    QStringList english;
    for (const QtWord& w : asked.words()) {
        // The program's own classes ask for nothing: every context of Qt's begins with Q.
        if (!w.context.startsWith(QLatin1Char('Q'))) continue;
        const QByteArray context = w.context.toUtf8(), source = w.source.toUtf8(), which = w.disambiguation.toUtf8();
        if (catalogue.translate(context, source, which.isEmpty() ? nullptr : which.constData()).isEmpty())
            english << QStringLiteral("%1 \"%2\"").arg(w.context, w.source);
    }
    english.sort();
    EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
    // The walk reached the dialogs' words (not a recorder that heard nothing).
    EXPECT_TRUE(asked.words().contains({"QFileDialog", "Look in:", ""}));
    EXPECT_TRUE(asked.words().contains({"QPlatformTheme", "&Yes", ""}));
}

}  // namespace
