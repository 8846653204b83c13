#include "platform/ControlCharacters.h"

QByteArray DeviceBytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        out.append(u <= 0xFF && !IsControlCharacter(c) ? static_cast<char>(u) : '?');
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    }
    return out;
}
