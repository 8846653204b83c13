#include "sales/Tpenjualan.h"

#include "data/DbErrorBox.h"
#include "platform/Log.h"
#include "platform/WindowChrome.h"
#include "platform/WindowTextFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QVBoxLayout>
#include <cmath>

#include "core/DocumentNumbers.h"
#include "core/GlobalSettings.h"
#include "core/HeldSaleStore.h"
#include "core/SaleGrid.h"
#include "core/SaleJournalStore.h"
#include "core/SaleScreens.h"
#include "core/SalesScreenSettings.h"
#include "core/SettingRows.h"
#include "core/StationSettings.h"
#include "data/AppDatabase.h"
#include "data/StoredValue.h"
#include "data/Transaction.h"
#include "platform/Clock.h"
#include "platform/ControlCharacters.h"
#include "platform/EnterAsTab.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/OwnFiles.h"
#include "sales/Dbarang3.h"
#include "sales/SalesArtwork.h"
#include "ui/CleanText.h"
#include "ui/EventHook.h"
#include "ui/MenuProgress.h"
#include "ui/NumberBox.h"
#include "ui/SaleGridCells.h"
#include "ui/SkinButton.h"
#include "ui/TextCellDelegate.h"
#include "ui/Windows.h"

using namespace SaleGrid;

namespace {

const QColor kBlue(46, 109, 216);
const QColor kDeepBlue(30, 72, 144);
const QColor kPanel(222, 222, 222);
const QString kLabelDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kBoxDateFormat = QStringLiteral("dd/MM/yy");
// The slideshow area's proportions (5775 x 1815 twips).
constexpr double kSlideAspect = 5775.0 / 1815.0;
constexpr int kVisibleRows = 7;

// The columns' widths laid out on the grid's visible width.
QList<int> DesignedColumnWidths(const QTableView* grid)
{
    QList<int> widths;
    const int visible = grid->viewport()->width();
    if (visible <= 0) return widths;
    const double scale = double(visible) / kVisibleWidthTwips;
    for (int c = 0; c < kColumns; ++c) {
        const int twips = c < int(kWidthsTwips.size()) ? kWidthsTwips[size_t(c)] : 1000;
        widths << qMax(8, int(twips * scale));
    }
    return widths;
}

Tpenjualan::PolePortFactory& polePortFactory()
{
    static Tpenjualan::PolePortFactory f;
    return f;
}

template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* caption(QWidget* parent, const QString& text, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, const QString& text = QString(), bool locked = false,
               bool amount = false)
{
    auto* e = named(new QLineEdit(text, parent), name);
    e->setReadOnly(locked);
    if (amount) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

SkinButton* command(QWidget* parent, const char* name, const QString& text)
{
    return SkinButton::blue(QString::fromLatin1(name), text, parent, 11, 34);
}

QFrame* panel(QWidget* parent, const char* name, const QColor& colour = kPanel)
{
    auto* f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, colour);
    f->setPalette(p);
    return f;
}

QLabel* titleBand(QWidget* parent, const char* name, const QString& text)
{
    auto* l = caption(parent, text, name);
    l->setFont(SansFont(11, true));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kBlue);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setMinimumHeight(24);
    // A band keeps its height: the room a frame has to spare goes to its boxes.
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

// Wide enough for the amount a till can reach, twelve digits and a sign, in its own type.
void fitsAmounts(std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* e : boxes)
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-999,999,999,999.00")) + 14);
}

// A caption that keeps its distance from its frame's left edge.
QLabel* indented(QLabel* l)
{
    l->setContentsMargins(8, 0, 0, 0);
    return l;
}

// A picture shown scaled is scaled at its label's first paint in a size, a moment the
// slideshow's step lands on while the cashier types: a hidden picture is painted once off
// screen when it or its size changes, so the step only draws what its label keeps scaled.
void PrimeScaledPicture(QLabel* label)
{
    if (!label->isHidden() || label->size().isEmpty()) return;
    QPixmap spot(1, 1);
    label->render(&spot, QPoint(), QRegion(0, 0, 1, 1));
}

QPixmap cardIcon(const QColor& colour)
{
    QPixmap pm(28, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 1, 26, 18), 3, 3);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(1, 5, 26, 4));
    p.setBrush(QColor(255, 221, 64));
    p.drawRect(QRectF(4, 12, 7, 4));
    return pm;
}

// One style of the kind for the program, over the platform's own style: the program's
// scroll-bar bands are left out, as the boxes that take it have none. It goes with the
// application.
template <class Style> Style* OverPlatformStyle()
{
    static QPointer<Style> style;
    if (!style) {
        const QStyle* app = QApplication::style();
        if (const auto* proxy = qobject_cast<const QProxyStyle*>(app)) app = proxy->baseStyle();
        style = new Style(app->name());
        style->setParent(qApp);
    }
    return style;
}

// The line editors' look: the panel is their base colour over the whole box, the border two
// pixels of blue, amber while the box has the focus. The platform style draws a frameless
// line edit's panel as a rounded fill, and the border was a stroked rectangle: both went
// through the painter's path filling at each of the dozen editor paints a line costs. The
// pixels are the same: the border is the set a stroked rectangle covers, found once per
// box size and then filled as plain rectangles.
class EntryBoxStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    static EntryBoxStyle* instance() { return OverPlatformStyle<EntryBoxStyle>(); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_PanelLineEdit || !widget) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->fillRect(option->rect, option->palette.base());
        const QColor edge = widget->hasFocus() ? QColor(0xe0, 0xa0, 0x00) : QColor(0x2e, 0x6d, 0xd8);
        for (const QRect& r : border(option->rect.size()))
            painter->fillRect(r.translated(option->rect.topLeft()), edge);
    }

private:
    // The pixels a stroked rectangle covers, as rectangles: each run of rows with the same
    // spans is one rectangle per span (a handful for the whole border).
    const QList<QRect>& border(QSize size) const
    {
        const quint64 key = (quint64(quint32(size.width())) << 32) | quint32(size.height());
        auto it = borders_.constFind(key);
        if (it != borders_.constEnd()) return *it;
        QImage shape(size, QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        {
            QPainter p(&shape);
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(shape.rect()).adjusted(1, 1, -1, -1));
        }
        QList<QRect> rects;
        QList<QPair<int, int>> previous;  // the spans of the row above, [left, right)
        qsizetype open = 0;  // the first of the rectangles the row above extends
        for (int y = 0; y < shape.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
            QList<QPair<int, int>> spans;
            for (int x = 0; x < shape.width();) {
                if (!qAlpha(line[x])) {
                    ++x;
                    continue;
                }
                const int left = x;
                while (x < shape.width() && qAlpha(line[x])) ++x;
                spans.append({left, x});
            }
            if (!spans.isEmpty() && spans == previous) {
                for (qsizetype i = open; i < rects.size(); ++i) rects[i].setBottom(y);
            } else {
                open = rects.size();
                for (const auto& [left, right] : spans) rects.append(QRect(left, y, right - left, 1));
            }
            previous = spans;
        }
        if (borders_.size() > 64) borders_.clear();
        return *borders_.insert(key, rects);
    }
    mutable QHash<quint64, QList<QRect>> borders_;
};

// The totals' boxes beside the grid: their panel, as the platform style paints it over the
// plain ground of the frame they stand on, is kept as a picture per size, state and
// palette, and copied. The style paints a framed box with rounded, smoothed edges, which
// costs a line several times its own work: the totals repaint at every line. The boxes
// cover their place whole (the picture holds the ground too), so the frame is not painted
// beneath them either.
class TotalBoxStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    static TotalBoxStyle* instance() { return OverPlatformStyle<TotalBoxStyle>(); }
    // The box's ground is its palette's window colour: the frame under it fills itself so.
    static void apply(QLineEdit* box)
    {
        box->setStyle(instance());
        box->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != PE_PanelLineEdit || !frame) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (!painter->device() || painter->device()->devicePixelRatio() != 1.0) {
            // Painted as it is, on its ground: the box still covers its place.
            painter->fillRect(option->rect, option->palette.color(QPalette::Window));
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const Key key {option->rect.size(), int(option->state), frame->lineWidth, int(frame->features),
                       option->palette.cacheKey()};
        auto it = panels_.constFind(key);
        if (it == panels_.constEnd()) {
            QImage panel(option->rect.size(), QImage::Format_ARGB32_Premultiplied);
            panel.fill(option->palette.color(QPalette::Window));
            {
                QPainter p(&panel);
                QStyleOptionFrame at = *frame;
                at.rect = panel.rect();
                QProxyStyle::drawPrimitive(element, &at, &p, widget);
            }
            if (panels_.size() > 64) panels_.clear();
            it = panels_.insert(key, panel);
        }
        painter->drawImage(option->rect.topLeft(), *it);
    }

private:
    struct Key {
        QSize size;
        int state, lineWidth, features;
        qint64 palette;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& k, size_t seed = 0)
    {
        return qHashMulti(seed, k.size.width(), k.size.height(), k.state, k.lineWidth, k.features, k.palette);
    }
    mutable QHash<Key, QImage> panels_;
};

