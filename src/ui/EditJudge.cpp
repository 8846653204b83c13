#include "ui/EditJudge.h"

#include <QLineEdit>
#include <QPointer>

#include "platform/Messages.h"

namespace {
constexpr int kNoLength = 32767;  // QLineEdit's own "no limit"
}

EditJudge::EditJudge(QLineEdit* box) : QValidator(box), box_(box)
{
    // The box's own length would cut a paste before the judge sees it ("5000" would arrive
    // as "50"): the judge keeps the length instead, and sees every edit whole.
    if (box->maxLength() < kNoLength) {
        length_ = box->maxLength();
        box->setMaxLength(kNoLength);
    }
    last_ = box->text();
    QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& t) {
        // What the box holds now: a handler before this one may have changed it again.
        last_ = box_->text();
        // The box took the text it was about to refuse: it was set from code, not typed.
        if (pending_ && t == pending_->input) pending_->kept = true;
    });
}

qsizetype EditJudge::insertedLength(const QString& input) const
{
    const qsizetype n = qMin(input.size(), last_.size());
    qsizetype prefix = 0;
    while (prefix < n && input[prefix] == last_[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < n - prefix && input[input.size() - 1 - suffix] == last_[last_.size() - 1 - suffix]) ++suffix;
    return input.size() - prefix - suffix;
}

qsizetype EditJudge::insertedAt(const QString& input) const
{
    const qsizetype n = qMin(input.size(), last_.size());
    qsizetype prefix = 0;
    while (prefix < n && input[prefix] == last_[prefix]) ++prefix;
    return qMin(prefix, input.size() - 1);
}

void EditJudge::refuse(const QString& input, const QString& text) const
{
    // The message comes once the edit is over, and only when the box undid it: a text
    // set from code is kept as it is and refused by nobody, even when the window replaces
    // it again before the message would come.
    QPointer<QLineEdit> box = box_;
    auto pending = std::make_shared<Pending>(Pending {input, false});
    pending_ = pending;
    QMetaObject::invokeMethod(
        box_,
        [box, pending, text] {
            if (box && !pending->kept && box->text() != pending->input) {
                box->setProperty("numberBoxRefused", true);  // before the box takes the focus away
                Messages::plain(text, QString(), box->window());
            }
        },
        Qt::QueuedConnection);
}
