#include "platform/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// A pattern reduced to what shapes the output.
struct Pattern {
    QString prefix;  // literal text before the first placeholder
    QString suffix;  // literal text after the last placeholder
    int intRequired = 0;  // whole digits always shown (from the first '0' on)
    bool grouping = false;  // thousands "," between the whole digits
    bool hasPoint = false;  // the pattern has a decimal point: always written
    int decimals = 0;  // fraction placeholders: the number is rounded to these
    int fracRequired = 0;  // fraction digits always shown (up to the last '0')
};

bool isPlaceholder(QChar c) { return c == u'#' || c == u'0'; }

Pattern parsePattern(QString fmt)
{
    if (fmt.compare(QLatin1String("standard"), Qt::CaseInsensitive) == 0) fmt = QStringLiteral("#,##0.00");

    Pattern p;
    int first = -1, last = -1;
    for (int i = 0; i < fmt.size(); ++i) {
        if (isPlaceholder(fmt[i]) || fmt[i] == u'.') {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) {  // no placeholders at all: the whole number, as a general number
        p.prefix = fmt;
        p.intRequired = 1;
        return p;
    }
    p.prefix = fmt.left(first);
    p.suffix = fmt.mid(last + 1);
    const QString body = fmt.mid(first, last - first + 1);

    const int point = body.indexOf(u'.');
    const QString whole = point < 0 ? body : body.left(point);
    const QString frac = point < 0 ? QString() : body.mid(point + 1);
    p.hasPoint = point >= 0;

    // Whole part: digits from the first '0' to the end are required; a ',' with a
    // placeholder on each side turns on grouping.
    int placeholders = 0;
    int firstZero = -1;
    for (int i = 0; i < whole.size(); ++i) {
        if (isPlaceholder(whole[i])) {
            if (whole[i] == u'0' && firstZero < 0) firstZero = placeholders;
            ++placeholders;
        } else if (whole[i] == u',') {
            bool before = false, after = false;
            for (int j = 0; j < i; ++j) before |= isPlaceholder(whole[j]);
            for (int j = i + 1; j < whole.size(); ++j) after |= isPlaceholder(whole[j]);
            if (before && after) p.grouping = true;
        }
    }
    p.intRequired = firstZero < 0 ? 0 : placeholders - firstZero;

    // Fraction part: every placeholder is a decimal place; those up to the last '0'
    // are always written, the '#' after it only when not a trailing zero.
    int n = 0;
    for (QChar c : frac) {
        if (isPlaceholder(c)) {
            ++n;
            if (c == u'0') p.fracRequired = n;
        }
    }
    p.decimals = n;
    return p;
}

// |value| as decimal digits rounded half away from zero to `decimals` places.
// The double is first taken to 15 significant digits (what it reliably holds), so
// 2.675 rounds to 2.68 as a person reading the number expects.
void decimalDigits(double value, int decimals, std::string& whole, std::string& frac)
{
    // Written as "%.14e" writes it (the same correctly rounded digits), without printf's
    // cost: a sale's screen formats a dozen amounts at every line.
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 14).ptr = '\0';
    // buf: d.dddddddddddddde[+-]XX
    std::string mant;
    const char* s = buf;
    for (; *s && *s != 'e'; ++s)
        if (*s >= '0' && *s <= '9') mant.push_back(*s);
    const int exp10 = *s == 'e' ? std::atoi(s + 1) : 0;
    // value = 0.mant * 10^(exp10 + 1)
    int intDigits = exp10 + 1;
    std::string digits = mant;
    if (intDigits < 0) {  // leading zeros after the point
        digits.insert(0, static_cast<size_t>(-intDigits), '0');
        intDigits = 0;
    }
    const size_t keep = static_cast<size_t>(intDigits + decimals);
    if (digits.size() < keep) digits.append(keep - digits.size(), '0');
    bool carry = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep);
    for (size_t i = keep; carry && i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            carry = false;
        }
    }
    if (carry) {
        digits.insert(digits.begin(), '1');
        ++intDigits;
    }
    whole = digits.substr(0, static_cast<size_t>(intDigits));
    frac = digits.substr(static_cast<size_t>(intDigits));
    const size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? std::string() : whole.substr(nz);
}

