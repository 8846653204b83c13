#include "ui/NamedWindows.h"

#include <map>
#include <memory>

#include "ui/EntryPoint.h"

namespace {
using Opener = EntryPoint<void()>;

// One entry point per name. The names the program opens are known from the start, so
// the wiring can be checked before anything is opened; another name gets its own when
// first used.
std::map<QString, std::unique_ptr<Opener>>& openers()
{
    static std::map<QString, std::unique_ptr<Opener>> map;
    return map;
}

Opener& openerOf(const QString& name)
{
    std::unique_ptr<Opener>& o = openers()[name];
    if (!o) o = std::make_unique<Opener>(QStringLiteral("OpenNamedWindow(%1)").arg(name));
    return *o;
}

[[maybe_unused]] const bool knownNames = [] {
    openerOf(QStringLiteral("Closing"));
    return true;
}();
}  // namespace

void SetNamedWindowOpener(const QString& name, std::function<void()> opener) { openerOf(name).set(std::move(opener)); }

bool OpenNamedWindow(const QString& name)
{
    Opener& o = openerOf(name);
    if (!o.installed()) {
        o.reportMissing();
        return false;
    }
    o();
    return true;
}
