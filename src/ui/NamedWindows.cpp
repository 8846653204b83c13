#include "ui/NamedWindows.h"

#include <QHash>

#include "ui/MissingPeer.h"

namespace {
QHash<QString, std::function<void()>>& openers()
{
    static QHash<QString, std::function<void()>> map;
    return map;
}
}  // namespace

void SetNamedWindowOpener(const QString& name, std::function<void()> opener)
{
    if (opener)
        openers().insert(name, std::move(opener));
    else
        openers().remove(name);
}

bool OpenNamedWindow(const QString& name)
{
    const auto it = openers().constFind(name);
    if (it == openers().constEnd() || !*it) {
        ReportMissingPeer(QStringLiteral("OpenNamedWindow(%1)").arg(name));
        return false;
    }
    (*it)();
    return true;
}