// The few patterns a thread writes with, each parsed once: a sale's screen writes a
// dozen amounts in the same pattern at every line.
const Pattern& cachedPattern(const QString& format)
{
    struct Parsed {
        QString format;
        Pattern pattern;
    };
    thread_local std::array<std::optional<Parsed>, 8> parsed;
    thread_local size_t next = 0;
    for (const std::optional<Parsed>& p : parsed)
        if (p && p->format == format) return p->pattern;
    std::optional<Parsed>& slot = parsed[next];
    next = (next + 1) % parsed.size();
    slot = Parsed {format, parsePattern(format)};
    return slot->pattern;
}

}  // namespace

QString FormatNumber(double value, const QString& format)
{
    if (!std::isfinite(value)) return QString();
    const Pattern& p = cachedPattern(format);

    std::string whole, frac;
    decimalDigits(value, p.decimals, whole, frac);

    if (static_cast<int>(whole.size()) < p.intRequired)
        whole.insert(0, static_cast<size_t>(p.intRequired) - whole.size(), '0');
    while (static_cast<int>(frac.size()) > p.fracRequired && !frac.empty() && frac.back() == '0') frac.pop_back();

    // A value that rounds to zero is written without a sign.
    const bool negative = value < 0
        && (whole.find_first_not_of('0') != std::string::npos || frac.find_first_not_of('0') != std::string::npos);

    QString out;
    if (negative) out += u'-';
    out += p.prefix;
    if (p.grouping) {
        const int n = static_cast<int>(whole.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) out += u',';
            out += QChar::fromLatin1(whole[static_cast<size_t>(i)]);
        }
    } else {
        out += QString::fromLatin1(whole.data(), static_cast<qsizetype>(whole.size()));
    }
    if (p.hasPoint) {
        out += u'.';
        out += QString::fromLatin1(frac.data(), static_cast<qsizetype>(frac.size()));
    }
    out += p.suffix;
    return out;
}

