#include "ui/ReceivablesWindow.h"

#include "ui/MissingPeer.h"

namespace ReceivablesWindow {

namespace {
Opener& opener()
{
    static Opener o;
    return o;
}
}  // namespace

void Show(const ReceivablesBoxes& boxes, const CustomerReceivables& receivables, QWidget* focusOnClose)
{
    if (opener())
        opener()(boxes, receivables, focusOnClose);
    else
        ReportMissingPeer("ReceivablesWindow::Show");
}

void Install(Opener o) { opener() = std::move(o); }

}  // namespace ReceivablesWindow
