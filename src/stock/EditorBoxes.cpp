#include "stock/EditorBoxes.h"

#include <QEvent>
#include <QTimer>

#include <QPalette>

#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "ui/NumberBox.h"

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
            if (const auto v = ReadBoxNumber(box).value) box->setText(FormatStandard(*v));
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
    // Every figure the editors hold (prices, discount, stock counts) is 0 or more.
    MakeNumberBox(box, NumberBoxRules {keys == BoxKeys::Amount ? NumberKind::Amount : NumberKind::Quantity,
                                       NumberSign::NonNegative, true, keys == BoxKeys::Percent ? 100.0 : 0.0});
    new BoxWatcher(box, selectOnEntry, keys == BoxKeys::Amount);
}

void SelectOnEntry(QLineEdit* box) { new BoxWatcher(box, true, false); }

std::optional<double> ReadNumberBox(QLineEdit* box, const QString& caption, QWidget* parent)
{
    const NumberEntry e = ReadBoxNumber(box);
    if (e.value) return e.value;
    QString text = QStringLiteral("Isi %1 dengan angka yang benar !").arg(caption.trimmed());
    if (e.refusal != kNotANumberMessage) text += QStringLiteral("\r\n") + e.refusal;  // too large, or below 0
    Messages::warning(text, QStringLiteral("Pesan"), parent);
    box->setFocus();
    return std::nullopt;
}

QString ClockText() { return Clock::instance().time().toString(QStringLiteral("HH:mm:ss")); }

QLineEdit* Box(QWidget* parent, const QString& name, const QString& text)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}

QLabel* Caption(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLabel* HeadingBand(QWidget* parent, const QString& name, const QString& text)
{
    QLabel* band = Caption(parent, name, text);
    band->setFont(SansFont(14, true));
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, QColor(46, 109, 216));
    p.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(p);
    band->setMinimumHeight(34);
    return band;
}
