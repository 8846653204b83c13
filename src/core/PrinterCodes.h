#pragma once
// The station's cash-drawer and paper-cutter commands as the receipt file carries them:
// one line of raw bytes, built from GlobalSettings' count and value texts.
#include <QByteArray>
#include <QString>

#include "core/GlobalSettings.h"

// One command's line: the bytes with CR LF, or the name of the first setting used whose
// value lies outside 0-255 (then no bytes at all).
struct CodeLine {
    QByteArray bytes;
    QString badSetting;  // "CD1".."CD5" or "CP1".."CP5"; empty when the line is good
    bool ok() const { return badSetting.isEmpty(); }
};

// A count text of exactly "1" to "5" takes that many value texts, each read by Val and
// rounded with halves to even; any other count gives no bytes and no line end.
CodeLine CodeLineFor(const QString& count, const QString (&values)[5], const QString& prefix);

// The drawer kick line (kodedraw, CD1..CD5) and the cutter line (kodecut, CP1..CP5).
CodeLine WriteDrawerCodes(const GlobalSettings& settings);
CodeLine WriteCutCodes(const GlobalSettings& settings);

// The refusal when a code setting lies outside 0-255.
QString BadCodeMessage(const QString& setting);