// A line editor over the sale grid: a pale box with a blue border, amber while it has the
// focus, grey when read-only. Drawn by hand rather than through a style sheet: the six
// editors repaint at every line, and a style sheet's rules cost more than the line's own work.
class EntryBox : public QLineEdit {
public:
    explicit EntryBox(QWidget* parent) : QLineEdit(parent)
    {
        setFrame(false);
        setTextMargins(2, 2, 2, 2);  // inside the 2-pixel border, 2 more on either side
        // The box covers every pixel it has, so the grid cells beneath it are not painted
        // first each time a line changes them.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setStyle(EntryBoxStyle::instance());
        applyBackground();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::ReadOnlyChange) applyBackground();
        QLineEdit::changeEvent(event);
    }
    // A plain character typed into the box goes in directly. The line edit's own handling
    // first matches every key against each of the platform's standard shortcuts (copy,
    // undo, word moves, ...), twice per key with the shortcut check, and no plain
    // character is one of them; a cashier types a dozen per line.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && !isReadOnly()
            && plainCharacter(static_cast<QKeyEvent*>(event))) {
            event->accept();  // the box takes the character, as a line edit does
            return true;
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (plainCharacter(event) && !isReadOnly() && echoMode() == Normal && !completer()) {
            insert(event->text());  // replaces the selection, checked by the box's validator
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    // One printable ASCII character, with no modifier, Shift or the keypad's alone.
    static bool plainCharacter(const QKeyEvent* event)
    {
        const Qt::KeyboardModifiers mods = event->modifiers();
        const QString text = event->text();
        return (mods == Qt::NoModifier || mods == Qt::ShiftModifier || mods == Qt::KeypadModifier)
            && event->key() < Qt::Key_Escape && text.size() == 1 && !IsControlCharacter(text.at(0))
            && text.at(0).unicode() < 0x80;
    }
    void applyBackground()
    {
        QPalette p = palette();
        const QColor base = isReadOnly() ? QColor(0xee, 0xee, 0xee) : QColor(0xff, 0xfb, 0xe0);
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(g, QPalette::Base, base);
        setPalette(p);
    }
};

// The delete button beside the line editors: a flat red square with a white "X", grey
// while disabled. Drawn by hand for the same reason as the editors: it moves at every line.
class DeleteLineButton : public QPushButton {
public:
    explicit DeleteLineButton(QWidget* parent) : QPushButton(QStringLiteral("X"), parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), isEnabled() ? QColor(0xc8, 0x32, 0x32) : QColor(0xb0, 0xb0, 0xb0));
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// Keeps a widget over the whole of its holder, a widget of no layout, as the holder is
// resized: the child's own requests for room end at the holder.
void FillHolder(QWidget* holder, QWidget* child)
{
    child->setGeometry(holder->rect());
    holder->installEventFilter(new EventHook(holder, [holder, child](QObject*, QEvent* event) {
        if (event->type() == QEvent::Resize) child->setGeometry(holder->rect());
        return false;
    }));
}

// A widget whose style sheet fills and frames every pixel of it paints that background
// itself and is marked opaque: a new text then repaints the widget alone, not the band and
// holder beneath it. Polishing by a style sheet clears the mark, so it is set after; a
// later polish that clears it again leaves the background to the widget's own painting.
void PaintStyledBackground(QWidget* w)
{
    w->ensurePolished();
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    w->installEventFilter(new EventHook(w, [w](QObject*, QEvent* event) {
        if (event->type() == QEvent::Paint && w->testAttribute(Qt::WA_OpaquePaintEvent)) {
            QStyleOption option;
            option.initFrom(w);
            QPainter p(w);
            w->style()->drawPrimitive(QStyle::PE_Widget, &option, &p, w);
        }
        return false;
    }));
}

// The sale grid. The view paints every cell that meets each rectangle of the area to
// repaint, so a cell met by three of them (a line's row, split into bands by the delete
// button's old place beside it) is painted three times; here each rectangle is widened
// to the whole cells it meets first, and each cell is painted once. The painter stays
// clipped to the area asked for, so the pixels are the same.
class LineGrid : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The area repainted is the clip whatever cells are painted: a cell's text outside
        // it is not drawn (the rows beside a moved line box repaint a strip of their edge).
        const TextCellDelegate::RepaintArea area(itemDelegate(), event->region());
        if (event->region().rectCount() <= 1) {
            QTableView::paintEvent(event);
            return;
        }
        QRegion cells;
        for (const QRect& r : event->region()) cells += wholeCells(r);
        QPaintEvent widened(cells);
        QTableView::paintEvent(&widened);
    }

private:
    QRect wholeCells(const QRect& r) const
    {
        QRect out = r;
        const int top = rowAt(r.top()), bottom = rowAt(r.bottom());
        const int left = columnAt(r.left()), right = columnAt(r.right());
        if (top >= 0) out.setTop(rowViewportPosition(top));
        if (bottom >= 0) out.setBottom(rowViewportPosition(bottom) + rowHeight(bottom) - 1);
        if (left >= 0) out.setLeft(columnViewportPosition(left));
        if (right >= 0) out.setRight(columnViewportPosition(right) + columnWidth(right) - 1);
        return out;
    }
};

}  // namespace

// --- construction -----------------------------------------------------------------------

void Tpenjualan::setPolePortFactory(PolePortFactory factory) { polePortFactory() = std::move(factory); }

Tpenjualan::Tpenjualan() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("Tpenjualan"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Transaksi Penjualan"));
    // Esc has the screen's own rules (out of the payment panel, the line boxes): it never
    // presses "Keluar (X)".
    KeepOwnEscape(this);
    // Fill the screen even where no window manager sizes a full-screen window.
    if (QScreen* display = QGuiApplication::primaryScreen()) setGeometry(display->geometry());
    setWindowState(Qt::WindowFullScreen);
    setFont(SansFont(11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(205, 212, 222));
    setPalette(pal);

    buildUi();
    connectControls();

    // The clock and the slideshow run from the moment the window loads.
    Timer1->start();
    Timer2->start();
    Form_Load();
}

Tpenjualan::~Tpenjualan()
{
    // The widget's own destructor hides the boxes, and the events that sends must not reach
    // this screen's handlers once it is no longer a whole screen.
    qDeleteAll(ownHooks_);
    disconnect(qApp, nullptr, this, nullptr);
    SaleScreenOps::clearInstance(this);
    GiveBackUnfinishedRecall();
    SettleStoreOpening();
    if (polePort_ && polePort_->isOpen()) polePort_->close();
    // The screen is no longer running: what it still holds (a recalled sale left on it
    // when the program ends) is recovered by the next start or list of any station. With
    // a save or hold still on its way the database may not answer: the row is left to the
    // stale limit, and the end waits for nothing.
    if (const ConnectionPtr conn = sale_.state() == SaleState::Storing ? nullptr : screenDb_.lock()) {
        try {
            SaleScreens::End(conn, screen_);
        } catch (const DbError& e) {
            LogIgnored(lcSales, "removing the sales screen's row", e);
        }
    }
}

void Tpenjualan::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);
    root->addWidget(buildHeader());
    root->addWidget(buildSaleHeader());
    root->addWidget(buildGridArea(), 1);
    root->addWidget(buildBottom());
    buildHiddenFields();
    buildStoreStatus();

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);
    Timer2 = named(new QTimer(this), "Timer2");
    Timer2->setInterval(SalesScreenSettings::kDefaultSlideMs);
    screenBeat_ = new QTimer(this);

    // The customer code box is where the cursor waits when the window is shown.
    txtkode->setFocus();
}

QWidget* Tpenjualan::buildHeader()
{
    QFrame* band = panel(this, "headerBand", kDeepBlue);
    band->setFrameShape(QFrame::NoFrame);
    auto* lay = new QHBoxLayout(band);
    lay->setContentsMargins(14, 6, 6, 6);
    lay->setSpacing(12);

    // The store's name over the sale's number and dates.
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titleLabel_ = caption(band, windowTitle(), "lblJudul");
    titleLabel_->setFont(SansFont(20, true));
    titles->addWidget(titleLabel_);

    txtnomor = box(band, "txtnomor", QString(), true);
    txtnomor->setFont(SansFont(12, true));
    txtnomor->setMinimumWidth(110);
    txtnomor->setMaximumWidth(150);
    Text2 = box(band, "Text2", QString(), true);
    Text3 = box(band, "Text3");
    for (QLineEdit* e : {Text2, Text3}) {
        e->setMinimumWidth(72);
        e->setMaximumWidth(100);
    }
    lblRetur = caption(band, QStringLiteral("-"), "lblRetur");
    lblRetur->setFont(SansFont(11, true));
    auto* sale = new QHBoxLayout;
    sale->setSpacing(6);
    QList<QLabel*> white = {titleLabel_, lblRetur};
    auto add = [&](const QString& text, QWidget* w) {
        QLabel* l = caption(band, text);
        white << l;
        sale->addWidget(l);
        sale->addWidget(w);
        sale->addSpacing(8);
    };
    add(QStringLiteral("No. Transaksi"), txtnomor);
    add(QStringLiteral("Tanggal"), Text2);
    add(QStringLiteral("Jatuh Tempo"), Text3);
    add(QStringLiteral("Retur :"), lblRetur);
    sale->addStretch(1);
    titles->addLayout(sale);
    for (QLabel* l : white) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
    }
    lay->addLayout(titles, 3);

    // The big figure changes at every line. It fills a holder that takes its place in the
    // band, so a new figure repaints it without laying out the band and the window again
    // (a label's new text asks the layouts above it for room, all the way up).
    auto* holder = new QWidget(band);
    lblInfoHarga = caption(holder, QStringLiteral("0"), "lblInfoHarga");
    lblInfoHarga->setFont(SansFont(40, true));
    lblInfoHarga->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblInfoHarga->setMinimumWidth(280);
    // A price, change or limit of many digits shows whole, in smaller type if it must.
    KeepCaptionWhole(lblInfoHarga);
    lblInfoHarga->setStyleSheet(QStringLiteral(
        "QLabel { background-color: black; color: #39ff5a; border: 2px solid #6d88b8; padding: 0 14px; }"));
    PaintStyledBackground(lblInfoHarga);
    holder->setMinimumSize(lblInfoHarga->minimumWidth(), lblInfoHarga->sizeHint().height());
    FillHolder(holder, lblInfoHarga);
    lay->addWidget(holder, 2);
    return band;
}

