#include "ui/SkinButton.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {
// A few looks per button: enabled, disabled, with the focus, under the pointer, pressed.
constexpr qsizetype kMaxLooks = 8;
// The looks every button of the program painted, for a button made later (a window opened
// again) to copy: a few windows' worth of buttons in each of their looks.
constexpr qsizetype kMaxSharedLooks = 64;

// What a look's picture is painted from beyond the button's own look: the colours of its
// palette in the group painted (a widget's palette key differs from another's of the same
// colours) and every style sheet that may style it, its window's and the program's.
struct SharedLook {
    QSize size;
    int state = 0;
    int features = 0;
    QRgb back = 0, fore = 0, highlight = 0;
    QFont font;
    QString text;
    size_t colours = 0;
    size_t sheets = 0;
    bool operator==(const SharedLook&) const = default;
};

std::vector<std::pair<SharedLook, QImage>>& sharedLooks()
{
    static std::vector<std::pair<SharedLook, QImage>> looks;
    return looks;
}

size_t paletteColours(const QPalette& palette)
{
    size_t h = 0;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        h = qHashMulti(h, palette.color(QPalette::ColorRole(role)).rgba());
    return h;
}

size_t styleSheets(const QWidget* w)
{
    size_t h = qHash(qApp->styleSheet());
    for (; w; w = w->parentWidget()) h = qHashMulti(h, w->styleSheet());
    return h;
}

// Where Enter goes, for a keyboard user: a dotted frame round the caption, in the caption's
// colour, inside the button's edge. The edge alone does not show it: the pointer's highlight
// and a press colour the edge too, and the pointer may rest on another button meanwhile.
void drawFocusMark(QPainter& p, const QStyleOptionButton& opt, const QColor& fore)
{
    if (!(opt.state & QStyle::State_HasFocus)) return;
    constexpr int kInset = 5;  // past the widest edge (3 pixels pressed) and a gap
    const QRect frame = opt.rect.adjusted(kInset, kInset, -kInset - 1, -kInset - 1);
    if (frame.width() < 4 || frame.height() < 4) return;
    QPen pen(fore, 1, Qt::DotLine);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    p.restore();
}
}  // namespace

SkinButton::SkinButton(const QString& caption, QWidget* parent)
    : SkinButton(caption, parent, Qt::lightGray, Qt::black, Qt::lightGray)
{ }

SkinButton::SkinButton(const QString& caption, QWidget* parent, const QColor& back, const QColor& fore,
                       const QColor& highlight)
    : QPushButton(caption, parent), back_(back), fore_(fore), highlight_(highlight)
{
    setFlat(true);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    restyle();
}

void SkinButton::setBackColor(const QColor& c)
{
    if (c == back_) return;
    back_ = c;
    restyle();
}

void SkinButton::setForeColor(const QColor& c)
{
    if (c == fore_) return;
    fore_ = c;
    restyle();
}

void SkinButton::setHighlightColor(const QColor& c)
{
    if (c == highlight_) return;
    highlight_ = c;
    restyle();
}

void SkinButton::restyle()
{
    seeThrough_ = false;
    keepOpaque();
    const QString back = back_.name();
    QColor dim = fore_;
    dim.setAlpha(110);
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 2px solid %1; padding: 4px; }"
                                 "QPushButton:hover { border: 2px solid %3; }"
                                 "QPushButton:focus { border: 2px solid %2; }"
                                 "QPushButton:pressed { border: 3px solid %3; }"
                                 "QPushButton:disabled { color: %4; }")
                      .arg(back, fore_.name(), highlight_.name(), dim.name(QColor::HexArgb)));
}

void SkinButton::keepOpaque()
{
    // An opaque back colour covers every pixel (the border is drawn in it too): the window
    // behind the button is not painted first each time the button changes.
    setAttribute(Qt::WA_OpaquePaintEvent, back_.alpha() == 255 && !seeThrough_);
}

// Polishing by the style sheet takes the attribute away from any widget whose rule has a
// box (the padding), whatever its background: it is set again after each polish.
bool SkinButton::event(QEvent* event)
{
    const bool handled = QPushButton::event(event);
    if (event->type() == QEvent::Polish) keepOpaque();
    return handled;
}

void SkinButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange) keepOpaque();
}

SkinButton* SkinButton::blue(const QString& objectName, const QString& caption, QWidget* parent, double points,
                             int minHeight)
{
    // The colours go in with the caption: each change of colour parses a new style sheet.
    auto* b = new SkinButton(caption, parent, QColor(46, 109, 216), Qt::white, QColor(255, 221, 64));
    b->setObjectName(objectName);
    b->setFont(SansFont(points, true));
    b->setMinimumHeight(minHeight);
    return b;
}

void SkinButton::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const qreal ratio = devicePixelRatio();
    if (ratio != 1.0 || !opt.icon.isNull()) {
        QPushButton::paintEvent(event);
        QPainter p(this);
        drawFocusMark(p, opt, fore_);
        return;
    }
    const Look look {opt.rect.size(),        int(opt.state), int(opt.features),
                     opt.palette.cacheKey(), back_.rgba(),   fore_.rgba(),
                     highlight_.rgba(),      font(),         opt.text};
    auto it = std::find_if(looks_.begin(), looks_.end(), [&](const auto& kept) { return kept.first == look; });
    const SharedLook shared {look.size,
                             look.state,
                             look.features,
                             look.back,
                             look.fore,
                             look.highlight,
                             look.font,
                             look.text,
                             it == looks_.end() ? paletteColours(opt.palette) : 0,
                             it == looks_.end() ? styleSheets(this) : 0};
    if (it == looks_.end()) {
        // Another button painted this look already (the same button of a window opened again).
        auto& common = sharedLooks();
        const auto found
            = std::find_if(common.begin(), common.end(), [&](const auto& kept) { return kept.first == shared; });
        if (found != common.end()) {
            if (qsizetype(looks_.size()) >= kMaxLooks) looks_.clear();
            looks_.emplace_back(look, found->second);
            it = looks_.end() - 1;
        }
    }
    if (it == looks_.end()) {
        // Painted as the button paints itself, onto a picture: kept when it covers every pixel.
        QImage picture(opt.rect.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setFont(font());
            p.setPen(palette().color(foregroundRole()));
            p.setBackground(palette().brush(backgroundRole()));
            style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
            drawFocusMark(p, opt, fore_);
        }
        bool opaque = true;
        for (int y = 0; y < picture.height() && opaque; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(line[x]) != 255) {
                    opaque = false;
                    break;
                }
        }
        if (qsizetype(looks_.size()) >= kMaxLooks) looks_.clear();
        looks_.emplace_back(look, opaque ? picture : QImage());
        it = looks_.end() - 1;
        if (opaque) {
            auto& common = sharedLooks();
            if (qsizetype(common.size()) >= kMaxSharedLooks) common.clear();
            common.emplace_back(shared, picture);
        }
    }
    if (it->second.isNull()) {
        seeThrough_ = true;
        if (testAttribute(Qt::WA_OpaquePaintEvent)) {
            // A look that lets the window through: the window is painted behind it from
            // the next paint on.
            keepOpaque();
            update();
        }
        QPushButton::paintEvent(event);
        QPainter p(this);
        drawFocusMark(p, opt, fore_);
        return;
    }
    QPainter p(this);
    p.drawImage(0, 0, it->second);
}
