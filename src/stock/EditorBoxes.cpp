#include "stock/EditorBoxes.h"

#include <QEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"

namespace {

class BoxWatcher : public QObject {
public:
    BoxWatcher(QLineEdit* box, bool select, bool format) : QObject(box), select_(select), format_(format)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn && select_) QTimer::singleShot(0, box, [box] { box->selectAll(); });
        if (event->type() == QEvent::FocusOut && format_) {
            if (const auto v = ParseNumber(box->text())) box->setText(FormatStandard(*v));
        }
        return false;
    }

private:
    bool select_;
    bool format_;
};

}  // namespace

void SetUpNumberBox(QLineEdit* box, BoxKeys keys, bool selectOnEntry)
{
    const QString pattern = keys == BoxKeys::Amount ? QStringLiteral("[-0-9.,]*") : QStringLiteral("[-0-9.]*");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    new BoxWatcher(box, selectOnEntry, keys == BoxKeys::Amount);
}

void SelectOnEntry(QLineEdit* box) { new BoxWatcher(box, true, false); }

std::optional<double> ReadNumberBox(QLineEdit* box, const QString& caption, QWidget* parent)
{
    if (const auto v = ParseNumber(box->text())) return v;
    Messages::warning(QStringLiteral("Isi %1 dengan angka yang benar !").arg(caption.trimmed()),
                      QStringLiteral("Pesan"), parent);
    box->setFocus();
    return std::nullopt;
}

QString ClockText() { return Clock::instance().time().toString(QStringLiteral("HH:mm:ss")); }
