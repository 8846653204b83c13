#pragma once
// The open receivables window as the sales screen reaches it: the customers subsystem
// installs it at start-up. With nothing installed the call does nothing but report the
// fault (ui/MissingPeer.h).
#include <QString>
#include <QWidget>
#include <functional>

#include "core/CustomerReceivables.h"

// The five boxes the window copies from the sales screen, as they are shown there.
struct ReceivablesBoxes {
    QString txtkode, txtnama;
    QString Text1;  // credit limit
    QString Text2;  // credit used
    QString Text3;  // remaining limit
};

namespace ReceivablesWindow {

using Opener = std::function<void(const ReceivablesBoxes&, const CustomerReceivables&, QWidget* focusOnClose)>;
void Show(const ReceivablesBoxes& boxes, const CustomerReceivables& receivables, QWidget* focusOnClose);
void Install(Opener opener);

}  // namespace ReceivablesWindow
