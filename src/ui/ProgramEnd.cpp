#include "ui/ProgramEnd.h"

#include <QCoreApplication>

namespace {
std::function<void(int)>& endHandler()
{
    static std::function<void(int)> f;
    return f;
}
}  // namespace

void EndProgram(int code)
{
    if (endHandler()) {
        endHandler()(code);
        return;
    }
    // Leave the event loop; RunApplication then deletes every window without running
    // their closing work.
    QCoreApplication::exit(code);
}

void SetEndProgramHandler(std::function<void(int)> handler) { endHandler() = std::move(handler); }
