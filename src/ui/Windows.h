#pragma once
// The one application-wide registry of windows: a window is created on first use and
// the live instance is returned afterwards, so other windows can write its controls and
// call its public operations. A window that is deleted (WA_DeleteOnClose, or deleted by
// its owner) leaves the registry by itself.
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <typeindex>

class Windows {
public:
    // The live instance, created (not shown) when there is none.
    template <class W> static W* get()
    {
        if (W* w = find<W>()) return w;
        W* w = new W();
        registry()[std::type_index(typeid(W))] = w;
        return w;
    }
    // The live instance or nullptr.
    template <class W> static W* find()
    {
        auto it = registry().constFind(std::type_index(typeid(W)));
        if (it == registry().constEnd() || it->isNull()) return nullptr;
        return static_cast<W*>(it->data());
    }
    // Makes w the registered instance of its kind (windows built with arguments).
    template <class W> static void adopt(W* w) { registry()[std::type_index(typeid(W))] = w; }
    // Shows the window (creating it), raises and activates it.
    template <class W> static W* show()
    {
        W* w = get<W>();
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    // Takes a closed window out of the registry (find() then answers nullptr, as after a
    // delete) and keeps it, hidden, for the next opening of its kind (reuse<W>()); a window
    // kept before of the same kind is deleted.
    static void keepForReuse(QWidget* w);
    // The window kept for reuse, registered again; nullptr when none is kept.
    template <class W> static W* reuse()
    {
        QWidget* w = takeKept(std::type_index(typeid(W)));
        if (w) registry()[std::type_index(typeid(W))] = w;
        return static_cast<W*>(w);
    }
    // Deletes every registered window and every kept one (tests, program end).
    static void closeAll();

private:
    static QHash<std::type_index, QPointer<QWidget>>& registry();
    static QHash<std::type_index, QPointer<QWidget>>& kept();
    static QWidget* takeKept(std::type_index type);
};