QWidget* Tpenjualan::buildSaleHeader()
{
    // The sale's customer.
    QFrame* f = panel(this, "FrameTransaksi", QColor(240, 242, 246));
    auto* g = new QGridLayout(f);
    g->setContentsMargins(10, 6, 10, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);

    txtkode = box(f, "txtkode");
    Command4 = command(f, "Command4", QStringLiteral("Pilih"));
    Command4->setMinimumHeight(26);
    txtnama = box(f, "txtnama", QString(), true);
    Bkredit = box(f, "Bkredit", QString(), true, true);
    TPiutang = box(f, "TPiutang", QStringLiteral("0"), true, true);
    Text16 = box(f, "Text16", QString(), true, true);
    Text16->setToolTip(QStringLiteral(" Btas Kredit pelanggan tersebut. terisi otomatis saat pelanggan di pilih "));
    txtkode->setMinimumWidth(80);
    txtkode->setMaximumWidth(140);
    for (QLineEdit* e : {Bkredit, TPiutang, Text16}) {
        e->setMinimumWidth(80);
        e->setMaximumWidth(150);
    }
    g->addWidget(caption(f, QStringLiteral("Pelanggan")), 0, 0);
    g->addWidget(txtkode, 0, 1);
    g->addWidget(Command4, 0, 2);
    g->addWidget(txtnama, 0, 3, 1, 5);
    g->addWidget(caption(f, QStringLiteral("Batas Kredit :")), 1, 0);
    g->addWidget(Bkredit, 1, 1, 1, 2);
    g->addWidget(caption(f, QStringLiteral("Hutang")), 1, 3, Qt::AlignRight);
    g->addWidget(TPiutang, 1, 4);
    g->addWidget(caption(f, QStringLiteral("Sisa")), 1, 5, Qt::AlignRight);
    g->addWidget(Text16, 1, 6);
    g->setColumnStretch(7, 1);
    return f;
}

QWidget* Tpenjualan::buildGridArea()
{
    auto* area = new QWidget(this);
    auto* lay = new QHBoxLayout(area);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(8);

    flexgrid = named(new LineGrid(area), "flexgrid");
    saleLines_ = new SaleLinesModel(sale_, flexgrid);
    flexgrid->setModel(saleLines_);
    flexgrid->setItemDelegate(new TextCellDelegate(flexgrid));  // a line's texts are laid out once
    flexgrid->setFont(SansFont(12));
    flexgrid->verticalHeader()->hide();
    flexgrid->setRowHidden(0, true);  // row 0 carries the headings, which the header shows
    flexgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexgrid->setSelectionMode(QAbstractItemView::NoSelection);
    flexgrid->setFocusPolicy(Qt::ClickFocus);
    flexgrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    flexgrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flexgrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    flexgrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    flexgrid->horizontalHeader()->setHighlightSections(false);
    flexgrid->horizontalHeader()->setFont(SansFont(11, true));
    // The current row's cells lie under the line boxes while a line is typed: a code or barcode
    // being typed neither widens nor narrows the columns at each key; the line is fitted once
    // it is committed. The row's total beside the boxes is fitted as it changes, and the
    // names give their room before any figure is cut or pushed out of view.
    KeepColumnsWhole(
        flexgrid, [this] { return columnWidthsSet_ ? DesignedColumnWidths(flexgrid) : QList<int>(); }, 500,
        [this] { return !tkode || tkode->isHidden() ? -1 : CurrentRow; },
        {ColCode, ColName, ColQty, ColUnit, ColPrice, ColDiscount});
    LetColumnsYield(flexgrid, {ColName});
    flexgrid->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background-color: #2e6dd8; color: white; border: 0; border-right: 1px solid #7fa3e6; "
        "padding: 4px; }"));
    const int rowH = QFontMetrics(flexgrid->font()).height() + 14;
    flexgrid->verticalHeader()->setMinimumSectionSize(10);
    flexgrid->verticalHeader()->setDefaultSectionSize(rowH);
    flexgrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    flexgrid->setMinimumHeight(flexgrid->horizontalHeader()->sizeHint().height() + kVisibleRows * rowH
                               + 2 * flexgrid->frameWidth());
    lay->addWidget(flexgrid, 3);

    // The line editors stand on the grid's viewport, over the cells of the current row.
    QWidget* vp = flexgrid->viewport();
    tkode = named(new EntryBox(vp), "tkode");
    tnama = named(new EntryBox(vp), "tnama");
    txtjumlah = named(new EntryBox(vp), "txtjumlah");
    Text1 = named(new EntryBox(vp), "Text1");
    jual = named(new EntryBox(vp), "jual");
    TDis = named(new EntryBox(vp), "TDis");
    txtjumlah->setAlignment(Qt::AlignCenter);
    TDis->setAlignment(Qt::AlignCenter);
    jual->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    List1 = named(new QListWidget(vp), "List1");
    List1->hide();
    tombol = named(new DeleteLineButton(vp), "tombol");
    tombol->setFont(SansFont(10, true));

    // Right of the grid: price tiers, fast-key mode and the totals.
    auto* side = new QWidget(area);
    side->setMinimumWidth(230);
    side->setMaximumWidth(330);
    side->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* sv = new QVBoxLayout(side);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->setSpacing(6);

    FrameHarga = named(new QGroupBox(QStringLiteral("Harga Jual  ( Pg Up )"), side), "FrameHarga");
    FrameHarga->setFont(SansFont(11, true));
    auto* tiers = new QVBoxLayout(FrameHarga);
    tiers->setContentsMargins(10, 4, 10, 6);
    tiers->setSpacing(2);
    Option1 = named(new QRadioButton(QStringLiteral("Cover"), FrameHarga), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Harga Jual 1"), FrameHarga), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Harga Jual 2"), FrameHarga), "Option3");
    for (QRadioButton* o : {Option1, Option2, Option3}) {
        o->setFont(SansFont(11));
        // The customer's Enter puts the focus here: it must show plainly, however it came.
        o->setStyleSheet(QStringLiteral("QRadioButton { border: 2px solid transparent; padding: 1px 2px; }"
                                        "QRadioButton:focus { border-color: #e0a000; background: #fffbe0; }"));
        tiers->addWidget(o);
    }
    sv->addWidget(FrameHarga);

    Check1 = named(new QCheckBox(QStringLiteral("<- Aktifkan Fast key [ * ]"), side), "Check1");
    Check1->setChecked(true);
    sv->addWidget(Check1);

    QFrame* totals = panel(side, "FrameTotal", Qt::white);
    auto* tf = new QGridLayout(totals);
    tf->setContentsMargins(10, 4, 10, 6);
    tf->setVerticalSpacing(3);
    Label8 = caption(totals, QStringLiteral("Detail Transaksi"), "Label8");
    Label8->setFont(SansFont(11, true));
    txttotal = box(totals, "txttotal", QString(), true, true);
    txtppn = box(totals, "txtppn", QString(), true, true);
    txttotal1 = box(totals, "txttotal1", QString(), true, true);
    txttotal1->setFont(SansFont(15, true));
    txttotalhpp = box(totals, "txttotalhpp", QString(), true, true);
    txttotalnoppn = box(totals, "txttotalnoppn", QString(), true, true);
    LabelTotHPP = caption(totals, QStringLiteral("Total HPP"), "LabelTotHPP");
    LabelNonBKP = caption(totals, QStringLiteral("Total Non-BKP"), "LabelNonBKP");
    tf->addWidget(Label8, 0, 0, 1, 2);
    tf->addWidget(caption(totals, QStringLiteral("DPP")), 1, 0);
    tf->addWidget(txttotal, 1, 1);
    tf->addWidget(caption(totals, QStringLiteral("PPN")), 2, 0);
    tf->addWidget(txtppn, 2, 1);
    tf->addWidget(caption(totals, QStringLiteral("Total ")), 3, 0);
    tf->addWidget(txttotal1, 3, 1);
    tf->addWidget(LabelTotHPP, 4, 0);
    tf->addWidget(txttotalhpp, 4, 1);
    tf->addWidget(LabelNonBKP, 5, 0);
    tf->addWidget(txttotalnoppn, 5, 1);
    for (QWidget* w : std::initializer_list<QWidget*> {LabelTotHPP, txttotalhpp, LabelNonBKP, txttotalnoppn}) w->hide();
    for (QLineEdit* e : {txttotal, txtppn, txttotal1, txttotalhpp, txttotalnoppn}) TotalBoxStyle::apply(e);
    tf->setColumnStretch(1, 1);
    sv->addWidget(totals);
    sv->addStretch(1);
    lay->addWidget(side, 1);
    return area;
}

