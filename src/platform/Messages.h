#pragma once
// The one way the program shows message boxes. Windows call Messages::information,
// warning, critical or question; a test installs a recorder that keeps every box and
// answers questions from a script, so no real modal box ever opens in a test.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// The application title every box without a title of its own carries.
inline const QString kAppTitle = QStringLiteral("Kelvorant Cashier");

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

struct MessageBox {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultAnswer = MsgAnswer::Ok;
};

// Where boxes go. The real sink shows QMessageBox; tests install a MessageRecorder.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MsgAnswer show(const MessageBox& box, QWidget* parent) = 0;
};

class Messages {
public:
    // An empty title means the application title.
    static void information(const QString& text, const QString& title = QString(), QWidget* parent = nullptr);
    static void warning(const QString& text, const QString& title = QString(), QWidget* parent = nullptr);
    static void critical(const QString& text, const QString& title = QString(), QWidget* parent = nullptr);
    // A box with only an OK button and no icon.
    static void plain(const QString& text, const QString& title = QString(), QWidget* parent = nullptr);
    // Yes/No question; true for Yes. defaultYes chooses the button that Enter presses.
    static bool question(const QString& text, const QString& title = QString(), bool defaultYes = true,
                         QWidget* parent = nullptr, MsgIcon icon = MsgIcon::Question);
    // Any other combination.
    static MsgAnswer show(const MessageBox& box, QWidget* parent = nullptr);

    // Replaces the sink (tests); returns the previous one. Passing nullptr restores the real boxes.
    static std::shared_ptr<MessageSink> setSink(std::shared_ptr<MessageSink> sink);
    static std::shared_ptr<MessageSink> sink();
};

// Keeps every box shown and answers questions from a script (front first); with the
// script empty a question gets its default answer.
class MessageRecorder : public MessageSink {
public:
    MsgAnswer show(const MessageBox& box, QWidget* parent) override;
    std::vector<MessageBox> boxes;
    std::vector<MsgAnswer> script;
    // Called after a box is recorded (e.g. to close a window from inside a handler).
    std::function<void(const MessageBox&)> onShow;
    QStringList texts() const;
    void clear() { boxes.clear(); }
};

// Installs a recorder for the life of the object and restores the previous sink.
class ScopedMessageRecorder {
public:
    ScopedMessageRecorder();
    ~ScopedMessageRecorder();
    MessageRecorder& operator*() { return *rec_; }
    MessageRecorder* operator->() { return rec_.get(); }

private:
    std::shared_ptr<MessageRecorder> rec_;
    std::shared_ptr<MessageSink> prev_;
};
