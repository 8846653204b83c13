#pragma once
// Enter on the keyboard, as a cashier expects it.
//
// Entry windows move the focus on with Enter: an EnterAsTab made for a window watches the
// window and every widget in it (also those added later) and turns Return and Enter in its
// entry boxes (line boxes, date and number boxes, drop-down lists) into a move to the next
// control in tab order. Lists move on only where the window says so (`moveOnFrom`); a box
// that gives Enter a meaning of its own is left alone (`exclude`). Buttons, option and
// check boxes, multi-line boxes, in-cell editors and other windows (message boxes, dialogs
// opened over the window) are never touched.
//
// Enter on a focused push button presses it, in every window: `InstallEnterPressesButtons`
// installs that once for the application. A button's own key handling (and its window's
// filters on it) keep the key when they take it.
#include <QObject>
#include <QPointer>
#include <QSet>

class QLineEdit;
class QWidget;

class EnterAsTab : public QObject {
    Q_OBJECT
public:
    // Watches `window` and its descendants; owned by the window.
    explicit EnterAsTab(QWidget* window);
    // Return/Enter on this widget keep their own meaning.
    void exclude(QWidget* widget);
    // Return/Enter on this widget (a list) move on too.
    void moveOnFrom(QWidget* widget);

    // Whether Enter moves on from `widget` by default: a single-line box (not a grid's
    // in-cell editor), a date or number box, or a drop-down list.
    static bool isEntryBox(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);
    void forget(QSet<const QObject*>& set, QWidget* widget);
    QPointer<QWidget> window_;
    QSet<const QObject*> excluded_;
    QSet<const QObject*> included_;
};

// Enter (Return or the keypad's Enter, without Ctrl, Alt or Meta) on a focused push or
// tool button clicks it, once per key: a key held down presses it once, and a press
// while the button's earlier click is still running (a save showing a box, a print
// waiting) is refused. A handler that gives the button's Enter another meaning (an event
// filter on the button, or the button's own dialog handling) keeps it. Call once, after
// the QApplication exists.
void InstallEnterPressesButtons();

// Selects a text box's whole text, cursor at the end (Home, then Shift+End).
void SelectAllText(QWidget* widget);

// Selects a box's whole text as it takes the focus, in the same event, so keys already on
// their way (typed fast, or by a scanner, right after a message) replace the text instead
// of joining it; and selects it once more when the focus change is over (a click places
// the caret after the focus came), unless something was typed into the box meanwhile.
// Called from the box's focus-in handling.
void SelectAllOnceFocused(QLineEdit* box);