QWidget* Tpenjualan::buildBottom()
{
    auto* bottom = named(new QWidget(this), "bottomArea");
    bottomArea_ = bottom;
    auto* lay = new QHBoxLayout(bottom);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(8);

    // The promotion slideshow: the banner over the three pictures; the step markers
    // Picture2..4 lie outside the visible area.
    slideArea_ = named(new QFrame(bottom), "PromoArea");
    static_cast<QFrame*>(slideArea_)->setFrameShape(QFrame::Box);
    Picture1 = named(new QLabel(slideArea_), "Picture1");
    Image1 = named(new QLabel(slideArea_), "Image1");
    Image2 = named(new QLabel(slideArea_), "Image2");
    Image3 = named(new QLabel(slideArea_), "Image3");
    const QSize artSize(578, 182);
    Picture1->setPixmap(SalesArtwork::banner(artSize));
    int n = 0;
    for (QLabel* img : {Image1, Image2, Image3}) img->setPixmap(SalesArtwork::promotion(++n, artSize));
    for (QLabel* l : {Picture1, Image1, Image2, Image3}) l->setScaledContents(true);
    for (QLabel* img : {Image1, Image2, Image3}) img->hide();
    Picture2 = named(new QWidget(slideArea_), "Picture2");
    Picture3 = named(new QWidget(slideArea_), "Picture3");
    Picture4 = named(new QWidget(slideArea_), "Picture4");
    for (QWidget* w : {Picture2, Picture3, Picture4}) w->setGeometry(-40, -40, 10, 10);
    Picture1->raise();
    slideArea_->installEventFilter(this);
    lay->addWidget(slideArea_, 0, Qt::AlignVCenter);

    // The user area: cashier, clock, date.
    Frame11 = panel(bottom, "Frame11", QColor(20, 32, 56));
    auto* uv = new QVBoxLayout(Frame11);
    uv->setContentsMargins(14, 8, 14, 8);
    Label22 = caption(Frame11, QStringLiteral("USER"), "Label22");
    Label24 = caption(Frame11, QStringLiteral("JAM"), "Label24");
    Label25 = caption(Frame11, QStringLiteral("TANGGAL"), "Label25");
    Label22->setFont(SansFont(14, true));
    Label24->setFont(SansFont(30, true));
    Label25->setFont(SansFont(14));
    for (QLabel* l : {Label22, Label24, Label25}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, l == Label24 ? QColor(255, 221, 64) : QColor(Qt::white));
        l->setPalette(p);
        l->setAlignment(Qt::AlignCenter);
        uv->addWidget(l);
    }
    lay->addWidget(Frame11, 1);

    // The buttons of line entry.
    auto* buttons = new QWidget(bottom);
    auto* bg = new QGridLayout(buttons);
    bg->setContentsMargins(0, 0, 0, 0);
    bg->setSpacing(6);
    cmdBayar = command(buttons, "cmdBayar", QStringLiteral("[/] Bayar "));
    cmd_pending = command(buttons, "cmd_pending", QStringLiteral("[+] Pending"));
    cmd_ambil = command(buttons, "cmd_ambil", QStringLiteral("[-] Ambil"));
    cmdRetur = command(buttons, "cmdRetur", QStringLiteral("Retur"));
    Command1 = command(buttons, "Command1", QStringLiteral("Help"));
    Command2 = command(buttons, "Command2", QStringLiteral("Keluar (X)"));
    static_cast<SkinButton*>(cmdBayar)->setBackColor(QColor(0, 140, 70));
    static_cast<SkinButton*>(Command2)->setBackColor(QColor(190, 40, 40));
    const QList<QPushButton*> order = {cmdBayar, cmd_pending, cmd_ambil, cmdRetur, Command1, Command2};
    for (int i = 0; i < order.size(); ++i) {
        order[i]->setMinimumWidth(110);
        order[i]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        bg->addWidget(order[i], i / 2, i % 2);
    }
    lay->addWidget(buttons);

    buildPaymentPanel(bottom);
    bottom->installEventFilter(this);
    Frame6->installEventFilter(this);
    return bottom;
}

void Tpenjualan::buildPaymentPanel(QWidget* over)
{
    Frame6 = panel(over, "Frame6");
    Frame6->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(Frame6);
    outer->setContentsMargins(0, 0, 0, 6);
    outer->setSpacing(6);
    Label39 = titleBand(Frame6, "Label39", QStringLiteral("   Form Pembayaran"));
    outer->addWidget(Label39);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(10, 0, 10, 0);
    body->setSpacing(10);
    outer->addLayout(body, 1);

    // Amounts.
    auto* amounts = new QGridLayout;
    amounts->setVerticalSpacing(4);
    txtsisa = box(Frame6, "txtsisa", QStringLiteral("0"), true, true);
    tbayar = box(Frame6, "tbayar", QString(), false, true);
    tbayar->setToolTip(
        QStringLiteral(" Tekan huruf [d] untuk menu diskon atau tekan [ESC] untuk kembali ke menu awal"));
    tkembali = box(Frame6, "tkembali", QString(), true, true);
    for (QLineEdit* e : {txtsisa, tbayar, tkembali}) e->setFont(SansFont(18, true));
    Label23 = caption(Frame6, QStringLiteral("Total Transaksi + Hutang Rp."), "Label23");
    // Two lines beside its box: on one it would take the room of the pay kinds.
    Label23->setWordWrap(true);
    Text4 = box(Frame6, "Text4", QString(), true, true);
    fitsAmounts({txtsisa, tbayar, tkembali, Text4});
    lblLamaAngsuran = caption(Frame6, QStringLiteral("Lama Angsuran"), "lblLamaAngsuran");
    txtAngs = box(Frame6, "txtAngs", QStringLiteral("1"));
    txtAngs->setAlignment(Qt::AlignCenter);
    txtAngs->setFixedWidth(60);
    amounts->addWidget(caption(Frame6, QStringLiteral("Total Transaksi")), 0, 0);
    amounts->addWidget(txtsisa, 0, 1);
    amounts->addWidget(caption(Frame6, QStringLiteral("Jumlah Bayar")), 1, 0);
    amounts->addWidget(tbayar, 1, 1);
    lblKembalian = caption(Frame6, QStringLiteral("Kembalian"), "lblKembalian");
    amounts->addWidget(lblKembalian, 2, 0);
    amounts->addWidget(tkembali, 2, 1);
    amounts->addWidget(Label23, 3, 0);
    amounts->addWidget(Text4, 3, 1);
    amounts->addWidget(lblLamaAngsuran, 4, 0);
    amounts->addWidget(txtAngs, 4, 1, Qt::AlignLeft);
    amounts->setRowStretch(5, 1);
    for (QWidget* w : std::initializer_list<QWidget*> {Label23, Text4, lblLamaAngsuran, txtAngs}) w->hide();
    body->addLayout(amounts);

    // Payment kinds, with the discount and voucher frames on the same place.
    auto* kinds = new QGridLayout;
    kinds->setContentsMargins(0, 0, 0, 0);
    Frame12 = panel(Frame6, "Frame12", QColor(236, 238, 242));
    auto* k = new QVBoxLayout(Frame12);
    k->setContentsMargins(0, 0, 0, 4);
    Label6 = titleBand(Frame12, "Label6", QStringLiteral("Cara Bayar"));
    k->addWidget(Label6);
    Frame13 = named(new QFrame(Frame12), "Frame13");
    auto* kg = new QGridLayout(Frame13);
    kg->setContentsMargins(8, 2, 8, 2);
    kg->setVerticalSpacing(3);
    Optbayarkas = named(new QRadioButton(QStringLiteral("Tunai"), Frame13), "Optbayarkas");
    Optbayardebit = named(new QRadioButton(QStringLiteral("Debit Card"), Frame13), "Optbayardebit");
    Optbayarkredit = named(new QRadioButton(QStringLiteral("Credit Card"), Frame13), "Optbayarkredit");
    Optbayarlain = named(new QRadioButton(QStringLiteral("Lain-lain"), Frame13), "Optbayarlain");
    Optbayarkas->setChecked(true);
    TxtDC = box(Frame13, "TxtDC", QString(), true);
    TxtNoDC = box(Frame13, "TxtNoDC");
    TxtCC = box(Frame13, "TxtCC", QString(), true);
    TxtNoCC = box(Frame13, "TxtNoCC");
    TxtLain = box(Frame13, "TxtLain");
    cmddebit = named(new QPushButton(Frame13), "cmddebit");
    cmdcredit = named(new QPushButton(Frame13), "cmdcredit");
    cmddebit->setIcon(cardIcon(QColor(0, 120, 200)));
    cmdcredit->setIcon(cardIcon(QColor(200, 120, 0)));
    for (QPushButton* b : {cmddebit, cmdcredit}) {
        b->setIconSize(QSize(28, 20));
        b->setAutoDefault(false);
    }
    // A card type's name and a card number of sixteen digits show whole.
    for (QLineEdit* e : {TxtDC, TxtCC})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("DEBIT BCA")) + 14);
    for (QLineEdit* e : {TxtNoDC, TxtNoCC})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("4444555566667777")) + 14);
    kg->addWidget(Optbayarkas, 0, 0);
    kg->addWidget(Optbayardebit, 1, 0);
    kg->addWidget(TxtDC, 1, 1);
    kg->addWidget(TxtNoDC, 1, 2);
    kg->addWidget(cmddebit, 1, 3);
    kg->addWidget(Optbayarkredit, 2, 0);
    kg->addWidget(TxtCC, 2, 1);
    kg->addWidget(TxtNoCC, 2, 2);
    kg->addWidget(cmdcredit, 2, 3);
    kg->addWidget(Optbayarlain, 3, 0);
    kg->addWidget(TxtLain, 3, 1, 1, 3);
    k->addWidget(Frame13, 1);

    Frame5 = panel(Frame6, "Frame5", QColor(236, 238, 242));
    auto* d = new QGridLayout(Frame5);
    d->setContentsMargins(0, 0, 8, 4);
    Label41 = titleBand(Frame5, "Label41", QStringLiteral("Discount "));
    Text10 = box(Frame5, "Text10", QStringLiteral("0"), true, true);
    Text6 = box(Frame5, "Text6", QStringLiteral("0"), false, true);
    Text6->setToolTip(
        QStringLiteral(" Jika Ingin menulis dalam prosen, tulis nilai prosentase kemudian tekan karakter prosen [%]"));
    Text15 = box(Frame5, "Text15", QStringLiteral("-%"), true);
    Text15->setFixedWidth(40);
    Text11 = box(Frame5, "Text11", QStringLiteral("0"));
    Text11->hide();
    d->addWidget(Label41, 0, 0, 1, 3);
    fitsAmounts({Text10, Text6});
    d->addWidget(indented(caption(Frame5, QStringLiteral("Rp."))), 1, 0, Qt::AlignRight);
    d->addWidget(Text10, 1, 1);
    d->addWidget(indented(caption(Frame5, QStringLiteral("- Rp."))), 2, 0, Qt::AlignRight);
    d->addWidget(Text6, 2, 1);
    d->addWidget(Text15, 2, 2);
    d->setRowStretch(3, 1);

    Frame14 = panel(Frame6, "Frame14", QColor(236, 238, 242));
    auto* v = new QGridLayout(Frame14);
    v->setContentsMargins(0, 0, 8, 4);
    v->setVerticalSpacing(2);
    Label40 = titleBand(Frame14, "Label40", QStringLiteral("Voucher"));
    Text20 = box(Frame14, "Text20", QStringLiteral("0"), true, true);
    Text17 = box(Frame14, "Text17", QStringLiteral("0"), true, true);
    Text19 = box(Frame14, "Text19", QStringLiteral("0"), false, true);
    Text22 = box(Frame14, "Text22", QStringLiteral("0"), false, true);
    Text21 = box(Frame14, "Text21", QStringLiteral("0"), false, true);
    Text21->setToolTip(Text6->toolTip());
    fitsAmounts({Text20, Text17, Text19, Text22, Text21});
    // One column of amounts: two of twelve digits side by side would not fit beside the
    // panel's amounts on a small screen.
    v->addWidget(Label40, 0, 0, 1, 2);
    v->addWidget(indented(caption(Frame14, QStringLiteral("Total Transaksi"))), 1, 0);
    v->addWidget(Text20, 1, 1);
    v->addWidget(indented(caption(Frame14, QStringLiteral("Saldo "))), 2, 0);
    v->addWidget(Text17, 2, 1);
    v->addWidget(indented(caption(Frame14, QStringLiteral("Dipakai"))), 3, 0);
    v->addWidget(Text19, 3, 1);
    v->addWidget(indented(caption(Frame14, QStringLiteral("Sisa "))), 4, 0);
    v->addWidget(Text22, 4, 1);
    v->addWidget(indented(caption(Frame14, QStringLiteral("Bayar"))), 5, 0);
    v->addWidget(Text21, 5, 1);
    v->setRowStretch(6, 1);

    kinds->addWidget(Frame12, 0, 0);
    kinds->addWidget(Frame5, 0, 0);
    kinds->addWidget(Frame14, 0, 0);
    Frame5->hide();
    Frame14->hide();
    body->addLayout(kinds, 1);

    // Save, print and new sale, with the key legend under them: beside them it would take
    // the room of the pay kinds on a small screen.
    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    Frame8 = named(new QGroupBox(QStringLiteral("FUNCTION"), Frame6), "Frame8");
    Frame8->setFont(SansFont(10, true));
    auto* fg = new QGridLayout(Frame8);
    fg->setContentsMargins(6, 4, 6, 6);
    fg->setVerticalSpacing(5);
    cmdsimpan = command(Frame8, "cmdsimpan", QStringLiteral("Simpan"));
    CmdSimpan2 = command(Frame8, "CmdSimpan2", QStringLiteral("Simpan"));
    cmdSimpanPass = command(Frame8, "cmdSimpanPass", QStringLiteral("Simpan"));
    cmdcetak = command(Frame8, "cmdcetak", QStringLiteral("Cetak"));
    cmdbaru = command(Frame8, "cmdbaru", QStringLiteral("Transaksi Baru"));
    static_cast<SkinButton*>(cmdsimpan)->setBackColor(QColor(0, 140, 70));
    static_cast<SkinButton*>(CmdSimpan2)->setBackColor(QColor(0, 140, 70));
    static_cast<SkinButton*>(cmdSimpanPass)->setBackColor(QColor(0, 140, 70));
    for (QPushButton* b : {cmdsimpan, CmdSimpan2, cmdSimpanPass, cmdcetak, cmdbaru}) {
        b->setMinimumWidth(150);
        b->setMinimumHeight(32);
    }
    fg->addWidget(cmdsimpan, 0, 0);
    fg->addWidget(CmdSimpan2, 0, 0);
    fg->addWidget(cmdSimpanPass, 0, 0);
    fg->addWidget(cmdcetak, 1, 0);
    fg->addWidget(cmdbaru, 2, 0);
    CmdSimpan2->hide();
    cmdSimpanPass->hide();
    right->addWidget(Frame8, 0, Qt::AlignTop);

    Frame15 = panel(Frame6, "Frame15", QColor(250, 250, 235));
    auto* legend = new QVBoxLayout(Frame15);
    legend->setContentsMargins(8, 4, 8, 4);
    legend->setSpacing(2);
    for (const QString& t : {QStringLiteral("Keterangan :"), QStringLiteral("CANCEL -> Tombol ESC"),
                             QStringLiteral("DISKON -> Tombol \"d \""), QStringLiteral("VOUCHER -> Tombol \"v \"")})
        legend->addWidget(caption(Frame15, t));
    legend->addStretch(1);
    right->addWidget(Frame15);
    body->addLayout(right);

    Frame6->hide();
}

