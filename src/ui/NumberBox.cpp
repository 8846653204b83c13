#include "ui/NumberBox.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

#include "platform/Messages.h"

namespace {

class NumberBoxValidator : public QValidator {
public:
    NumberBoxValidator(QLineEdit* box, NumberKind kind) : QValidator(box), box_(box), kind_(kind)
    {
        last_ = box->text();
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { last_ = t; });
    }

    State validate(QString& input, int&) const override
    {
        if (input == last_) return toState(CheckNumberEntry(input, kind_));
        QString refusal;
        NumberEntryState state = CheckNumberEntry(input, kind_, &refusal);
        if (insertedLength(input) > 1) {
            // More than one character at once is a paste: it must be a number as it stands.
            if (state == NumberEntryState::Intermediate && !input.trimmed().isEmpty()) {
                state = NumberEntryState::Invalid;
                refusal = kNotANumberMessage;
            }
        } else if (state == NumberEntryState::Invalid && refusal == kNotANumberMessage) {
            // A key at a time: the box's key filter has let the character through, and the
            // text is read when it is entered; only a number beyond the limit is refused now.
            state = NumberEntryState::Intermediate;
        }
        if (state == NumberEntryState::Invalid) refuse(input, refusal);
        return toState(state);
    }

private:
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

    // The message comes once the edit is over, and only when the box undid it: a text
    // set from code is kept as it is and refused by nobody.
    void refuse(const QString& input, const QString& text) const
    {
        QPointer<QLineEdit> box = box_;
        QMetaObject::invokeMethod(
            box_,
            [box, input, text] {
                if (box && box->text() != input) Messages::plain(text, QString(), box->window());
            },
            Qt::QueuedConnection);
    }

    QLineEdit* box_;
    NumberKind kind_;
    QString last_;
};

}  // namespace

void MakeNumberBox(QLineEdit* box, NumberKind kind) { box->setValidator(new NumberBoxValidator(box, kind)); }
