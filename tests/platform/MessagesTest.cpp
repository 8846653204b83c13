#include <gtest/gtest.h>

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
