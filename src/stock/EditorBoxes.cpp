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
    BoxWatcher(QLineEdit* box, bool select, bool format, bool number)
        : QObject(box), select_(select), format_(format), number_(number)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn) {
            TakeNumberBoxRefusal(box);  // one from before this edit is told already
            before_ = box->text();
            editing_ = true;
            if (select_) QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        if (event->type() == QEvent::FocusOut) {
            // An edit the box refused part of ("125" in a percent box keeps "12") is no
            // value the user meant: the box goes back to what it held before the edit.
            if (number_ && TakeNumberBoxRefusal(box) && editing_) box->setText(before_);
            editing_ = false;
            if (format_)
                if (const auto v = ReadBoxNumber(box).value) box->setText(FormatStandard(*v));
        }
        return false;
    }

private:
    bool select_;
    bool format_;
    bool number_;  // a number box: an edit it refused is taken back on leaving
    QString before_;  // the text when the box took the focus
    bool editing_ = false;  // between taking the focus and losing it
};

}  // namespace

void SetUpNumberBox(QLineEdit* box, BoxKeys keys, bool selectOnEntry)
{
    // Every figure the editors hold (prices, discount, stock counts) is 0 or more.
    MakeNumberBox(box,
                  NumberBoxRules {keys == BoxKeys::Amount ? NumberKind::Amount : NumberKind::Quantity,
                                  NumberSign::NonNegative, true, keys == BoxKeys::Percent ? 100.0 : 0.0});
    new BoxWatcher(box, selectOnEntry, keys == BoxKeys::Amount, true);
}

void SelectOnEntry(QLineEdit* box) { new BoxWatcher(box, true, false, false); }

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