void Tpenjualan::buildHiddenFields()
{
    // Working fields of the screen that the cashier never sees.
    auto* hidden = named(new QWidget(this), "hiddenFields");
    hidden->hide();
    auto* lay = new QHBoxLayout(hidden);
    Frame3 = named(new QFrame(hidden), "Frame3");
    tjumlah = box(Frame3, "tjumlah", QStringLiteral("0"));
    txtuangmuka = box(Frame3, "txtuangmuka", QStringLiteral("0"));
    txtsisa1 = box(Frame3, "txtsisa1", QStringLiteral("0"));
    Frame10 = named(new QFrame(hidden), "Frame10");
    optkas = named(new QRadioButton(QStringLiteral("Kas"), Frame10), "optkas");
    Text5 = box(hidden, "Text5", QStringLiteral("Hapus"), true);
    Text8 = box(hidden, "Text8", QStringLiteral("N"));
    Text9 = box(hidden, "Text9", QStringLiteral("D"), true);
    txtpole = box(hidden, "txtpole", QStringLiteral("** Selamat Datang **"));
    ctkSl = box(hidden, "ctkSl", QStringLiteral("n"));
    TotDis = box(hidden, "TotDis");
    piutbaru = box(hidden, "piutbaru", QStringLiteral("0"));
    Check2 = named(new QCheckBox(hidden), "Check2");
    Check4 = named(new QCheckBox(hidden), "Check4");
    Check4->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*> {Frame3, Frame10, Text5, Text8, Text9, txtpole, ctkSl, TotDis,
                                                       piutbaru, Check2, Check4})
        lay->addWidget(w);
}

void Tpenjualan::connectControls()
{
    // What the cashier types into a line editor is the draft's and shows in the current row
    // at every edit; what the screen writes into one it puts into the draft and the row
    // itself (FillBox), so a figure it filled is never read back from the text it shows.
    const std::pair<QLineEdit*, int> editors[] = {{tkode, ColCode}, {tnama, ColName}, {txtjumlah, ColQty},
                                                  {Text1, ColUnit}, {jual, ColPrice}, {TDis, ColDiscount}};
    for (const auto& [editor, column] : editors) {
        const int col = column;
        connect(editor, &QLineEdit::textEdited, this, [this, editor, col](const QString& edited) {
            // A text box keeps no control character: the edit is what the box keeps of it.
            const QString text = IsNumberBox(editor) ? edited : WithoutControlCharacters(edited);
            // A code being typed stays in its box until Enter looks it up: the line keeps
            // the code of the item its other cells come from.
            if (editor == tkode && !text.trimmed().isEmpty()) return;
            saleLines_->setOpenText(CurrentRow, col, text);
            EditDraft(col, text);
        });
        editor->installEventFilter(this);
    }

    // Every number box reads typed and pasted text alike, within a shop's limits.
    MakeNumberBox(txtjumlah, NumberKind::Quantity);
    MakeNumberBox(jual, NumberKind::Amount);
    MakeNumberBox(TDis, NumberKind::Quantity);  // a percent; the box refuses above 100 itself
    MakeNumberBox(txtAngs, NumberKind::Quantity);
    for (QLineEdit* e : {tbayar, txtuangmuka, Text6, Text19}) MakeNumberBox(e, NumberKind::Amount);
    // The typed texts a sale stores never hold a control character.
    for (QLineEdit* e : {txtkode, tkode, tnama, Text1, TxtDC, TxtNoDC, TxtCC, TxtNoCC, TxtLain}) CleanTextBox(e);

    // The editors follow the current row when the grid scrolls or changes its geometry; a
    // scroll by the cashier (wheel, scroll bar) takes them off the grid.
    for (QScrollBar* bar : {flexgrid->verticalScrollBar(), flexgrid->horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &Tpenjualan::GridScrolled);
        connect(bar, &QScrollBar::actionTriggered, this, &Tpenjualan::GridScrolledByUser);
    }
    // The scroll bar moves at nearly every line and covers itself whole: what lies beneath
    // it is not painted first each time.
    flexgrid->verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
    flexgrid->installEventFilter(this);
    connect(flexgrid->horizontalHeader(), &QHeaderView::sectionResized, this, &Tpenjualan::PlaceEntryBoxes);
    flexgrid->viewport()->installEventFilter(this);

    connect(Timer1, &QTimer::timeout, this, &Tpenjualan::ClockTick);
    connect(Timer2, &QTimer::timeout, this, &Tpenjualan::PromoSlideshow);
    connect(screenBeat_, &QTimer::timeout, this, &Tpenjualan::RenewScreen);

    connect(cmdbaru, &QPushButton::clicked, this, &Tpenjualan::NewSale);
    cmdbaru->installEventFilter(this);
    // Switching FastKeyMode sends the cursor back to the item code box.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        fastKey_ = on;
        if (tkode->isVisibleTo(this)) tkode->setFocus();
    });
    connect(this, &QWidget::windowTitleChanged, titleLabel_, &QLabel::setText);
    connectEntry();
    connectEditors();
    connectPayment();
    connectHeld();
}

