#include "support/TextWalk.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <algorithm>

namespace {

// Gives the walk the style options a widget paints itself with.
template <class W> struct Opened : W {
    using W::initStyleOption;
};
template <class W> Opened<W>* opened(W* w) { return static_cast<Opened<W>*>(w); }

constexpr double kSlack = 0.5;  // rounding of the widths measured

QString nameOf(const QObject* o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

QString pathOf(const QWidget* w, const QWidget* window)
{
    QStringList parts;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) parts.prepend(nameOf(p));
    parts.prepend(nameOf(window));
    return parts.join(QLatin1Char('/'));
}

// The part of w (in its own coordinates) that shows: inside every parent up to the window,
// and the window inside the screen. Content scrolled in a view's viewport is reachable by
// scrolling: its parents from the viewport up do not cut it.
QRect shownRect(const QWidget* w)
{
    QRect r = w->rect();
    const QWidget* p = w->parentWidget();
    for (; p; p = p->parentWidget()) {
        const auto* area = p->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) : nullptr;
        if (area && area->viewport() == p) return r;
        r &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
    }
    if (const QScreen* s = w->screen()) {
        const QRect screen = s->availableGeometry();
        r &= QRect(w->mapFromGlobal(screen.topLeft()), screen.size());
    }
    return r;
}

// How much of the horizontal span [left, left + width) of w shows.
double shownWidth(const QWidget* w, int left, int width)
{
    const QRect shown = shownRect(w);
    const int l = std::max(left, shown.left());
    const int r = std::min(left + width, shown.right() + 1);
    return std::max(0, r - l);
}

double widest(const QFontMetricsF& fm, const QString& text)
{
    double w = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    return text;
}

class Walk {
public:
    explicit Walk(QWidget* window) : window_(window) { }
    std::vector<CutText> cuts;
    int checked = 0;

    void widget(QWidget* w)
    {
        if (auto* l = qobject_cast<QLabel*>(w))
            label(l);
        else if (auto* b = qobject_cast<QPushButton*>(w))
            pushButton(b);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            checkable(c, QStyle::SE_CheckBoxContents);
        else if (auto* r = qobject_cast<QRadioButton*>(w))
            checkable(r, QStyle::SE_RadioButtonContents);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            tabBar(t);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            groupBox(g);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            lineEdit(e);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            comboBox(c);
        else if (auto* v = qobject_cast<QTableView*>(w))
            tableView(v);
        else if (auto* v = qobject_cast<QListView*>(w))
            listView(v);
    }

private:
    QWidget* window_;

    void add(const QWidget* w, const QString& part, const QString& text, double needed, double room)
    {
        ++checked;
        if (qEnvironmentVariableIsSet("KV_WALK_VERBOSE"))
            qInfo().noquote() << pathOf(w, window_) << part << text << needed << room;
        if (needed <= room + kSlack) return;
        QString where = pathOf(w, window_);
        if (!part.isEmpty()) where += QLatin1Char(' ') + part;
        cuts.push_back({where, text, needed, room});
    }

    // A text drawn smaller than three quarters of its widget's own type is too small to
    // read: a fitting steps down no further.
    void floor(const QWidget* w, const QString& part, const QString& text, const QFont& drawn, const QFont& own)
    {
        const double size = drawn.pointSizeF() > 0 ? drawn.pointSizeF() : drawn.pixelSize();
        const double base = own.pointSizeF() > 0 ? own.pointSizeF() : own.pixelSize();
        if (base <= 0) return;
        ++checked;
        if (size >= 0.75 * base - 0.01) return;
        cuts.push_back({pathOf(w, window_) + QLatin1Char(' ') + part, text, 0.75 * base, size});
    }

    void label(QLabel* l)
    {
        QString text = l->text();
        if (text.trimmed().isEmpty() || !l->pixmap().isNull() || l->movie()) return;
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument doc;
            doc.setHtml(text);
            text = doc.toPlainText();
        } else if (l->buddy()) {
            text = withoutMnemonic(text);
        }
        const QFontMetricsF fm(l->font(), l);
        const int margin = l->margin();
        QRect cr = l->contentsRect().adjusted(margin, margin, -margin, -margin);
        int indent = l->indent();
        if (indent < 0 && l->frameWidth() > 0) indent = int(fm.horizontalAdvance(QLatin1Char('x')) / 2) - margin;
        if (indent > 0 && (l->alignment() & (Qt::AlignLeft | Qt::AlignRight))) cr.setWidth(cr.width() - indent);
        const double room = std::min<double>(cr.width(), shownWidth(l, cr.left(), cr.width()));
        if (l->wordWrap()) {
            // A wrapped text keeps every word whole and every line inside the box.
            double word = 0;
            for (const QString& part : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                word = std::max(word, fm.horizontalAdvance(part));
            add(l, QStringLiteral("(word)"), text, word, room);
            const QRectF need
                = fm.boundingRect(QRectF(0, 0, std::max(1.0, room), 1e6), int(l->alignment()) | Qt::TextWordWrap, text);
            add(l, QStringLiteral("(height)"), text, need.height(), cr.height() + 1);
            return;
        }
        add(l, QString(), text, widest(fm, text), room);
    }

