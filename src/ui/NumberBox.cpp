#include "ui/NumberBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <cmath>

#include "platform/Messages.h"

#include "ui/EditJudge.h"

namespace {

constexpr const char* kRefusedProperty = "numberBoxRefused";  // set by EditJudge::refuse

class NumberBoxValidator : public EditJudge {
public:
    NumberBoxValidator(QLineEdit* box, const NumberBoxRules& rules) : EditJudge(box), rules_(rules) { }

    State validate(QString& input, int&) const override
    {
        if (input == last()) return toState(check(input, nullptr));
        QString refusal;
        NumberEntryState state = check(input, &refusal);
        const qsizetype inserted = insertedLength(input);
        if (inserted == 1) {
            const QChar key = input[insertedAt(input)];
            if (rules_.sign == NumberSign::NonNegative && key == u'-') {
                refuse(input, kNegativeMessage);  // wherever it is typed
                return Invalid;
            }
        }
        if (inserted == 1 && tooLong(input)) return Invalid;  // a key beyond the box's length, as ever
        if (inserted > 1) {
            // More than one character at once is a paste: it must be a number as it stands,
            // and fit the box whole.
            if (state == NumberEntryState::Intermediate && !input.trimmed().isEmpty()) {
                state = NumberEntryState::Invalid;
                refusal = kNotANumberMessage;
            }
            if (state != NumberEntryState::Invalid && tooLong(input)) {
                state = NumberEntryState::Invalid;
                refusal = ParseNumber(input) ? TooLargeMessage(std::pow(10.0, length()) - 1) : kNotANumberMessage;
            }
        } else if (state == NumberEntryState::Invalid && refusal == kNotANumberMessage) {
            // A key at a time: the box's key filter has let the character through, and the
            // text is read when it is entered; only a number beyond the limit is refused now.
            state = NumberEntryState::Intermediate;
        }
        if (state == NumberEntryState::Invalid) refuse(input, refusal);
        return toState(state);
    }

    // Enter in the box, or the box left, with a text that no number reads from: the box
    // says why, once the key or the focus change is over, and keeps the text selected.
    void fixup(QString& input) const override
    {
        if (!rules_.judgedWhenEntered || input.trimmed().isEmpty()) return;
        // The box loses the focus to a message over its window: judged already.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != box()->window()) return;
        QString refusal;
        if (check(input, &refusal) == NumberEntryState::Acceptable) return;
        if (refusal.isEmpty()) refusal = kNotANumberMessage;
        QPointer<QLineEdit> b = box();
        QMetaObject::invokeMethod(
            b,
            [b, input, refusal] {
                if (!b || !b->isVisible() || b->text() != input) return;
                Messages::plain(refusal, QString(), b->window());
                if (b && b->isVisible() && b->isEnabled() && b->window()->isVisible()) {
                    b->setFocus(Qt::OtherFocusReason);
                    b->selectAll();
                }
            },
            Qt::QueuedConnection);
    }

    const NumberBoxRules& rules() const { return rules_; }

private:
    NumberEntryState check(const QString& input, QString* refusal) const
    {
        const NumberEntryState state = CheckNumberEntry(input, rules_.kind, refusal, rules_.sign);
        if (state != NumberEntryState::Acceptable || rules_.max <= 0) return state;
        if (ParseNumber(input).value_or(0) <= rules_.max) return state;
        if (refusal) *refusal = TooLargeMessage(rules_.max);
        return NumberEntryState::Invalid;
    }

    bool tooLong(const QString& input) const { return length() > 0 && input.size() > length(); }

    static State toState(NumberEntryState s)
    {
        switch (s) {
        case NumberEntryState::Acceptable:
            return Acceptable;
        case NumberEntryState::Intermediate:
            return Intermediate;
        case NumberEntryState::Invalid:
            break;
        }
        return Invalid;
    }

    NumberBoxRules rules_;
};

}  // namespace

bool IsNumberBox(const QLineEdit* box) { return dynamic_cast<const NumberBoxValidator*>(box->validator()); }

bool TakeNumberBoxRefusal(QLineEdit* box)
{
    if (!box->property(kRefusedProperty).toBool()) return false;
    box->setProperty(kRefusedProperty, false);
    return true;
}

QString TooLargeMessage(double limit)
{
    return QStringLiteral("Maaf, angka terlalu besar, paling banyak %1 !!")
        .arg(FormatNumber(limit, QStringLiteral("#,##0")));
}

void MakeNumberBox(QLineEdit* box, NumberKind kind) { MakeNumberBox(box, NumberBoxRules {kind}); }

void MakeNumberBox(QLineEdit* box, const NumberBoxRules& rules)
{
    box->setValidator(new NumberBoxValidator(box, rules));
}

NumberEntry ReadBoxNumber(const QLineEdit* box)
{
    NumberBoxRules rules;
    if (const auto* v = dynamic_cast<const NumberBoxValidator*>(box->validator())) rules = v->rules();
    NumberEntry e = ReadNumberEntry(box->text(), rules.kind, rules.sign);
    if (e.value && rules.max > 0 && *e.value > rules.max) {
        e.value.reset();
        e.refusal = TooLargeMessage(rules.max);
    }
    return e;
}
