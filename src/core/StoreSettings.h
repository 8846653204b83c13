#pragma once
// The store settings the properties window edits: the account links and picture paths of
// penghubung1, the setting rows of tambahan, and the station's pole display values. The
// load completes a database that lacks the rows with defaults (one transaction); the save
// checks every value first and then writes all rows in one transaction, the station
// values after its commit, and the running program's mirrors last.
#include <QString>
#include <array>
#include <optional>

#include "data/Connection.h"

struct GlobalSettings;
class StationStore;

struct AccountLinkValue {
    QString nomor;
    QString deskripsi;
};

struct StoreSettingsValues {
    // In the order kas, dsk, dbt, krd, lln, ppn, vch, bvc; a missing row reads empty.
    std::array<AccountLinkValue, 8> accounts;
    QString barcode;  // Text1
    QString h1, h2, h3;  // price tier names
    QString k1, k2, k3;  // extra item field captions
    bool poleDisplay = false;  // Check1
    QString commPD;  // Text5
    QString st;  // Text6, the pole's idle text
    bool kembalian = true;  // Check2
    bool closing = true;  // Check4
    bool statusppn = true;  // Check5
    QString ppncashier;  // txtPPN
    bool pricesIncludeVat = true;  // Option4 (off: Option3)
    bool lockvoucher = true;  // chkLockVoucher
    bool autoubahharga = true;  // chkUbahHarga
    bool tmbg = false;  // Check3
    QString tkd1, tkd2;  // Text7, Text8
    bool thrgIsPrice = true;  // Option1 (off: Option2)
    QString thrg1, thrg2;  // Text9, Text10
    std::array<QString, 4> pictures;  // bgr, im1, im2, im3 (Text11 .. Text14)
    QString duration;  // Text15
};

// What a save did. A refusal stores nothing and names the box to focus.
struct StoreSettingsSaveResult {
    enum class Outcome { Saved, Refused, DatabaseFailed };
    Outcome outcome = Outcome::Saved;
    QString message;  // the refusal's or the failure's text
    QString title;  // its box title
    QString cause;  // a database failure's own text
    QString focus;  // objectName of the refused box, if any
    bool portRejected = false;  // the port text was not stored (the save went on)
    QString stationError;  // non-empty: the station values could not be written
    QString idleTextShown;  // what Text6 shows after the save ("-" when it was empty)
};

class StoreSettings {
public:
    static const std::array<QString, 8>& AccountKeys();  // "kas" .. "bvc"
    static const std::array<QString, 4>& PictureKeys();  // "bgr", "im1" .. "im3"

    // Adds every missing row that has a default (one transaction, each key checked inside
    // it, so two stations loading at once add it once), then reads every value under the
    // window's show rules. A database that cannot be written is read as it is.
    static StoreSettingsValues Load(const ConnectionPtr& conn, const StationStore& station);

    // The COMn / USB rule of the pole port: the upper-cased text when it is storable.
    static std::optional<QString> StorablePort(const QString& text);

    // Checks, then one transaction, then the station values and the mirrors.
    static StoreSettingsSaveResult Save(const ConnectionPtr& conn, StationStore& station, const StoreSettingsValues& v,
                                        GlobalSettings& mirrors);
};
