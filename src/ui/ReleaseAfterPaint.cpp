#include "ui/ReleaseAfterPaint.h"

#include <QEvent>
#include <QThreadPool>
#include <QTimer>
#include <utility>
#include <vector>

namespace {

// Child of the painted widget: holds the values until its paint, so they are freed with
// the widget at the latest.
class PaintRelease : public QObject {
public:
    explicit PaintRelease(QWidget* widget) : QObject(widget)
    {
        setObjectName(QStringLiteral("kv_releaseAfterPaint"));
        widget->installEventFilter(this);
    }

    void hold(std::shared_ptr<const void> value) { held_.push_back(std::move(value)); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The zero timer runs once the painting under way has been flushed to the screen.
        if (event->type() == QEvent::Paint && !held_.empty() && !scheduled_) {
            scheduled_ = true;
            QTimer::singleShot(0, this, [this] {
                scheduled_ = false;
                // Freeing a hundred thousand rows takes tens of milliseconds and slows the
                // window thread's allocations: a worker lets go of them.
                QThreadPool::globalInstance()->start([held = std::exchange(held_, {})]() mutable { held.clear(); });
            });
        }
        return false;
    }

private:
    std::vector<std::shared_ptr<const void>> held_;
    bool scheduled_ = false;
};

}  // namespace

void HoldUntilPainted(QWidget* widget, std::shared_ptr<const void> value)
{
    if (!widget || !widget->isVisible()) {
        // Nothing to paint first: a worker lets go of it at once.
        QThreadPool::globalInstance()->start([held = std::move(value)]() mutable { held.reset(); });
        return;
    }
    auto* release = static_cast<PaintRelease*>(
        widget->findChild<QObject*>(QStringLiteral("kv_releaseAfterPaint"), Qt::FindDirectChildrenOnly));
    if (!release) release = new PaintRelease(widget);
    release->hold(std::move(value));
}
