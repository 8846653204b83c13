#pragma once
// Enter moves to the next control. The entry windows treat Return and Enter in a box
// as Tab: an EnterAsTab made for a window watches the window and every widget in it
// (also those added later) and turns those keys into a move to the next control in
// tab order. Widgets that must take Enter themselves (multi-line edits, buttons) are
// excluded.
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

class EnterAsTab : public QObject {
    Q_OBJECT
public:
    // Watches `window` and its descendants; owned by the window.
    explicit EnterAsTab(QWidget* window);
    // Return/Enter on this widget keep their own meaning.
    void exclude(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);
    QPointer<QWidget> window_;
    QSet<const QObject*> excluded_;
};

// Selects a text box's whole text, cursor at the end (Home, then Shift+End).
void SelectAllText(QWidget* widget);
