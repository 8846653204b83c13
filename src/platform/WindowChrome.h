#pragma once
// The look shared by the small windows that pop up over the sales screen: no border,
// no task-bar entry, one background colour, deleted when closed; and the pickers' blue
// title bar and read-only row-select grid.
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>

inline void SetUpToolWindow(QWidget* w, const QString& objectName, const QString& title, const QColor& background,
                            Qt::WindowFlags extra = {})
{
    w->setObjectName(objectName);
    w->setWindowTitle(title);
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | extra);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, background);
    w->setPalette(pal);
}

// Esc in a window that no control of it took closes the window as its close button does
// (FocusReturn): the button marked here, else one captioned "Keluar", "Keluar (X)" or
// "Tutup", visible and enabled. A window whose Esc has rules of its own (the sales screen,
// the main window, whose "Keluar" asks to end the program) keeps them.
inline constexpr const char* kClosesWindowProperty = "kvClosesWindow";
inline constexpr const char* kOwnEscapeProperty = "kvOwnEscape";
inline void MarkCloseButton(QWidget* button) { button->setProperty(kClosesWindowProperty, true); }
inline void KeepOwnEscape(QWidget* window) { window->setProperty(kOwnEscapeProperty, true); }

// A window shown maximized takes the screen's available area itself as well, so it fills
// the screen where no window manager maximizes it.
inline void MaximizeOnScreen(QWidget* w)
{
    if (const QScreen* s = QGuiApplication::primaryScreen()) w->setGeometry(s->availableGeometry());
    w->setWindowState(Qt::WindowMaximized);
}

// A window keeps its frame (a window manager's, when it has one) within the screen's
// available area: its inside gives up what the frame adds, and the frame moves back onto
// the area. A window whose layout asks for more than the area is held to the area all the
// same (its minimum bounded to it), so its edges and close button stay in view; its texts
// then fit the room as every window's do at the smallest screen.
inline void FitFrameOnScreen(QWidget* w)
{
    const QScreen* s = w->screen();
    if (!s || !w->isWindow() || !w->isVisible()) return;
    const QRect area = s->availableGeometry();
    const QRect frame = w->frameGeometry();
    const QRect inside = w->geometry();
    if (area.contains(frame)) return;
    const int extraW = frame.width() - inside.width(), extraH = frame.height() - inside.height();
    const QSize room(area.width() - extraW, area.height() - extraH);
    if (room.width() <= 0 || room.height() <= 0) return;
    if (w->minimumWidth() > room.width() || w->minimumHeight() > room.height())
        w->setMinimumSize(w->minimumSize().boundedTo(room));
    const QSize size = inside.size().boundedTo(room);
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - (size.width() + extraW)));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - (size.height() + extraH)));
    if (size != inside.size()) w->resize(size);
    if (QPoint(x, y) != frame.topLeft()) w->move(x, y);
}

// A window placed over the window it was opened from: centred on it, and within the
// screen's available area (a window larger than the area keeps its top-left corner on it).
// With no opener, centred on the screen.
inline void CentreOver(QWidget* w, const QWidget* opener)
{
    const QScreen* s = opener ? opener->screen() : w->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    QRect place(QPoint(0, 0), w->frameGeometry().size());
    place.moveCenter(opener ? opener->frameGeometry().center() : area.center());
    const int x = std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width()));
    const int y = std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height()));
    w->move(x, y);
}

inline QLabel* MakeTitleBar(QWidget* parent, const QString& objectName, const QString& text, const QFont& font,
                            const QColor& background)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(font);
    label->setAutoFillBackground(true);
    QPalette hp = label->palette();
    hp.setColor(QPalette::Window, background);
    hp.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(hp);
    label->setMinimumHeight(30);
    label->setContentsMargins(8, 0, 8, 0);
    return label;
}

// A list to choose one row from: no editing, whole rows selected, Tab leaves the grid.
inline void SetUpPickerGrid(QTableView* grid)
{
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
}