    void pushButton(QPushButton* b)
    {
        const QString text = withoutMnemonic(b->text());
        if (text.trimmed().isEmpty()) return;
        QStyleOptionButton opt;
        opened(b)->initStyleOption(&opt);
        QRect r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        int room = r.width();
        if (!opt.icon.isNull()) room -= opt.iconSize.width() + 4;
        if (b->menu()) room -= b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
        const double shown = shownWidth(b, r.left(), r.width());
        add(b, QString(), text, widest(QFontMetricsF(b->font(), b), text), std::min<double>(room, shown));
    }

    void checkable(QAbstractButton* b, QStyle::SubElement contents)
    {
        const QString text = withoutMnemonic(b->text());
        if (text.trimmed().isEmpty()) return;
        QStyleOptionButton opt;
        if (auto* c = qobject_cast<QCheckBox*>(b))
            opened(c)->initStyleOption(&opt);
        else
            opened(static_cast<QRadioButton*>(b))->initStyleOption(&opt);
        const QRect r = b->style()->subElementRect(contents, &opt, b);
        add(b, QString(), text, widest(QFontMetricsF(b->font(), b), text),
            std::min<double>(r.width(), shownWidth(b, r.left(), r.width())));
    }

    void tabBar(QTabBar* bar)
    {
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            const QString text = withoutMnemonic(bar->tabText(i));
            if (text.isEmpty()) continue;
            QStyleOptionTab opt;
            opened(bar)->initStyleOption(&opt, i);
            const QRect r = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, bar);
            add(bar, QStringLiteral("tab %1").arg(i), text, widest(QFontMetricsF(bar->font(), bar), text),
                std::min<double>(r.width(), shownWidth(bar, r.left(), r.width())));
        }
    }

    void groupBox(QGroupBox* g)
    {
        const QString text = withoutMnemonic(g->title());
        if (text.isEmpty()) return;
        QStyleOptionGroupBox opt;
        opened(g)->initStyleOption(&opt);
        const QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The title's rectangle is the text's own width: what of it shows is the room.
        const double needed = QFontMetricsF(g->font(), g).horizontalAdvance(text);
        const double cut = r.width() - shownWidth(g, r.left(), r.width());
        add(g, QStringLiteral("(title)"), text, needed, needed - cut);
    }

    void lineEdit(QLineEdit* e)
    {
        if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return;
        QStyleOptionFrame opt;
        opened(e)->initStyleOption(&opt);
        QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        r = r.marginsRemoved(e->textMargins());
        r.adjust(2, 0, -2, 0);  // the margin a line box keeps inside its frame
        add(e, QString(), e->text(), QFontMetricsF(e->font(), e).horizontalAdvance(e->text()),
            std::min<double>(r.width(), shownWidth(e, r.left(), r.width())));
    }

    void comboBox(QComboBox* c)
    {
        if (c->isEditable() || c->currentText().isEmpty()) return;
        QStyleOptionComboBox opt;
        opened(c)->initStyleOption(&opt);
        QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        if (!opt.currentIcon.isNull()) r.setLeft(r.left() + opt.iconSize.width() + 4);
        add(c, QString(), c->currentText(), QFontMetricsF(c->font(), c).horizontalAdvance(c->currentText()),
            std::min<double>(r.width(), shownWidth(c, r.left(), r.width())));
    }

    static QString shownText(const QAbstractItemView* view, const QModelIndex& index)
    {
        const QVariant value = index.data(Qt::DisplayRole);
        if (auto* d = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForIndex(index)))
            return value.isValid() ? d->displayText(value, view->locale()) : QString();
        return value.toString();
    }

    void tableView(QTableView* v)
    {
        QAbstractItemModel* model = v->model();
        if (!model) return;
        // A grid that scrolls sideways brings every column into view; one that does not
        // cuts what lies past its right edge.
        const bool scrolls = v->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const int viewWidth = v->viewport()->width();
        const double viewShown = scrolls ? 1e9 : shownWidth(v->viewport(), 0, viewWidth);
        QHeaderView* header = v->horizontalHeader();
        const int cellMargin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (v->isColumnHidden(c) || v->columnWidth(c) <= 0) continue;
            const int x = v->columnViewportPosition(c);
            const int width = v->columnWidth(c);
            if (!scrolls && x >= viewWidth) continue;  // laid out past the view, out of sight by design
            // The part of the column the grid can show.
            const double inView = std::max(0.0, std::min<double>(x + width, viewShown) - std::max(0, x));
            const QString column = QStringLiteral("column %1").arg(c);
            if (header->isVisible()) {
                const QString text = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                const QVariant f = model->headerData(c, Qt::Horizontal, Qt::FontRole);
                const QFont font = f.isValid() ? f.value<QFont>() : header->font();
                if (!text.isEmpty()) floor(v, column + QStringLiteral(" (header type)"), text, font, header->font());
                // The room the header paints its label in: within the style's margins, and a
                // style sheet's padding and borders.
                QStyleOptionHeader opt;
                opt.initFrom(header);
                opt.orientation = Qt::Horizontal;
                opt.section = c;
                opt.text = text;
                opt.rect = QRect(0, 0, width, header->height());
                if (header->isSortIndicatorShown() && header->sortIndicatorSection() == c)
                    opt.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder
                        ? QStyleOptionHeader::SortDown
                        : QStyleOptionHeader::SortUp;
                const int chrome
                    = width - header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header).width();
                const double needed = text.isEmpty() ? 0 : widest(QFontMetricsF(font, header), text) + chrome;
                add(v, column + QStringLiteral(" (header)"), text, needed, std::min<double>(width, inView));
            }
            int first = v->rowAt(0);
            int last = v->rowAt(v->viewport()->height() - 1);
            if (first < 0) continue;
            if (last < 0) last = model->rowCount() - 1;
            for (int r = first; r <= last; ++r) {
                if (v->isRowHidden(r)) continue;
                const QModelIndex index = model->index(r, c);
                const QString text = shownText(v, index);
                if (text.trimmed().isEmpty()) continue;
                int spanWidth = width;
                if (v->columnSpan(r, c) > 1)
                    for (int s = c + 1; s < c + v->columnSpan(r, c); ++s) spanWidth += v->columnWidth(s);
                const QVariant f = index.data(Qt::FontRole);
                const QFontMetricsF fm(f.isValid() ? f.value<QFont>() : v->font(), v);
                if (f.isValid())
                    floor(v, QStringLiteral("cell %1,%2 (type)").arg(r).arg(c), text, f.value<QFont>(), v->font());
                const double room = std::min<double>(spanWidth, inView + spanWidth - width) - 2 * cellMargin;
                const QString cell = QStringLiteral("cell %1,%2").arg(r).arg(c);
                if (v->wordWrap() && text.contains(QLatin1Char(' '))) {
                    double word = 0;
                    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        word = std::max(word, fm.horizontalAdvance(part));
                    add(v, cell + QStringLiteral(" (word)"), text, word, room);
                    const QRectF need = fm.boundingRect(QRectF(0, 0, std::max(1.0, room), 1e6), Qt::TextWordWrap, text);
                    add(v, cell + QStringLiteral(" (height)"), text, need.height(), v->rowHeight(r) + 1);
                } else {
                    add(v, cell, text, widest(fm, text), room);
                }
            }
        }
    }

    void listView(QListView* v)
    {
        QAbstractItemModel* model = v->model();
        if (!model) return;
        const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
        const QRect view = v->viewport()->rect();
        for (int r = 0; r < model->rowCount(v->rootIndex()); ++r) {
            const QModelIndex index = model->index(r, v->modelColumn(), v->rootIndex());
            const QRect rect = v->visualRect(index);
            if (!rect.intersects(view) || v->isRowHidden(r)) continue;
            const QString text = shownText(v, index);
            if (text.trimmed().isEmpty()) continue;
            const QVariant f = index.data(Qt::FontRole);
            const QFontMetricsF fm(f.isValid() ? f.value<QFont>() : v->font(), v);
            const QRect shown = rect & view;
            add(v, QStringLiteral("row %1").arg(r), text, widest(fm, text), shown.width() - 2 * margin);
        }
    }
};

}  // namespace

