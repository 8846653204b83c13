#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "platform/EnterAsTab.h"
#include "platform/Messages.h"

namespace {

TEST(Messages, RecorderKeepsEveryBoxWithTheAppTitleByDefault)
{
    ScopedMessageRecorder rec;
    Messages::information("Data tersimpan");
    Messages::warning("Stok tidak cukup", "Peringatan");
    Messages::plain("Selesai");

    ASSERT_EQ(rec->boxes.size(), 3u);
    EXPECT_EQ(rec->boxes[0].text, "Data tersimpan");
    EXPECT_EQ(rec->boxes[0].title, kAppTitle);
    EXPECT_EQ(rec->boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(rec->boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(rec->boxes[1].title, "Peringatan");
    EXPECT_EQ(rec->boxes[1].icon, MsgIcon::Warning);
    EXPECT_EQ(rec->boxes[2].icon, MsgIcon::None);
    EXPECT_EQ(rec->texts(), QStringList({"Data tersimpan", "Stok tidak cukup", "Selesai"}));
}

TEST(Messages, QuestionsTakeTheScriptThenTheDefault)
{
    ScopedMessageRecorder rec;
    rec->script = {MsgAnswer::No, MsgAnswer::Yes};
    Messages::information("not a question");  // leaves the script alone
    EXPECT_FALSE(Messages::question("Hapus?"));
    EXPECT_TRUE(Messages::question("Simpan?", QString(), false));
    EXPECT_TRUE(rec->script.empty());

    EXPECT_TRUE(Messages::question("Lanjut?", QString(), true));
    EXPECT_FALSE(Messages::question("Keluar?", QString(), false));

    ASSERT_EQ(rec->boxes.size(), 5u);
    EXPECT_EQ(rec->boxes[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(rec->boxes[1].icon, MsgIcon::Question);
    EXPECT_EQ(rec->boxes[1].defaultAnswer, MsgAnswer::Yes);
    EXPECT_EQ(rec->boxes[4].defaultAnswer, MsgAnswer::No);
}

TEST(Messages, ScopedRecorderRestoresThePreviousSink)
{
    const auto before = Messages::sink();
    {
        ScopedMessageRecorder rec;
        EXPECT_NE(Messages::sink(), before);
        int calls = 0;
        rec->onShow = [&](const MessageBox& b) {
            ++calls;
            EXPECT_EQ(b.text, "x");
        };
        Messages::critical("x");
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(rec->boxes.at(0).icon, MsgIcon::Critical);
    }
    EXPECT_EQ(Messages::sink(), before);
}

}  // namespace

namespace {

// Shows a real box from `ask` and, once it is up, sends it `keys` (Tab moves between its
// buttons, Enter answers). The window behind it moves on with Enter in its boxes.
MsgAnswer AnswerWithKeys(QWidget* parent, const std::function<MsgAnswer()>& ask, const QList<Qt::Key>& keys)
{
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == parent) return;
        poll.stop();
        for (Qt::Key k : keys) QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, k);
    });
    poll.start();
    return ask();
}

}  // namespace

// A real box or question answers Enter with its default button (or the button Tab moved
// to), over a window whose own boxes turn Enter into Tab.
TEST(Messages, EnterAnswersARealBoxWithItsDefault)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(&window));
    new EnterAsTab(&window);
    window.show();
    const std::shared_ptr<MessageSink> previous = Messages::setSink(nullptr);  // the real boxes
    const auto question = [&](bool defaultYes) {
        return [&window, defaultYes] {
            return Messages::question(QStringLiteral("Apakah yakin?"), QString(), defaultYes, &window) ? MsgAnswer::Yes
                                                                                                       : MsgAnswer::No;
        };
    };
    const struct {
        const char* name;
        std::function<MsgAnswer()> ask;
        QList<Qt::Key> keys;
        MsgAnswer expected;
    } cases[] = {
        {"information",
         [&] {
             Messages::warning(QStringLiteral("Data harus dilengkapi ! "), QStringLiteral("PESAN"), &window);
             return MsgAnswer::Ok;
         },
         {Qt::Key_Return},
         MsgAnswer::Ok},
        {"question, Yes by default", question(true), {Qt::Key_Return}, MsgAnswer::Yes},
        {"question, No by default", question(false), {Qt::Key_Enter}, MsgAnswer::No},
        {"question, Tab to the other button", question(true), {Qt::Key_Tab, Qt::Key_Return}, MsgAnswer::No},
        {"three buttons, Cancel by default",
         [&] {
             MessageBox b;
             b.text = QStringLiteral("Simpan perubahan?");
             b.buttons = MsgButtons::YesNoCancel;
             b.defaultAnswer = MsgAnswer::Cancel;
             return Messages::show(b, &window);
         },
         {Qt::Key_Return},
         MsgAnswer::Cancel},
    };
    for (const auto& c : cases) EXPECT_EQ(AnswerWithKeys(&window, c.ask, c.keys), c.expected) << c.name;
    Messages::setSink(previous);
}
