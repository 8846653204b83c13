#include "core/Password.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace {
// One small shift for every password of every database: changing it would make every
// stored older-form password unreadable.
constexpr int kShift = 3;

QString shifted(const QString& text, int oddDelta)
{
    const QByteArray in = text.toLatin1();  // characters without a single-byte code become "?"
    QByteArray out(in.size(), '\0');
    for (int i = 0; i < in.size(); ++i) {
        const int code = static_cast<unsigned char>(in.at(i));
        const int delta = (i % 2 == 0) ? oddDelta : -oddDelta;  // index 0 is position 1 (odd)
        out[i] = static_cast<char>((code + delta + 256) % 256);
    }
    return QString::fromLatin1(out);
}

// Blanks only, as the login trims them; other characters count.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

void ensureSodium()
{
    static const int rc = sodium_init();
    if (rc < 0) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

QString MixChars(const QString& text) { return shifted(text, -kShift); }

QString UnmixChars(const QString& text) { return shifted(text, kShift); }

bool PasswordCharsAllowed(const QString& password)
{
    for (const QChar c : password)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

QString PasswordCharsMessage()
{
    return QStringLiteral("Password hanya boleh berisi huruf, angka, spasi dan tanda baca biasa !");
}

QString HashUserPassword(const QString& password)
{
    if (IsBlankPassword(password)) throw std::invalid_argument("a blank password is never stored");
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("password hashing failed (out of memory)");
    return QString::fromLatin1(out);
}

bool IsBlankPassword(const QString& password) { return trimBlanks(password).isEmpty(); }

bool IsLegacyPassword(const QString& stored) { return !stored.startsWith(QLatin1String("$argon2")); }

bool VerifyUserPassword(const QString& stored, const QString& typed)
{
    const QString pw = trimBlanks(typed);
    // A blank password never signs in, whatever the row holds (an empty or NULL Password
    // would otherwise match blanks).
    if (pw.isEmpty() || stored.isEmpty()) return false;
    if (stored.startsWith(QLatin1String("$argon2"))) {
        ensureSodium();
        const QByteArray hash = stored.toLatin1();
        const QByteArray bytes = pw.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                        static_cast<unsigned long long>(bytes.size()))
            == 0;
    }
    return UnmixChars(stored) == pw;
}
