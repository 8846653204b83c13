#pragma once
// The receipt set-up: the store's header and footer lines (the first row of setupr) and
// this station's receipt-printer values (preview or direct, feed lines, drawer and cutter
// codes, paper kind, receipt queue), each station value mirrored in GlobalSettings.
#include <QString>
#include <array>
#include <optional>

#include "data/Connection.h"

struct GlobalSettings;
class StationStore;

struct ReceiptSetupValues {
    std::array<QString, 6> lines;  // h1, h2, h3, f1, f2, f3 (Text1 .. Text6)
    bool hasRow = false;  // setupr held a row when loaded
    bool direct = false;  // Option1 (off: Option2, preview)
    QString spasi;  // Text7
    QString kodedraw;  // Text8
    std::array<QString, 5> cd;  // tCD1 .. tCD5
    QString kodecut;  // Text9
    std::array<QString, 5> cp;  // tCP1 .. tCP5
    bool drawer = false;  // Check1
    bool miniprint = false;  // Check2
    bool print80 = false;  // chkCtk80
    QString receiptQueue;  // cboPrinter: the CUPS queue, empty for the default one
};

struct ReceiptSetupSaveResult {
    bool saved = false;
    QString message;  // a refusal or a failure
    QString title;
    QString cause;  // a database failure's own text
    QString focus;  // objectName of the refused box
    QString stationError;  // non-empty: the station values could not be written
};

class ReceiptSetup {
public:
    // The first setupr row (NULL reads empty), and the station boxes from GlobalSettings
    // also when there is no row; direct printing with its switches when SPreview is off.
    static ReceiptSetupValues Load(const ConnectionPtr& conn, const GlobalSettings& settings);

    // Direct printing: checks the feed lines (0-99), the code counts (0-5) and the codes
    // (0-255), whole numbers. Then the row (empty lines " "; added when there is none, in
    // the same transaction), then the station values in one write, then the mirrors.
    // Preview: the row, then only "Cetak" = "1" and SPreview.
    static ReceiptSetupSaveResult Save(const ConnectionPtr& conn, StationStore& station, const ReceiptSetupValues& v,
                                       GlobalSettings& mirrors);
};
