#include "ui/MenuProgress.h"

#include <QPointer>
#include <QProgressBar>

namespace {
QPointer<QProgressBar>& bar()
{
    static QPointer<QProgressBar> b;
    return b;
}
}  // namespace

void MenuProgress::SetBar(QProgressBar* b) { bar() = b; }

void MenuProgress::Set(int value)
{
    if (QProgressBar* p1 = bar()) {
        p1->setMaximum(100);
        p1->setValue(value);
    }
}

void MenuProgress::Show(bool visible)
{
    if (QProgressBar* p1 = bar()) p1->setVisible(visible);
}
