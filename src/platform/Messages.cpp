#include "platform/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>
#include <QWidget>

#include "platform/Log.h"

namespace {

QMessageBox::StandardButton toButton(MsgAnswer a)
{
    switch (a) {
    case MsgAnswer::Ok:
        return QMessageBox::Ok;
    case MsgAnswer::Yes:
        return QMessageBox::Yes;
    case MsgAnswer::No:
        return QMessageBox::No;
    case MsgAnswer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons toButtons(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon toIcon(MsgIcon i)
{
    switch (i) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

bool offers(MsgButtons b, MsgAnswer a)
{
    switch (b) {
    case MsgButtons::Ok:
        return a == MsgAnswer::Ok;
    case MsgButtons::YesNo:
        return a == MsgAnswer::Yes || a == MsgAnswer::No;
    case MsgButtons::YesNoCancel:
        return a != MsgAnswer::Ok;
    case MsgButtons::OkCancel:
        return a == MsgAnswer::Ok || a == MsgAnswer::Cancel;
    }
    return false;
}

// The answer a box gives when nobody chooses: its default button, or its first one
// when the default names a button the box does not have.
MsgAnswer defaultOf(const MessageBox& box)
{
    if (offers(box.buttons, box.defaultAnswer)) return box.defaultAnswer;
    switch (box.buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Yes;
    default:
        return MsgAnswer::Ok;
    }
}

// The real boxes.
class QtMessageSink : public MessageSink {
public:
    MsgAnswer show(const MessageBox& box, QWidget* parent) override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // No widgets to show a box with (a command-line run): say it on stderr.
            QTextStream(stderr) << box.title << ": " << box.text << Qt::endl;
            return defaultOf(box);
        }
        QMessageBox mb(toIcon(box.icon), box.title, box.text, toButtons(box.buttons), parent);
        mb.setDefaultButton(toButton(defaultOf(box)));
        // Escape answers No (or Cancel) on a question, as the system's boxes did.
        if (box.buttons == MsgButtons::YesNo) mb.setEscapeButton(QMessageBox::No);
        const int r = mb.exec();
        switch (r) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        default:
            return box.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
        }
    }
};

// Every box goes to the log with its title and the window it belongs to, on one line:
// errors as critical, warnings as warnings, the rest as information.
void logBox(const MessageBox& box, QWidget* parent)
{
    QWidget* window = parent ? parent->window() : QApplication::activeWindow();
    const QString where = window ? window->objectName() : QString();
    QString text = box.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).replace(QLatin1Char('\n'), QStringLiteral(" / "));
    const QString line
        = QStringLiteral("box [%1] in %2: %3").arg(box.title, where.isEmpty() ? QStringLiteral("-") : where, text);
    if (box.icon == MsgIcon::Critical)
        qCCritical(lcUi).noquote() << line;
    else if (box.icon == MsgIcon::Warning)
        qCWarning(lcUi).noquote() << line;
    else
        qCInfo(lcUi).noquote() << line;
}

std::shared_ptr<MessageSink>& currentSink()
{
    static std::shared_ptr<MessageSink> sink = std::make_shared<QtMessageSink>();
    return sink;
}

void showSimple(const QString& text, const QString& title, QWidget* parent, MsgIcon icon)
{
    MessageBox box;
    box.text = text;
    box.title = title;
    box.icon = icon;
    box.buttons = MsgButtons::Ok;
    box.defaultAnswer = MsgAnswer::Ok;
    Messages::show(box, parent);
}

}  // namespace

void Messages::information(const QString& text, const QString& title, QWidget* parent)
{
    showSimple(text, title, parent, MsgIcon::Information);
}

void Messages::warning(const QString& text, const QString& title, QWidget* parent)
{
    showSimple(text, title, parent, MsgIcon::Warning);
}

void Messages::critical(const QString& text, const QString& title, QWidget* parent)
{
    showSimple(text, title, parent, MsgIcon::Critical);
}

void Messages::plain(const QString& text, const QString& title, QWidget* parent)
{
    showSimple(text, title, parent, MsgIcon::None);
}

bool Messages::question(const QString& text, const QString& title, bool defaultYes, QWidget* parent, MsgIcon icon)
{
    MessageBox box;
    box.text = text;
    box.title = title;
    box.icon = icon;
    box.buttons = MsgButtons::YesNo;
    box.defaultAnswer = defaultYes ? MsgAnswer::Yes : MsgAnswer::No;
    return show(box, parent) == MsgAnswer::Yes;
}

MsgAnswer Messages::show(const MessageBox& box, QWidget* parent)
{
    MessageBox b = box;
    if (b.title.isEmpty()) b.title = kAppTitle;
    logBox(b, parent);
    // Hold a reference: a recorder's onShow may replace the sink while it runs.
    std::shared_ptr<MessageSink> s = currentSink();
    return s->show(b, parent);
}

std::shared_ptr<MessageSink> Messages::setSink(std::shared_ptr<MessageSink> sink)
{
    std::shared_ptr<MessageSink> prev = currentSink();
    currentSink() = sink ? std::move(sink) : std::make_shared<QtMessageSink>();
    return prev;
}

std::shared_ptr<MessageSink> Messages::sink() { return currentSink(); }

MsgAnswer MessageRecorder::show(const MessageBox& box, QWidget* parent)
{
    boxes.push_back(box);
    MsgAnswer answer = defaultOf(box);
    // Only a box with a choice takes an answer from the script.
    if (box.buttons != MsgButtons::Ok && !script.empty()) {
        answer = script.front();
        script.erase(script.begin());
    }
    if (onShow) onShow(box);
    return answer;
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const MessageBox& b : boxes) out << b.text;
    return out;
}

ScopedMessageRecorder::ScopedMessageRecorder()
    : rec_(std::make_shared<MessageRecorder>()), prev_(Messages::setSink(rec_))
{ }

ScopedMessageRecorder::~ScopedMessageRecorder() { Messages::setSink(prev_); }
