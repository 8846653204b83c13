#include "ui/Windows.h"

QHash<std::type_index, QPointer<QWidget>>& Windows::registry()
{
    static QHash<std::type_index, QPointer<QWidget>> s;
    return s;
}

QHash<std::type_index, QPointer<QWidget>>& Windows::kept()
{
    static QHash<std::type_index, QPointer<QWidget>> s;
    return s;
}

void Windows::keepForReuse(QWidget* w)
{
    const std::type_index type(typeid(*w));
    auto it = registry().find(type);
    if (it != registry().end() && it->data() == w) registry().erase(it);
    QPointer<QWidget>& slot = kept()[type];
    if (slot && slot.data() != w) slot->deleteLater();
    slot = w;
}

QWidget* Windows::takeKept(std::type_index type) { return kept().take(type).data(); }

void Windows::closeAll()
{
    const auto all = registry();
    const auto spare = kept();
    registry().clear();
    kept().clear();
    for (const auto& w : all) delete w.data();
    for (const auto& w : spare) delete w.data();
}
