#include "ui/NumberBox.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <cmath>
#include <memory>

#include "platform/Messages.h"

namespace {

constexpr const char* kRefusedProperty = "numberBoxRefused";

class NumberBoxValidator : public QValidator {
public:
    NumberBoxValidator(QLineEdit* box, const NumberBoxRules& rules) : QValidator(box), box_(box), rules_(rules)
    {
        // The box's own length would cut a paste before this sees it ("5000" would arrive
        // as "50"): the validator keeps the length instead, and sees every edit whole.
        if (box->maxLength() < kNoLength) {
            length_ = box->maxLength();
            box->setMaxLength(kNoLength);
        }
        last_ = box->text();
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& t) {
            last_ = t;
            // The box took the text it was about to refuse: it was set from code, not typed.
            if (pending_ && t == pending_->input) pending_->kept = true;
        });
    }

    State validate(QString& input, int&) const override
    {
        if (input == last_) return toState(check(input, nullptr));
        QString refusal;
        NumberEntryState state = check(input, &refusal);
        const qsizetype inserted = insertedLength(input);
        if (inserted == 1) {
            const QChar key = input[insertedAt(input)];
            if (rules_.dropOtherKeys && !isNumberCharacter(key)) return Invalid;  // as a key filter would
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
                refusal = ParseNumber(input) ? TooLargeMessage(std::pow(10.0, length_) - 1) : kNotANumberMessage;
            }
        } else if (state == NumberEntryState::Invalid && refusal == kNotANumberMessage) {
            // A key at a time: the box's key filter has let the character through, and the
            // text is read when it is entered; only a number beyond the limit is refused now.
            state = NumberEntryState::Intermediate;
        }
        if (state == NumberEntryState::Invalid) refuse(input, refusal);
        return toState(state);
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

    bool tooLong(const QString& input) const { return length_ > 0 && input.size() > length_; }

    static bool isNumberCharacter(QChar c)
    {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c == u'+';
    }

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

    // How many characters the edit put in, beside what it kept of the text before.
    qsizetype insertedLength(const QString& input) const
    {
        const qsizetype n = qMin(input.size(), last_.size());
        qsizetype prefix = 0;
        while (prefix < n && input[prefix] == last_[prefix]) ++prefix;
        qsizetype suffix = 0;
        while (suffix < n - prefix && input[input.size() - 1 - suffix] == last_[last_.size() - 1 - suffix]) ++suffix;
        return input.size() - prefix - suffix;
    }

    // Where a one-character edit put its character.
    qsizetype insertedAt(const QString& input) const
    {
        const qsizetype n = qMin(input.size(), last_.size());
        qsizetype prefix = 0;
        while (prefix < n && input[prefix] == last_[prefix]) ++prefix;
        return qMin(prefix, input.size() - 1);
    }

    // The message comes once the edit is over, and only when the box undid it: a text
    // set from code is kept as it is and refused by nobody, even when the window replaces
    // it again before the message would come.
    void refuse(const QString& input, const QString& text) const
    {
        QPointer<QLineEdit> box = box_;
        auto pending = std::make_shared<Pending>(Pending {input, false});
        pending_ = pending;
        QMetaObject::invokeMethod(
            box_,
            [box, pending, text] {
                if (box && !pending->kept && box->text() != pending->input) {
                    box->setProperty(kRefusedProperty, true);  // before the box takes the focus away
                    Messages::plain(text, QString(), box->window());
                }
            },
            Qt::QueuedConnection);
    }

    struct Pending {
        QString input;
        bool kept;
    };

    static constexpr int kNoLength = 32767;  // QLineEdit's own "no limit"

    QLineEdit* box_;
    NumberBoxRules rules_;
    int length_ = 0;  // the most characters the box holds; 0: no limit of its own
    QString last_;
    mutable std::shared_ptr<Pending> pending_;  // the latest refusal not shown yet
};

}  // namespace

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