// --- start-up ---------------------------------------------------------------------------

void Tpenjualan::Form_Load()
{
    try {
        OpenDatabase();
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membuka database"), this);
        refuseStartup();
        return;
    }
    if (!PreparePoleDisplay()) return;

    ShowToday();
    setMenuProgress(0);
    showMenuProgress(true);
    OpenResultSets();

    optkas->setChecked(true);
    Option1->setChecked(true);

    SetUpSaleGrid();
    setMenuProgress(95);

    const GlobalSettings& gs = GlobalSettings::instance();
    cashier_ = gs.Text2;
    Label22->setText(cashier_);
    const QDateTime now = Clock::instance().now();
    Label24->setText(now.time().toString(kStoredTimeFormat));
    shownDate_ = now.date();
    Label25->setText(shownDate_.toString(kLabelDateFormat));
    setMenuProgress(100);
    showMenuProgress(false);

    try {
        const std::array<QString, 3> names = SalesScreenSettings::PriceTierNames(AppConnection());
        Option1->setText(names[0]);
        Option2->setText(names[1]);
        Option3->setText(names[2]);
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membaca nama harga jual"), this);
    }

    try {
        CloseRecordsetIfOpen(rsCompany2_);
        rsCompany2_.Open(QStringLiteral("SELECT * FROM perusahaan"));
        if (rsCompany2_.RecordCount() > 0) {
            rsCompany2_.MoveFirst();
            if (!rsCompany2_.IsNull(QStringLiteral("nama"))) setWindowTitle(rsCompany2_.Text(QStringLiteral("nama")));
        }
    } catch (const DbError& e) {
        // The caption stays "Transaksi Penjualan".
        LogIgnored(lcSales, "reading the sales screen caption", e);
    }

    ShadeAndNumberRows();
    GoToRow1();
    ApplyRestrictions();
    LoadPromoPictures();

    try {
        const int ms = SalesScreenSettings::SlideshowIntervalMs(AppConnection());
        if (ms == 0) {
            Timer2->stop();  // 0 seconds: the banner stands still
        } else {
            Timer2->setInterval(ms);
        }
    } catch (const DbError& e) {
        // The initial pace stays.
        LogIgnored(lcSales, "reading the slideshow pace", e);
    }
    OpenStoreLine();
}

bool Tpenjualan::PreparePoleDisplay()
{
    const GlobalSettings& gs = GlobalSettings::instance();
    if (!gs.CheckPosi) return true;
    const PolePortFactory& make = polePortFactory();
    polePort_ = make ? make(gs.ComPosi) : MakePolePort(gs.ComPosi);
    if (!polePort_) {
        Messages::plain(QStringLiteral("Posiflex Port Select error..."), QString(), this);
        refuseStartup();
        return false;
    }
    pole_.setPort(polePort_.get());
    // A USB display is opened now; a serial port opens at the first write. Either way a
    // failure shows when the display is first written.
    if (gs.ComPosi.startsWith(QLatin1String("USB"))) {
        QString ignored;
        polePort_->open(&ignored);
    }
    ShowPoleLine(gs.PosiScroll);
    clear_posiflex();
    tulis_posiflex();
    return true;
}

void Tpenjualan::refuseStartup()
{
    // The screen cannot take sales in this state: it closes itself without being shown.
    startupRefused_ = true;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void Tpenjualan::setVisible(bool visible)
{
    if (visible && startupRefused_) return;
    QWidget::setVisible(visible);
}

void Tpenjualan::OpenResultSets()
{
    vat_.reset();
    staleAmounts_.assign(staleAmounts_.size(), true);
    struct Step {
        Recordset* rs;
        const char* sql;  // null: the setting rows of `setting`
        const char* setting;
        int progress;  // -1: none after this one
    };
    const Step steps[] = {
        {&rsCompany_, "SELECT * FROM perusahaan", nullptr, 5},
        {&rsCustomers_, "SELECT * FROM pelanggan", nullptr, 10},
        // No picture of the items: each line reads its item as stored, by code.
        {nullptr, nullptr, nullptr, 60},
        {&rsReceiptText_, "SELECT * FROM setupr", nullptr, 65},
        {&rsBelowCost_, nullptr, "cekharga", -1},
        {&rsCreditPassword_, nullptr, "pascas", 70},
        {&rsStockLimit_, "SELECT * FROM jumlahakhir", nullptr, 75},
        {&rsBarcode_, nullptr, "barcode", 80},
    };
    for (const Step& s : steps) {
        try {
            if (s.rs) {
                CloseRecordsetIfOpen(*s.rs);
                if (s.sql)
                    s.rs->Open(QString::fromLatin1(s.sql));
                else
                    SettingRows::Open(*s.rs, AppConnection(), QString::fromLatin1(s.setting));
            }
        } catch (const DbError& e) {
            ShowDbError(e, QStringLiteral("Membuka data penjualan"), this);
        }
        if (s.progress >= 0) setMenuProgress(s.progress);
    }
    storedItems_.forget();
}

void Tpenjualan::ApplyRestrictions()
{
    // Each applies only when its flag is ticked; nothing here unlocks anything.
    const GlobalSettings& gs = GlobalSettings::instance();
    if (gs.editharga) jual->setReadOnly(true);
    if (gs.editdiskon) TDis->setReadOnly(true);
    if (gs.editpageup) {
        Option2->setEnabled(false);
        Option3->setEnabled(false);
    }
    if (gs.chkFastkey) Check1->hide();
}

void Tpenjualan::LoadPromoPictures()
{
    std::array<PromoPictureRow, 3> rows;
    try {
        rows = SalesScreenSettings::PromoPictures(AppConnection());
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("Membaca gambar promosi"), this);
        return;
    }
    QLabel* images[] = {Image1, Image2, Image3};
    for (int i = 0; i < 3; ++i) {
        if (rows[i].wasMissing) {
            Messages::plain(QStringLiteral(" Image Promosi %1 belum di setup ...").arg(i + 1), QString(), this);
            continue;
        }
        if (rows[i].path.isEmpty()) continue;
        // Off the window's thread and only from a regular file of a picture's size; a
        // picture refused is logged and the built-in one stays.
        QLabel* image = images[i];
        const QString path = rows[i].path;
        LoadPictureFile(path, image, [image, path](const QImage& picture, const QString& refusal) {
            if (!picture.isNull()) {
                image->setPixmap(QPixmap::fromImage(picture));
                PrimeScaledPicture(image);
            } else
                qCWarning(lcSales).noquote() << "promotion picture not loaded:" << path << refusal;
        });
    }
}

void Tpenjualan::setMenuProgress(int value) { MenuProgress::Set(value); }

void Tpenjualan::showMenuProgress(bool visible) { MenuProgress::Show(visible); }

// --- the sale grid ----------------------------------------------------------------------

void Tpenjualan::SetUpSaleGrid()
{
    // This start of the screen: a held sale it recalls and the journal rows it writes are
    // its own. It runs from now on, as every station can tell by its row. A held sale a
    // screen no longer running had recalled and not finished (its program ended, on this
    // station or any other) goes back to the list, and that screen's journal rows go; a
    // running screen's, under the same name or station or not, stay where they are.
    screen_ = {StationId(), NewStartToken()};
    try {
        const ConnectionPtr conn = AppConnection();
        // Renewed from here on even when this first write fails: the timer tries again.
        screenDb_ = conn;
        Transaction tx(conn);
        SaleScreens::Renew(conn, screen_, cashier_);
        SaleScreens::RecoverStopped(conn);
        tx.commit();
    } catch (const DbError& e) {
        keepClaims_ = true;
        ShowDbError(e, QStringLiteral("Mengembalikan transaksi pending"), this);
    }
    screenBeat_->start(SaleScreens::RenewIntervalMs());
    ResetSaleScreen();
    keepClaims_ = false;
    LineCount = 0;
    CurrentRow = 1;
    draft_ = SaleGrid::Line();
    GoToRow1();
    try {
        MakeSaleNumber();
    } catch (const DbError& e) {
        // The box stays empty; the cashier sees why.
        ShowDbError(e, QStringLiteral("Nomor transaksi belum dapat dibuat"), this);
    }
    ShowToday();
    WriteHeadings(true);
    columnWidthsSet_ = true;
    ApplyColumnWidths();
    saleLines_->setLaidOut(true);
    PlaceEntryBoxes();
    cmdcetak->setEnabled(false);
}

TillAnswer Tpenjualan::Do(const TillAction& action)
{
    const TillAnswer answer = till_.perform(action);
    if (!answer) qCInfo(lcSales) << "refused in the sale's state:" << action.index();
    FollowTill(answer);
    return answer;
}

