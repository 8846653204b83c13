#include "ui/Windows.h"

QHash<std::type_index, QPointer<QWidget>>& Windows::registry()
{
    static QHash<std::type_index, QPointer<QWidget>> s;
    return s;
}

void Windows::closeAll()
{
    const auto all = registry();
    registry().clear();
    for (const auto& w : all) delete w.data();
}
