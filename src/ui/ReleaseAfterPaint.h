#pragma once
// Lets go of a list's previous rows only after the list has painted its new ones: freeing
// tens of thousands of cells takes milliseconds the user should not wait for before
// seeing the result; a worker then frees them. A widget that is not visible has nothing
// to paint: a worker lets go of them at once.
#include <QWidget>
#include <memory>
#include <type_traits>

void HoldUntilPainted(QWidget* widget, std::shared_ptr<const void> value);

// Keeps value alive until widget's next paint has been flushed, then frees it on a worker.
template <typename T> void ReleaseAfterPaint(QWidget* widget, T&& value)
{
    HoldUntilPainted(widget, std::make_shared<const std::decay_t<T>>(std::forward<T>(value)));
}
