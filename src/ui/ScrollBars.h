#pragma once
// A list whose new rows all fit no longer needs its vertical scroll bar, but the view hides
// it only from a queued call: the bar would first be painted with its new range and the
// rows at the narrower width, then both again. Hiding it at once (the view's own layout of
// its bars, run now) paints the rows once at their final width and never the bar. A list
// that newly needs the bar gets it from the view's queued layout as before.
#include <QAbstractScrollArea>
#include <QScrollBar>

inline void HideUnneededScrollBar(QAbstractScrollArea* area)
{
    const QScrollBar* bar = area->verticalScrollBar();
    if (!bar->isVisible() || bar->maximum() > bar->minimum()) return;
    // Setting the policy it has lays the bars out again, synchronously.
    area->setVerticalScrollBarPolicy(area->verticalScrollBarPolicy());
}