double RoundAsFormatted(double value, int decimals)
{
    if (!std::isfinite(value)) return 0.0;
    decimals = std::clamp(decimals, 0, 3);
    const auto textRoute = [&] {
        const QString fmt = decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
        return NumberOr0(FormatNumber(value, fmt));
    };
    const double a = std::fabs(value);
    // Below a ten-thousandth the 15 digits stay below half of the last place kept.
    if (a < 1e-4) return 0.0;
    if (a >= 1e13) return textRoute();
    using U128 = unsigned __int128;
    const auto pow10 = [](int n) {
        U128 p = 1;
        while (n-- > 0) p *= 10;
        return p;
    };
    // a = m * 2^-q exactly: m < 2^53 and, in this range, 9 <= q <= 66.
    int binExp = 0;
    const double frac = std::frexp(a, &binExp);
    const auto m = static_cast<U128>(std::ldexp(frac, 53));
    const int q = 53 - binExp;
    // a's 15 significant digits as "%.14e" gives them (the last one rounded half to even
    // on the exact binary value): digits * 10^(e - 14). The decimal exponent e comes
    // exactly from the quotient's size; the logarithm is only the first guess.
    const U128 ten14 = pow10(14), ten15 = pow10(15);
    int e = static_cast<int>(std::floor(std::log10(a)));
    U128 digits = 0;
    for (int tries = 0; tries < 3 && digits == 0; ++tries) {
        const U128 scaled = m * pow10(14 - e);  // e <= 13, so 14 - e >= 1; at most 2^117
        const U128 quot = scaled >> q;
        if (quot >= ten15) {
            ++e;
        } else if (quot < ten14) {
            --e;
        } else {
            const U128 rem = scaled - (quot << q), half = U128(1) << (q - 1);
            digits = quot + ((rem > half || (rem == half && (quot & 1) != 0)) ? 1 : 0);
        }
    }
    if (digits == 0) return textRoute();
    // Those digits to `decimals` places, halves away from zero: units / 10^decimals.
    const int shift = e - 14 + decimals;
    U128 units = digits;
    if (shift >= 0) {
        units *= pow10(shift);
    } else {
        const U128 div = pow10(-shift);
        units = digits / div + ((digits % div) * 2 >= div ? 1 : 0);
    }
    if (units == 0) return 0.0;  // never "-0"
    if (units > (U128(1) << 53)) return textRoute();
    // An exact whole number over an exact power of ten: one correctly rounded division,
    // the nearest double, as the parse of the text gives it.
    const double r = double(qint64(units)) / double(qint64(pow10(decimals)));
    return value < 0 ? -r : r;
}

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Parses ASCII digits with an optional '.', exactly (no locale involved).
std::optional<double> toDouble(const std::string& s)
{
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> ParseNumber(const QString& text)
{
    qsizetype i = 0, end = text.size();
    while (i < end && isBlank(text[i])) ++i;
    while (end > i && isBlank(text[end - 1])) --end;
    if (i == end) return std::nullopt;

    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') {
        negative = text[i] == u'-';
        ++i;
    }
    std::string digits;
    int wholeDigits = 0, fracDigits = 0;
    bool point = false;
    // Thousands separators only between groups of three: "1,234" but never "12,34,56",
    // which a paste would otherwise read as 123456.
    bool grouped = false;
    int group = 0;  // digits since the last separator
    auto groupEnds = [&] { return !grouped || group == 3; };
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits.push_back(static_cast<char>(c.unicode()));
            (point ? fracDigits : wholeDigits)++;
            if (!point) ++group;
        } else if (c == u',' && !point) {
            if (grouped ? group != 3 : (group == 0 || group > 3)) return std::nullopt;
            grouped = true;
            group = 0;
        } else if (c == u'.' && !point) {
            if (!groupEnds()) return std::nullopt;
            point = true;
            digits.push_back('.');
        } else {
            return std::nullopt;
        }
    }
    if (!point && !groupEnds()) return std::nullopt;
    if (wholeDigits + fracDigits == 0) {
        // A lone "." is how the "#" formats write zero with decimals; it reads as 0.
        if (point) return 0.0;
        return std::nullopt;
    }
    if (digits.front() == '.') digits.insert(digits.begin(), '0');
    auto v = toDouble(digits);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    // "-0" is 0: no negative zero reaches a sum, a sign check or a format.
    return negative && *v != 0 ? -*v : *v;
}

double NumberLimit(NumberKind kind) { return kind == NumberKind::Quantity ? kMaxQuantity : kMaxAmount; }

QString TooLargeMessage(NumberKind kind)
{
    return QStringLiteral("Maaf, angka terlalu besar, paling banyak %1 !!")
        .arg(FormatNumber(NumberLimit(kind), QStringLiteral("#,##0")));
}

NumberEntry ReadNumberEntry(const QString& text, NumberKind kind, NumberSign sign)
{
    NumberEntry e;
    const std::optional<double> v = ParseNumber(text);
    if (!v) {
        e.refusal = kNotANumberMessage;
        return e;
    }
    if (sign == NumberSign::NonNegative && *v < 0) {
        e.refusal = kNegativeMessage;
        return e;
    }
    if (std::abs(*v) > NumberLimit(kind)) {
        e.refusal = TooLargeMessage(kind);
        return e;
    }
    e.value = *v;
    return e;
}

