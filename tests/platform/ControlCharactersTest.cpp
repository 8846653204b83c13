// One rule for the characters no stored text holds and no device gets from data: C0, DEL
// and C1 controls, the line and paragraph separators, format characters and halves of
// surrogate pairs. The text boxes drop them as they arrive (a key, a paste, text set from
// code); the device bytes print them as "?".
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "platform/ControlCharacters.h"
#include "ui/CleanText.h"

namespace {

TEST(ControlCharactersTest, EveryControlAndSeparatorIsRefusedAndPrintedAsAQuestionMark)
{
    struct Case {
        char16_t c;
        bool refused;
    };
    const Case cases[] = {
        {0x00, true},   {0x05, true},   {0x09, true},   {0x0A, true},   {0x1B, true},    {0x1F, true},
        {0x20, false},  {0x41, false},  {0x7E, false},  {0x7F, true},   {0x80, true},    {0x85, true},
        {0x9B, true},   {0x9F, true},   {0xA0, false},  {0xA9, false},  {0xAD, true},    {0xFF, false},
        {0x2028, true}, {0x2029, true}, {0x200B, true}, {0x202E, true}, {0x20AC, false}, {0x2027, false},
    };
    for (const Case& k : cases) {
        const QString text = QStringLiteral("A") + QChar(k.c) + QStringLiteral("B");
        EXPECT_EQ(IsUnstorableAt(text, 1), k.refused) << std::hex << int(k.c);
        EXPECT_EQ(HoldsControlCharacter(text), k.refused) << std::hex << int(k.c);
        EXPECT_EQ(WithoutControlCharacters(text), k.refused ? QStringLiteral("AB") : text) << std::hex << int(k.c);
        if (k.c <= 0xFF) {
            const QByteArray bytes = DeviceBytes(text);
            ASSERT_EQ(bytes.size(), 3);
            // A no-break space stays in a stored text and is a plain blank on a device.
            const quint8 device = k.refused ? quint8('?') : k.c == 0xA0 ? quint8(' ') : quint8(k.c);
            EXPECT_EQ(quint8(bytes[1]), device) << std::hex << int(k.c);
        }
    }
    // A text from data with C0 and C1 controls among its letters.
    EXPECT_EQ(DeviceBytes(QString::fromUtf16(u"A\x05"
                                             u"B\x9b"
                                             u"C")),
              QByteArray("A?B?C"));
    EXPECT_EQ(DeviceBytes(QString::fromUtf16(u"a\x85"
                                             u"b\x2028"
                                             u"c\x2029"
                                             u"d")),
              QByteArray("a?b?c?d"));
}

TEST(ControlCharactersTest, TextBoxesDropC1ControlsAndSeparatorsTypedPastedOrSet)
{
    QLineEdit box;
    CleanTextBox(&box);
    box.show();
    box.setFocus();
    // A key whose text is a C1 control reaches the box as a key does.
    for (const QString& key : {QStringLiteral("A"), QString(QChar(0x85)), QStringLiteral("B"), QString(QChar(0x9B)),
                               QString(QChar(0x2028)), QStringLiteral("C")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(&box, &press);
    }
    EXPECT_EQ(box.text(), "ABC");
    box.clear();
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"Kopi\x80 Susu\x2029 Gula\x9f"));
    box.paste();
    EXPECT_EQ(box.text(), "Kopi Susu Gula");
    box.setText(QString::fromUtf16(u"x\x9by"));
    EXPECT_EQ(box.text(), "xy");

    // A multi-line box keeps its line breaks (a pasted paragraph separator is one) and
    // drops the rest.
    QPlainTextEdit notes;
    CleanTextBox(&notes);
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"Jl. Satu\x85\nRT\x2028 2\x2029"
                                                             u"Bogor\x9b"));
    notes.paste();
    EXPECT_EQ(notes.toPlainText(), "Jl. Satu\nRT 2\nBogor");
}

}  // namespace
