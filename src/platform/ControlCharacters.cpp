#include "platform/ControlCharacters.h"

bool IsUnstorableAt(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (IsControlCharacter(c) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return true;
    if (c.isHighSurrogate()) {
        if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) return true;
        return QChar::category(QChar::surrogateToUcs4(c, text[i + 1])) == QChar::Other_Format;
    }
    if (c.isLowSurrogate()) {
        if (i == 0 || !text[i - 1].isHighSurrogate()) return true;
        return QChar::category(QChar::surrogateToUcs4(text[i - 1], c)) == QChar::Other_Format;
    }
    return c.category() == QChar::Other_Format;
}

bool HoldsControlCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsUnstorableAt(text, i)) return true;
    return false;
}

QByteArray DeviceBytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == QChar::Nbsp)
            out.append(' ');
        else
            out.append(u <= 0xFF && !IsUnstorableAt(text, i) ? static_cast<char>(u) : '?');
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    }
    return out;
}
