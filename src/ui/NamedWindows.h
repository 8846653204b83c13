#pragma once
// Windows of one subsystem that another opens by name, without including its header:
// the owning subsystem installs an opener at start-up, a caller opens by name. The
// report list opens the shift closing as "Closing".
#include <QString>
#include <functional>

// Installs (or, with an empty function, removes) the opener of a window name.
void SetNamedWindowOpener(const QString& name, std::function<void()> opener);
// Opens the named window; false (and the fault reported, ui/MissingPeer.h) when no
// subsystem installed it.
bool OpenNamedWindow(const QString& name);
