#pragma once
// Hands the events of the objects it watches to a function: for the events a window's own
// filter does not pass on (focus, key release, mouse) and for controls built in code.
#include <QKeyEvent>
#include <QObject>
#include <functional>

class EventHook : public QObject {
public:
    EventHook(QObject* parent, std::function<bool(QObject*, QEvent*)> handler)
        : QObject(parent), handler_(std::move(handler))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return handler_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> handler_;
};

// Return or the keypad's Enter.
inline bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