NumberEntryState CheckNumberEntry(const QString& text, NumberKind kind, QString* refusal, NumberSign sign)
{
    const NumberEntry e = ReadNumberEntry(text, kind, sign);
    if (e.value) return NumberEntryState::Acceptable;
    const QString t = text.trimmed();
    if (refusal) *refusal = e.refusal;
    if (e.refusal != kNotANumberMessage) return NumberEntryState::Invalid;  // too large, or below 0
    if (sign == NumberSign::NonNegative && t.startsWith(u'-')) {
        // A minus sign on its way into a box that holds no figure below 0 ("-", "-1,5"); a
        // text that would be no number without it either ("--5", "-abc") is no number.
        const QString rest = t.mid(1);
        if (rest.trimmed().isEmpty()
            || (!rest.startsWith(u'-') && !rest.startsWith(u'+')
                && CheckNumberEntry(rest, kind, nullptr, NumberSign::Any) != NumberEntryState::Invalid)) {
            if (refusal) *refusal = kNegativeMessage;
            return NumberEntryState::Invalid;
        }
    }
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+")) return NumberEntryState::Intermediate;
    // Separators out of their groups while a formatted number is being edited ("1,50"
    // on the way from "1,500" to "150"): a number once they are dropped.
    if (t.contains(u',')) {
        const NumberEntry bare = ReadNumberEntry(QString(t).remove(u','), kind, sign);
        if (bare.value) return NumberEntryState::Intermediate;
        if (refusal && bare.refusal != kNotANumberMessage) *refusal = bare.refusal;
        if (bare.refusal != kNotANumberMessage) return NumberEntryState::Invalid;
    }
    return NumberEntryState::Invalid;
}

double NumberOr0(const QString& text) { return ParseNumber(text).value_or(0.0); }

double Val(const QString& text)
{
    std::string s;
    bool point = false, any = false, negative = false, signSeen = false;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') continue;
        if (!signSeen && !any && !point && (c == u'-' || c == u'+')) {
            signSeen = true;
            negative = c == u'-';
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            s.push_back(static_cast<char>(c.unicode()));
            any = true;
        } else if (c == u'.' && !point) {
            point = true;
            s.push_back('.');
        } else {
            break;
        }
        signSeen = true;  // a sign after a digit or the point ends the number
    }
    if (!any) return 0.0;
    if (s.front() == '.') s.insert(s.begin(), '0');
    if (s.back() == '.') s.pop_back();
    const double v = toDouble(s).value_or(0.0);
    return negative ? -v : v;
}

std::optional<QDate> ParseDateText(const QString& text)
{
    const QString t = text.trimmed();
    auto number = [](const QString& part, int minLen, int maxLen) -> std::optional<int> {
        if (part.size() < minLen || part.size() > maxLen) return std::nullopt;
        int v = 0;
        for (QChar c : part) {
            if (c < u'0' || c > u'9') return std::nullopt;
            v = v * 10 + (c.unicode() - u'0');
        }
        return v;
    };

    std::optional<int> d, m, y;
    if (t.contains(u'/')) {
        const QStringList parts = t.split(u'/');
        if (parts.size() != 3) return std::nullopt;
        d = number(parts[0], 1, 2);
        m = number(parts[1], 1, 2);
        if (parts[2].size() == 2) {
            y = number(parts[2], 2, 2);
            if (y) *y += 2000;
        } else {
            y = number(parts[2], 4, 4);
        }
    } else if (t.contains(u'-')) {
        const QStringList parts = t.split(u'-');
        if (parts.size() != 3) return std::nullopt;
        y = number(parts[0], 4, 4);
        m = number(parts[1], 2, 2);
        d = number(parts[2], 2, 2);
    }
    if (!d || !m || !y) return std::nullopt;
    const QDate date(*y, *m, *d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString GeneralNumberText(double v)
{
    if (v == 0) return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}

QString PlainNumber(double v)
{
    const QString shortest = GeneralNumberText(v);
    if (!shortest.contains(u'e')) return shortest;
    // Very large or very small: the same 15 significant digits, written out.
    const int magnitude = int(std::floor(std::log10(std::fabs(v))));
    QString digits = QString::number(v, 'f', std::clamp(14 - magnitude, 0, 340));
    if (digits.contains(u'.')) {
        while (digits.endsWith(u'0')) digits.chop(1);
        if (digits.endsWith(u'.')) digits.chop(1);
    }
    return digits;
}