namespace {

// Whether a widget shows a text of its own (what another widget must not cover).
bool showsText(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().trimmed().isEmpty() && l->pixmap().isNull();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return !b->text().trimmed().isEmpty();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->text().isEmpty();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return !c->currentText().isEmpty();
    return false;
}

// Whether a widget paints over what lies under it.
bool paints(const QWidget* w)
{
    if (w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent)
        || w->testAttribute(Qt::WA_StyledBackground))
        return true;
    if (auto* f = qobject_cast<const QFrame*>(w); f && f->frameShape() != QFrame::NoFrame) return true;
    return showsText(w) || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QGroupBox*>(w);
}

bool laidOutBy(const QLayout* layout, const QWidget* w)
{
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return true;
        if (laidOutBy(item->layout(), w)) return true;
    }
    return false;
}

// The grid of layout (or of a layout in it) that holds w, and w's place there.
const QGridLayout* gridOf(const QLayout* layout, const QWidget* w, int* row, int* column)
{
    if (!layout) return nullptr;
    if (auto* grid = qobject_cast<const QGridLayout*>(layout)) {
        const int i = grid->indexOf(w);
        if (i >= 0) {
            int rs = 0, cs = 0;
            const_cast<QGridLayout*>(grid)->getItemPosition(i, row, column, &rs, &cs);
            return grid;
        }
    }
    for (int i = 0; i < layout->count(); ++i)
        if (const QGridLayout* g = gridOf(layout->itemAt(i)->layout(), w, row, column)) return g;
    return nullptr;
}

