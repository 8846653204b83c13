#pragma once
// What the number box and the text box with a length share: the box's own length lifted,
// so that every edit, typed, pasted (Ctrl+V, the context menu, a middle click) or dropped,
// reaches the box's judge whole; one that does not fit is refused with a message once the
// edit is over, and the box keeps what it held. Text set from code is the window's own and
// is never refused.
#include <QString>
#include <QValidator>
#include <memory>

class QLineEdit;

class EditJudge : public QValidator {
public:
    explicit EditJudge(QLineEdit* box);

protected:
    QLineEdit* box() const { return box_; }
    // The most characters the box holds; 0: no length of its own.
    int length() const { return length_; }
    // What the box held before the edit being judged.
    const QString& last() const { return last_; }
    // How many characters the edit put in, beside what it kept of the text before: more
    // than one at once is a paste.
    qsizetype insertedLength(const QString& input) const;
    // Where a one-character edit put its character.
    qsizetype insertedAt(const QString& input) const;
    // Shows text once the edit is over, when the box undid it (the box that took the text
    // was set from code, and says nothing).
    void refuse(const QString& input, const QString& text) const;

private:
    struct Pending {
        QString input;
        bool kept;
    };
    QLineEdit* box_;
    int length_ = 0;
    QString last_;
    mutable std::shared_ptr<Pending> pending_;  // the latest refusal not shown yet
};
