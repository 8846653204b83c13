#include "app/MDIForm1.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/WindowChrome.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/Artwork.h"
#include "app/Menu.h"
#include "core/AccessRights.h"
#include "core/GlobalSettings.h"
#include "core/StationSettings.h"
#include "ui/SalesScreenLauncher.h"
#include "ui/Windows.h"

namespace {
const QColor kFrameColor(30, 72, 144);

QLineEdit* barBox(const QString& name, const QString& text, QWidget* parent, bool italic)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(SansFont(15.75, true, italic));
    box->setStyleSheet(
        QStringLiteral("QLineEdit { color: rgb(255,255,0); background: rgb(30,72,144); border: none; }"));
    return box;
}
}  // namespace

MDIForm1::MDIForm1()
{
    setObjectName(QStringLiteral("MDIForm1"));
    // The menu's "Keluar" asks to end the program: Esc never presses it.
    KeepOwnEscape(this);
    setWindowTitle(QStringLiteral("Kelvorant Retail"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFrameColor);
    setPalette(pal);
    setMouseTracking(true);

    auto* bars = new QWidget(this);
    bars->setObjectName(QStringLiteral("TopBars"));
    auto* barsLayout = new QVBoxLayout(bars);
    barsLayout->setContentsMargins(0, 0, 0, 0);
    barsLayout->setSpacing(0);

    Picture1 = new QWidget(bars);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(34);
    Picture1->setAutoFillBackground(true);
    Picture1->setPalette(pal);
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);

    Picture2 = new QWidget(bars);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFixedHeight(0);
    Picture2->setMouseTracking(true);
    Picture2->installEventFilter(this);
    barsLayout->addWidget(Picture1);
    barsLayout->addWidget(Picture2);

    // The icon places and their highlight lines lie under the button and the name box;
    // nothing enables or shows them.
    static const char* const kLineNames[12]
        = {"grs1a", "grs1b", "grs1c", "grs1d", "grs2a", "grs2b", "grs2c", "grs2d", "grs3a", "grs3b", "grs3c", "grs3d"};
    for (int i = 0; i < 3; ++i) {
        ikon[i] = new QLabel(Picture1);
        ikon[i]->setObjectName(QStringLiteral("ikon%1").arg(i + 1));
        ikon[i]->setAttribute(Qt::WA_TranslucentBackground);
        ikon[i]->setEnabled(false);
        ikon[i]->setGeometry(40 + i * 36, 2, 30, 30);
        for (int j = 0; j < 4; ++j) {
            QFrame* line = new QFrame(Picture1);
            line->setObjectName(QString::fromLatin1(kLineNames[i * 4 + j]));
            line->setFrameShape(j % 2 == 0 ? QFrame::HLine : QFrame::VLine);
            line->setStyleSheet(QStringLiteral("color: rgb(255,255,0);"));
            const QRect r = ikon[i]->geometry();
            switch (j) {
            case 0:
                line->setGeometry(r.left(), r.top(), r.width(), 1);
                break;
            case 1:
                line->setGeometry(r.right(), r.top(), 1, r.height());
                break;
            case 2:
                line->setGeometry(r.left(), r.bottom(), r.width(), 1);
                break;
            default:
                line->setGeometry(r.left(), r.top(), 1, r.height());
                break;
            }
            grs[i * 4 + j] = line;
        }
    }

    Command2 = new QToolButton(Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setIcon(QIcon(Artwork::supportIcon(28)));
    Command2->setIconSize(QSize(26, 26));
    Command2->setAutoRaise(true);
    Command2->setToolTip(QStringLiteral("Bantuan"));
    Command2->setFocusPolicy(Qt::NoFocus);

    Text2 = barBox(QStringLiteral("Text2"), QStringLiteral("Kasir"), Picture1, false);
    Text2->setFixedWidth(260);
    Text2->installEventFilter(this);
    txtKelvorantPoint
        = barBox(QStringLiteral("txtKelvorantPoint"), QStringLiteral("Kelvorant Point Of Sales"), Picture1, true);
    txtKelvorantPoint->setFocusPolicy(Qt::NoFocus);

    auto* bar = new QHBoxLayout(Picture1);
    bar->setContentsMargins(4, 0, 4, 0);
    bar->setSpacing(6);
    bar->addWidget(Command2);
    bar->addWidget(Text2);
    bar->addWidget(txtKelvorantPoint, 1);
    setMenuWidget(bars);

    connect(Command2, &QToolButton::clicked, this, [] { QDesktopServices::openUrl(supportUrl()); });

    menu_ = new Menu(this);
    Windows::adopt<Menu>(menu_);
    setCentralWidget(menu_);

    // Alt+F4 is the window manager's key; a till without one gets it from the frame
    // itself, so the exit question comes either way. (Where a window manager takes the
    // key, it closes the frame and the same question comes from closeEvent.)
    auto* altF4 = new QShortcut(QKeySequence(Qt::AltModifier | Qt::Key_F4), this);
    altF4->setContext(Qt::WindowShortcut);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);
}

QUrl MDIForm1::supportUrl() { return QUrl(QStringLiteral("https://kelvorant.example/support")); }

void MDIForm1::startUp()
{
    if (started_) return;
    started_ = true;
    Sembunyi();
    menu_->load();  // may throw DbError: no database at all
    // Fill the screen even where no window manager maximizes the window.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    showMaximized();
    LoadStationSettings();
    menu_->refreshSettingsPanel();
    try {
        CloseRecordsetIfOpen(rsCompany_);
        rsCompany_.Open(QStringLiteral("select * from perusahaan"));
        if (rsCompany_.RecordCount() > 0) {
            rsCompany_.MoveFirst();
            if (!rsCompany_.IsNull(QStringLiteral("nama"))) setWindowTitle(rsCompany_.Text(QStringLiteral("nama")));
        }
    } catch (const DbError& e) {
        // The design caption stays.
        LogIgnored(lcApp, "reading the frame caption", e);
    }
}

void MDIForm1::Sembunyi()
{
    for (QFrame* line : grs) line->setVisible(false);
}

void MDIForm1::ToggleStationSettingsView() { menu_->toggleSettingsFields(); }

bool MDIForm1::nameBoxKey(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Bypasses the unclosed-sales guard, but not the right to sell.
        if (AccessRights::granted(GlobalSettings::instance().RightsFlags, 12)) OpenSalesScreen();
        Sembunyi();
        return true;
    }
    if (key->text() == QLatin1String("O")) {
        ToggleStationSettingsView();
        return true;
    }
    return false;  // the box is locked: other keys change nothing
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text2 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        if (nameBoxKey(key)) return true;
    }
    if ((watched == Picture1 || watched == Picture2) && event->type() == QEvent::MouseMove) Sembunyi();
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::mouseMoveEvent(QMouseEvent* event)
{
    Sembunyi();
    QMainWindow::mouseMoveEvent(event);
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // Closing the frame (its close button, Alt+F4) ends the program as "Keluar" does: the
    // exit question asks first, and its "Ya" ends the program.
    event->ignore();
    menu_->cmdKeluar->click();
}