bool sharePlace(const QLayout* layout, const QWidget* a, const QWidget* b)
{
    int ra = -1, ca = -1, rb = -2, cb = -2;
    const QGridLayout* ga = gridOf(layout, a, &ra, &ca);
    return ga && ga == gridOf(layout, b, &rb, &cb) && ra == rb && ca == cb;
}

// Whether over lies above under where they meet, two places of one layout that the layout
// could not keep apart: the later of the two branches under their nearest common parent
// paints last. A panel placed over others on purpose (not by the layout) covers nothing.
bool coversInLayout(const QWidget* over, const QWidget* under)
{
    for (const QWidget* a = under; a; a = a->parentWidget()) {
        const QWidget* branchOver = over;
        while (branchOver && branchOver->parentWidget() != a) branchOver = branchOver->parentWidget();
        if (!branchOver) continue;
        const QWidget* branchUnder = under;
        while (branchUnder->parentWidget() != a) branchUnder = branchUnder->parentWidget();
        if (!laidOutBy(a->layout(), branchOver) || !laidOutBy(a->layout(), branchUnder)) return false;
        // Two frames given one place of a grid take turns there (one shown over the other).
        if (sharePlace(a->layout(), branchOver, branchUnder)) return false;
        const QObjectList& kids = a->children();
        return kids.indexOf(const_cast<QWidget*>(branchOver)) > kids.indexOf(const_cast<QWidget*>(branchUnder));
    }
    return false;
}

// The part of w inside all its parents, in the window's coordinates.
QRect shownInWindow(const QWidget* w, const QWidget* window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r;
}

}  // namespace

std::vector<CutText> FindCutTexts(QWidget* window, int* checked)
{
    Walk walk(window);
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    QList<QWidget*> shown;
    for (QWidget* w : all) {
        if (!w->isVisibleTo(window) || !w->isVisible()) continue;
        if (w->window() != window) continue;  // another window's texts are walked with it
        walk.widget(w);
        shown << w;
    }
    // A text another widget lies over is covered, however wide its own room.
    for (QWidget* w : shown) {
        if (!showsText(w)) continue;
        const QRect text = shownInWindow(w, window);
        if (text.isEmpty()) continue;
        for (QWidget* o : shown) {
            if (o == w || o->isAncestorOf(w) || w->isAncestorOf(o) || !paints(o)) continue;
            const QRect meet = text & shownInWindow(o, window);
            if (meet.width() < 2 || meet.height() < 2 || !coversInLayout(o, w)) continue;
            QString what = w->objectName();
            if (auto* l = qobject_cast<QLabel*>(w))
                what = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                what = b->text();
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                what = e->text();
            walk.cuts.push_back({pathOf(w, window) + QStringLiteral(" (covered by %1)").arg(pathOf(o, window)), what,
                                 double(text.width()), double(text.width() - meet.width())});
        }
    }
    if (checked) *checked += walk.checked;
    return walk.cuts;
}

QString DescribeCutTexts(const std::vector<CutText>& cuts)
{
    QStringList lines;
    for (const CutText& c : cuts)
        lines << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                     .arg(c.where, c.text, QString::number(c.needed, 'f', 1), QString::number(c.room, 'f', 1));
    return lines.join(QLatin1Char('\n'));
}

bool FillsItsScreen(const QWidget* window)
{
    const QScreen* s = window->screen();
    if (!s) return false;
    const QRect g = window->geometry();
    return g == s->availableGeometry() || g == s->geometry();
}
