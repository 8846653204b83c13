#include "ui/CleanText.h"

#include <algorithm>
#include <memory>

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/ControlCharacters.h"
#include "ui/EditJudge.h"

QString WithoutControlCharacters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!IsUnstorableAt(text, i)) out += text[i];
    return out;
}

void CleanTextBox(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        if (!HoldsControlCharacter(text)) return;
        // Counted on the whole text: a pair is judged with both its halves.
        const int cursor = box->cursorPosition();
        int before = 0;
        for (qsizetype i = 0; i < cursor && i < text.size(); ++i)
            if (!IsUnstorableAt(text, i)) ++before;
        const bool typed = box->isModified();
        box->setText(WithoutControlCharacters(text));
        box->setModified(typed);  // still the cashier's text, not one set from data
        box->setCursorPosition(before);
    });
    // What the box held before it was watched.
    const QString held = box->text();
    if (HoldsControlCharacter(held)) box->setText(WithoutControlCharacters(held));
}

namespace {

class TextLengthValidator : public EditJudge {
public:
    explicit TextLengthValidator(QLineEdit* box) : EditJudge(box)
    {
        // Text set from code is cut to the length, as the box always cut it: only what
        // the user puts in is refused rather than cut.
        QObject::connect(box, &QLineEdit::textChanged, this, [this] {
            const QString text = this->box()->text();
            if (text.size() <= length()) return;
            QString cut = text.left(length());
            if (cut.back().isHighSurrogate()) cut.chop(1);  // never half a character
            this->box()->setText(cut);
        });
    }
    using EditJudge::length;

    State validate(QString& input, int&) const override
    {
        if (length() <= 0 || input == last() || stored(input) <= length()) return Acceptable;
        // A paste that does not fit is refused whole; a key past the length is dropped
        // without a word.
        if (insertedLength(input) > 1) refuse(input, TooLongMessage(length()));
        return Invalid;
    }

private:
    // The characters the box keeps of input: a text box drops its control characters.
    qsizetype stored(const QString& input) const
    {
        return box()->echoMode() == QLineEdit::Normal ? WithoutControlCharacters(input).size() : input.size();
    }
};

void cleanDocument(QTextDocument* doc)
{
    // The document's own characters: a line break is a paragraph separator there (kept),
    // so every other control character left in it came in as such ("\t", a lone "\r",
    // NUL, a C1 control, a line separator U+2028...).
    QString chars;
    chars.reserve(doc->characterCount());
    for (int pos = 0; pos < doc->characterCount(); ++pos) chars += doc->characterAt(pos);
    QList<int> found;
    for (int pos = doc->characterCount() - 1; pos >= 0; --pos)
        if (chars[pos] != QChar::ParagraphSeparator && IsUnstorableAt(chars, pos)) found << pos;
    if (found.isEmpty()) return;
    QTextCursor c(doc);
    c.beginEditBlock();
    for (const int pos : found) {  // from the end, so the positions before stay valid
        c.setPosition(pos);
        c.setPosition(pos + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    c.endEditBlock();
}

}  // namespace

void CleanTextBox(QPlainTextEdit* box)
{
    auto busy = std::make_shared<bool>(false);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, busy] {
        if (*busy) return;
        *busy = true;
        cleanDocument(box->document());
        *busy = false;
    });
    cleanDocument(box->document());
}

namespace {
constexpr int kNoLength = 32767;  // QLineEdit's own "no limit"
}

QString TooLongMessage(int length)
{
    return QStringLiteral("Maaf, teks terlalu panjang, paling banyak %1 karakter !!").arg(length);
}

void HoldTextLength(QLineEdit* box)
{
    if (box->validator() || box->maxLength() >= kNoLength) return;
    box->setValidator(new TextLengthValidator(box));
}

int TextLength(const QLineEdit* box)
{
    if (const auto* held = dynamic_cast<const TextLengthValidator*>(box->validator())) return held->length();
    return box->maxLength() < kNoLength ? box->maxLength() : 0;
}

void CleanTextBoxes(QWidget* window)
{
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        // A spin or date box's own editor holds what the box formats, never typed text.
        if (box->validator() || qobject_cast<QAbstractSpinBox*>(box->parent())) continue;
        if (box->echoMode() == QLineEdit::Normal) CleanTextBox(box);
        HoldTextLength(box);
    }
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>()) CleanTextBox(box);
}