void Tpenjualan::ResetSaleScreen()
{
    // A picker open for the sale that goes goes with it: its choice would be the next sale's.
    if (Dbarang3* picker = Windows::find<Dbarang3>()) picker->close();
    // The held sale the screen recalled is released with the journal below; a failed draw
    // of the next number below leaves the number.
    if (!Do(TillAct::NewSale {sale_.number})) return;
    savedReceivablesBefore_.reset();
    staleAmounts_.assign(staleAmounts_.size(), false);
    RunTolerant(lcSales, "a step of the sales screen", [&] {
        ClearGrid();
        WriteHeadings(false);
    });
    shownTotal1_ = 0;
    RunTolerant(lcSales, "a step of the sales screen", [&] {
        for (QLineEdit* e : {txtkode, txtnama}) e->setText(QString());
        tjumlah->setText(QString::number(sale_.downPaymentPaid));
        for (QLineEdit* e : {txtjumlah, TDis, tkode, tnama, jual}) e->setText(QString());
        // The sale's total goes to 0: the big label shows it so, then the customer's credit
        // (none) does.
        const bool totalShown = txttotal->text() != QLatin1String("0");
        for (QLineEdit* e : {Text6, Text19, Text21, TPiutang, piutbaru, Bkredit, txtsisa, txttotal, txtppn, txttotal1,
                             txttotalnoppn, txttotalhpp})
            e->setText(QStringLiteral("0"));
        if (totalShown) SetInfoHarga(FormatNumber(0, kWhole));
        ShowCreditLeft(QStringLiteral("0"));
        txtAngs->setText(QStringLiteral("1"));
        txtAngs->hide();
        lblLamaAngsuran->hide();
        txtuangmuka->setText(QString::number(sale_.downPayment));
        infoHarga_ = QStringLiteral("0");
        lblInfoHarga->setText(infoHarga_);
        ctkSl->setText(QStringLiteral("n"));
    });
    RunTolerant(lcSales, "a step of the sales screen", [&] {
        List1->clear();
        optkas->setChecked(true);
        Text1->setText(QString());
    });
    // A failed draw leaves the previous number.
    RunTolerant(lcSales, "a step of the sales screen", [&] { MakeSaleNumber(); });
    // A sale made after midnight carries its own date.
    RunTolerant(lcSales, "a step of the sales screen", [&] { ShowToday(); });
    CurrentRow = 1;
    LineCount = 0;
    draft_ = SaleGrid::Line();
    RunTolerant(lcSales, "a step of the sales screen", [&] { PlaceEntryBoxes(); });
    // The editors stand on an empty row: there is no line to delete.
    tombol->setEnabled(false);
    RunTolerant(lcSales, "a step of the sales screen", [&] { ShadeAndNumberRows(); });
    RunTolerant(lcSales, "a step of the sales screen", [&] { GoToRow1(); });
    cmdsimpan->setEnabled(true);
    cmdcetak->setEnabled(false);
    RunTolerant(lcSales, "a step of the sales screen", [&] { DeleteCashierJournal(); });
    ForgetLineApprovals();
    ResetPayment();
}

void Tpenjualan::MakeSaleNumber()
{
    const GlobalSettings& gs = GlobalSettings::instance();
    ShowSaleNumber(DocumentNumbers::MakeSaleNumber(AppConnection(), gs.Text1, Clock::instance().today()));
}

void Tpenjualan::ShowSaleNumber(const QString& number)
{
    if (Do(TillAct::Number {number})) txtnomor->setText(number);
}

void Tpenjualan::ShowPoleLine(const QString& line)
{
    poleLine_ = line;
    txtpole->setText(line);
}

void Tpenjualan::ClearGrid() { saleLines_->linesCleared(); }

void Tpenjualan::WriteHeadings(bool opening) { saleLines_->setHeadings(opening ? kOpeningHeadings : kResetHeadings); }

void Tpenjualan::ShadeAndNumberRows()
{
    // The model numbers the line rows and shades every second one; a palette changed since
    // shows at the next paint.
    flexgrid->viewport()->update();
}

void Tpenjualan::ApplyColumnWidths()
{
    if (!columnWidthsSet_) return;
    // Codes, quantities and prices keep every digit: the columns take room from those
    // whose texts leave some free, or the grid's type steps down a little. The grid's kept
    // fitting does it, so the texts measured before are not measured again and a column
    // whose width stays is not laid out anew.
    if (FitKeptColumnsNow(flexgrid)) return;
    const QList<int> widths = DesignedColumnWidths(flexgrid);
    for (int c = 0; c < widths.size(); ++c) flexgrid->setColumnWidth(c, widths[c]);
    FitColumnsToTexts(flexgrid, widths);
}

void Tpenjualan::GoToRow1()
{
    const int column = flexgrid->currentIndex().column() >= 0 ? flexgrid->currentIndex().column() : ColCode;
    flexgrid->setCurrentIndex(saleLines_->index(1, column));
    flexgrid->scrollToTop();
}

void Tpenjualan::ShowToday()
{
    saleDate_ = Clock::instance().today();
    const QString today = saleDate_.toString(kBoxDateFormat);
    Text2->setText(today);
    Text3->setText(today);
}

void Tpenjualan::DeleteCashierJournal()
{
    // The sale on the screen is given up: a recalled held sale among it is finished too,
    // unless the start-up could not put it back in the list. Only this screen's journal
    // rows go: the same cashier on another till keeps its own.
    Do(TillAct::Recalled {});
    const ConnectionPtr conn = AppConnection();
    Transaction tx(conn);
    if (!keepClaims_) HeldSaleStore::ReleaseClaims(conn, screen_);
    SaleJournalStore::DeleteScreenJournal(conn, screen_.token);
    tx.commit();
}

void Tpenjualan::RenewScreen()
{
    const ConnectionPtr conn = screenDb_.lock();
    if (!conn) return;
    try {
        Transaction tx(conn);
        if (!SaleScreens::Renew(conn, screen_, cashier_)) {
            // Taken for stopped (paused past the stale limit): its journal rows were
            // deleted and a recalled sale went back to the list. The lines on the screen
            // are journalled again; the recalled sale's save, hold or clear is refused.
            qCWarning(lcSales) << "the sales screen was taken for stopped; its lines are journalled again";
            std::vector<SaleDraft::Line> lines;
            for (int r = 1; r <= sale_.lineCount(); ++r) {
                const SaleGrid::Line& g = sale_.line(r);
                SaleDraft::Line l;
                l.kode = g.kode;
                l.nama = g.nama;
                l.satuan = g.satuan;
                l.qty = g.qty.value_or(0);
                l.price = g.price.value_or(0);
                lines.push_back(l);
            }
            SaleJournalStore::JournalPlacedLines(conn, cashier_, screen_.token, sale_.number, lines);
        }
        // A running screen watches the others' heartbeats: one that stops is known to have
        // stopped from its last renewal on, not only from the next look at the list.
        SaleScreens::Watch(conn);
        tx.commit();
    } catch (const DbError& e) {
        // The next renewal tries again, well within the stale limit.
        LogIgnored(lcSales, "renewing the sales screen's row", e);
    }
}

int Tpenjualan::RowHeight() const { return flexgrid->rowHeight(1); }

void Tpenjualan::PlaceEntryBoxes()
{
    const int row = qBound(1, CurrentRow, kLastLine);
    // A cell's place in the viewport, grid line included, so every editor is RowHeight high.
    auto rectOf = [&](int column) {
        return QRect(flexgrid->columnViewportPosition(column), flexgrid->rowViewportPosition(row),
                     flexgrid->columnWidth(column), flexgrid->rowHeight(row));
    };
    const std::pair<QLineEdit*, int> editors[] = {{tkode, ColCode}, {tnama, ColName}, {txtjumlah, ColQty},
                                                  {Text1, ColUnit}, {jual, ColPrice}, {TDis, ColDiscount}};
    for (const auto& [editor, column] : editors) editor->setGeometry(rectOf(column));
    const QRect unit = rectOf(ColUnit);
    List1->setGeometry(unit.left(), unit.top() + RowHeight(), unit.width(), RowHeight());
    const QRect after = rectOf(ColCost);
    const int h = RowHeight();
    const int room = flexgrid->viewport()->width() - after.left() - 3;
    tombol->setGeometry(after.left() + 2, after.top() + 2, qMax(12, qMin(h - 4, room)), h - 4);
}

void Tpenjualan::ShowEntryBoxes()
{
    for (QWidget* w : std::initializer_list<QWidget*> {tkode, tnama, txtjumlah, Text1, TDis, jual, tombol}) w->show();
}

void Tpenjualan::HideEntryBoxes()
{
    for (QWidget* w : std::initializer_list<QWidget*> {tkode, tnama, txtjumlah, Text1, TDis, jual, tombol}) w->hide();
}

// --- new sale ---------------------------------------------------------------------------

void Tpenjualan::NewSale()
{
    // A sale whose save or hold is on its way stays until the store ends.
    if (!sale_.allows(SaleAction::NewSale)) return;
    ShowStoreStatus(QString());
    const GlobalSettings& gs = GlobalSettings::instance();
    if (sale_.state() != SaleState::Saved && OpenTotal() != 0) {
        if (!Messages::question(QStringLiteral("Ingin membatalkan transaksi ini?"), QStringLiteral("KONFIRMASI"), true,
                                this))
            return;
        // The sale's lines are logged as cancelled; a line being typed was never one.
        std::vector<SaleGrid::Line> lines;
        for (int r = 1; r <= sale_.lineCount(); ++r) lines.push_back(sale_.line(r));
        const RemovalStamp stamp = StampNow(QStringLiteral("Cancel"));
        try {
            const ConnectionPtr conn = AppConnection();
            Transaction tx(conn);
            // A recalled sale is cancelled only while it is still this screen's: taken
            // back meanwhile, it is listed or on another screen, and its lines are not this
            // screen's to log. The screen is cleared all the same: the sale is not on it.
            if (!sale_.recalled.isEmpty() && !HeldSaleStore::StillClaimed(conn, sale_.recalled, screen_)) {
                tx.rollback();
                Messages::plain(HeldSaleStore::ClaimLostMessage(), QString(), this);
            } else {
                SaleJournalStore::LogRemovedLines(conn, lines, stamp);
                HeldSaleStore::ReleaseClaims(conn, screen_);
                tx.commit();
            }
        } catch (const DbError& e) {
            // The sale stays on the screen, so the cancellation can be tried again.
            ShowDbError(e, QStringLiteral("Membatalkan transaksi"), this);
            return;
        }
    }

    ResetSaleScreen();
    Frame5->hide();
    Frame6->hide();
    Frame14->hide();
    ShowEntryBoxes();
    Command4->setEnabled(true);
    txtkode->setReadOnly(false);
    txtkode->setFocus();
    cmd_ambil->setEnabled(true);
    cmd_pending->setEnabled(false);
    // What the saved sale took away: the next sale is entered and paid again.
    cmdRetur->setEnabled(true);
    cmdBayar->setEnabled(true);
    CmdSimpan2->setEnabled(true);
    tbayar->setEnabled(true);
    Text8->setText(QStringLiteral("N"));
    Text5->setText(sale_.removalReason);
    Text9->setText(sale_.askBeforeRemoval ? QStringLiteral("D") : QString());
    Optbayarkas->setChecked(true);
    for (QLineEdit* e : {TxtDC, TxtNoDC, TxtCC, TxtNoCC, TxtLain}) e->setText(QString());
    ShowReturnKind({});
    if (gs.CheckPosi) {
        ShowPoleLine(gs.PosiScroll);
        clear_posiflex();
        tulis_posiflex();
    }
    Check4->setChecked(!sale_.keepsHeldNumber());
}

