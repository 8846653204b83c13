#pragma once
// Qt's own words (message box and button box buttons, the file dialog, the print dialog,
// the edit boxes' menus) in Indonesian, as an Indonesian desktop shows them. Debian's Qt
// carries no Indonesian catalogue, so the program carries its own: translations/qt_id.ts,
// compiled by Qt's lrelease at build time and built in as a resource.
#include <QString>

namespace QtTranslation {
// The compiled catalogue inside the program.
inline const QString kCatalogue = QStringLiteral(":/translations/qt_id.qm");

// Loads the catalogue into the application's one translator for Qt's words; call it once
// the application object exists and before the first window is made (a window takes its
// words when it is built). False (and logged) when the catalogue cannot be loaded.
bool install();
}  // namespace QtTranslation