bool Tpenjualan::HasUnsavedLines() const
{
    // A saved sale is stored, and a held one has left the screen: neither is asked for.
    if (sale_.state() == SaleState::Saved) return false;
    return LineCount > 0 || OpenTotal() != 0;
}

double Tpenjualan::OpenTotal() const
{
    return sale_.totals(sale_.keptVat(), sale_.downPayment, sale_.downPaymentPaid, OpenDraft()).txttotal;
}

// --- pole display -----------------------------------------------------------------------

PoleScreenState Tpenjualan::poleState() const
{
    PoleScreenState s;
    s.paymentPanelVisible = sale_.paymentShown();
    s.infoHarga = infoHarga_;
    s.currentRow = CurrentRow;
    const int row = CurrentRow;
    // A return shows the customer what it gives back, unless a line of it is being typed.
    const bool typing = SaleGrid::IsLineRow(row)
        && (sale_.hasLine(row) ? draft_.qty != sale_.line(row).qty || draft_.kode != sale_.line(row).kode
                               : !draft_.kode.isEmpty());
    if (sale_.isReturn() && !typing) {
        s.itemName = QStringLiteral("Total :");
        // To the rupiah, as the big figure shows it: the display leaves the decimals out.
        s.lineTotal = FormatStandard(std::round(shownTotal1_));
    } else if (SaleGrid::IsLineRow(row)) {
        // The line the boxes stand on, as its row shows it from the sale and the draft.
        s.itemName = saleLines_->text(row, ColName);
        s.lineTotal = saleLines_->text(row, ColTotal);
    }
    s.poleText = poleLine_;
    return s;
}

void Tpenjualan::clear_posiflex() { pole_.clear_posiflex(); }

void Tpenjualan::tulis_posiflex()
{
    const PoleScreenState state = poleState();
    polePieces_ = PoleDisplay::Pieces(state);
    pole_.tulis_posiflex(state);
}

void Tpenjualan::ShowReturnOnPole()
{
    if (!sale_.isReturn() || sale_.state() != SaleState::Entering || !GlobalSettings::instance().CheckPosi) return;
    if (PoleDisplay::Pieces(poleState()) == polePieces_) return;
    clear_posiflex();
    tulis_posiflex();
}

void Tpenjualan::mWritePD(const QByteArray& mdata) { pole_.mWritePD(mdata); }

// --- clock and slideshow ----------------------------------------------------------------

QTime Tpenjualan::ClockTime()
{
    // To the second, as the clock label shows it and the tables keep it.
    const QTime now = Clock::instance().time();
    return QTime(now.hour(), now.minute(), now.second());
}

RemovalStamp Tpenjualan::StampNow(const QString& reason) const
{
    return {sale_.number, cashier_, reason, ClockTime(), shownDate_, screen_.token};
}

void Tpenjualan::ClockTick() { Label24->setText(Clock::instance().time().toString(kStoredTimeFormat)); }

void Tpenjualan::PromoSlideshow()
{
    // The visible step marker decides the next step: banner, picture 1, 2, 3, banner...
    QWidget* marker = Picture1;
    QWidget* picture = nullptr;
    if (!Picture1->isHidden()) {
        marker = Picture2;
        picture = Image1;
    } else if (!Picture2->isHidden()) {
        marker = Picture3;
        picture = Image2;
    } else if (!Picture3->isHidden()) {
        marker = Picture4;
        picture = Image3;
    }
    for (QWidget* w : std::initializer_list<QWidget*> {Picture1, Picture2, Picture3, Picture4, Image1, Image2, Image3})
        w->setVisible(w == marker || w == picture);
}

// --- events -----------------------------------------------------------------------------

void Tpenjualan::resizeEvent(QResizeEvent* event)
{
    fitBottomArea();
    const int bottomH = bottomArea_->height();
    const int slideW = qMin(int(bottomH * kSlideAspect), width() * 40 / 100);
    slideArea_->setFixedSize(slideW, int(slideW / kSlideAspect));
    QWidget::resizeEvent(event);
}

void Tpenjualan::fitBottomArea()
{
    // The lower part (slideshow, clock, buttons; the payment panel over them) takes a
    // quarter of the screen, the grid the rest; the payment panel, when it needs more for
    // the rows it shows (the open receivables, the voucher), takes that from the grid.
    int bottomH = qBound(170, height() * 27 / 100, 320);
    if (Frame6->isVisibleTo(this)) bottomH = qMax(bottomH, Frame6->minimumSizeHint().height());
    if (bottomArea_->height() != bottomH || bottomArea_->minimumHeight() != bottomH)
        bottomArea_->setFixedHeight(bottomH);
}

void Tpenjualan::closeEvent(QCloseEvent* event)
{
    // Every close keeps an unsaved sale (the window's button, Esc in the customer box, a
    // close from code), as the exit button does. The program's own end deletes the
    // window without a close.
    if (!startupRefused_ && HasUnsavedLines()) {
        Messages::plain(QStringLiteral(" Masih ada transaksi yang belum selesai "), QString(), this);
        event->ignore();
        return;
    }
    // A store on its way (a recall's claim with no line on the screen yet) ends on the
    // screen it set out from: the close is refused as the keys are meanwhile.
    if (sale_.state() == SaleState::Storing) {
        qCInfo(lcSales) << "close refused: a store is on its way";
        event->ignore();
        return;
    }
    event->accept();
}

bool Tpenjualan::eventFilter(QObject* watched, QEvent* event)
{
    // A key's handling asks the file once whether another station wrote to it: the VAT
    // settings' stamp is asked by both totals passes, the line and its journal row.
    ConnectionPtr conn;
    std::optional<Connection::StampHold> oneRead;
    if (event->type() == QEvent::KeyPress) {
        try {
            conn = AppConnection();
        } catch (const DbError&) {
            // No file open: whatever the key does reports it.
        }
        if (conn) oneRead.emplace(*conn);
    }
    if (watched == flexgrid->viewport() && event->type() == QEvent::Resize) {
        // Seven line rows fill the grid, with a font that suits their height.
        const int rowH = qMax(20, flexgrid->viewport()->height() / kVisibleRows);
        QFont f = flexgrid->font();
        f.setPixelSize(qBound(14, rowH * 4 / 10, 26));
        flexgrid->setFont(f);
        flexgrid->verticalHeader()->setDefaultSectionSize(rowH);
        ApplyColumnWidths();
        PlaceEntryBoxes();
        // The view brings its scroll offset in line with the new row heights after this
        // filter; the editors follow once it has.
        QMetaObject::invokeMethod(this, &Tpenjualan::PlaceEntryBoxes, Qt::QueuedConnection);
    } else if (watched == slideArea_ && event->type() == QEvent::Resize) {
        const QRect r = slideArea_->contentsRect();
        for (QLabel* l : {Picture1, Image1, Image2, Image3}) l->setGeometry(r);
        for (QLabel* l : {Image1, Image2, Image3}) QTimer::singleShot(0, l, [l] { PrimeScaledPicture(l); });
    } else if (watched == Frame6
               && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show
                   || event->type() == QEvent::Hide)) {
        fitBottomArea();
    } else if (watched == bottomArea_ && event->type() == QEvent::Resize) {
        // The payment panel lies over the whole lower part when it is shown.
        Frame6->setGeometry(bottomArea_->rect());

    } else if (watched == flexgrid && event->type() == QEvent::KeyPress) {
        // After a scroll the grid holds the focus: Up and Down take the editors back
        // to the line above or below the current one, in view.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only keys the grid itself holds: a list on the grid passes up the arrows it
        // cannot use.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && flexgrid->hasFocus() && till_.allows(TillAct::EditLine {})) {
            if (key == Qt::Key_Up)
                MoveLineUp();
            else
                MoveLineDown();
            BringCurrentRowIntoView();
            ShowEntryBoxes();
            PlaceEntryBoxes();
            tkode->setFocus();
            return true;
        }
    } else if (watched == cmdbaru && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left) {
            if (cmdcetak->isEnabled() && cmdcetak->isVisibleTo(this)) cmdcetak->setFocus();
            return true;
        }
        if (key == Qt::Key_Escape) {
            if (sale_.state() == SaleState::Paying) {
                // Out of the panel is back to entering; the line boxes stay hidden.
                LeavePanel(false);
            } else if (sale_.state() == SaleState::Entering) {
                Frame6->hide();
            }
            // A saved sale keeps the panel: its print and new-sale buttons are all it
            // still allows.
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (entryKeyPress(watched, key) || editorKeyPress(watched, key)) return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // Every line editor selects its whole text when it receives the focus: once the
        // focus change is over (a click would undo it before), and only while nothing was
        // typed into it since, so a key that arrived with the focus (a code typed on the
        // tier option, a scanner's digits) is never selected and overwritten by the next.
        if (auto* editor = qobject_cast<QLineEdit*>(watched)) SelectAllOnceFocused(editor);
    }
    return QWidget::eventFilter(watched, event);
}
