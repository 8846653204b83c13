#pragma once
// The station's own device settings (receipt printer, cash drawer, cutter, pole display)
// as string values under one key path of the per-machine station store, and the routines
// every window uses to read and write them. A path is "<ROOT>\<subkey>" where ROOT is one
// of the predefined root names ("HKEY_LOCAL_MACHINE", ...).
#include <QString>
#include <optional>

// The key that holds the station settings.
QString StationSettingsKey();

// The predefined roots a path may start with.
enum class Hive {
    ClassesRoot,
    CurrentUser,
    LocalMachine,
    Users,
    PerformanceData,
    CurrentConfig,
    DynData,
};

// The root of that exact (upper-case) name; nullopt for any other text.
std::optional<Hive> HiveFromName(const QString& name);

// Splits "<ROOT>\<subkey>" into its root and sub-key. A path that does not begin with
// "HKEY_" or that ends with a backslash is refused with the message "Incorrect Format:"
// and gives false; so does a root name that is none of the predefined ones (silently).
// A path without a backslash names the root itself (empty sub-key).
bool SplitRegistryPath(const QString& path, Hive* root, QString* subKey);

// The value's text without leading blanks; "Error" when the key or value is missing or the
// value is too long for the 255-byte buffer; an empty text when the path gives no root.
QString RegReadString(const QString& path, const QString& name);

// Creates the key (and every missing key on its way). Silent.
void RegCreateKeyPath(const QString& path);

// Sets the value in an existing key; a missing key is not created. Silent.
void RegWriteString(const QString& path, const QString& name, const QString& value);

// Copies the print, drawer and cutter values into GlobalSettings, writing the default of
// every value that is missing (once per run, at the frame's start-up).
void LoadStationSettings();

// The station's identity: the value "StationId" of the station settings, a random id
// written once, the first time it is asked for on this station, beside the computer it
// belongs to ("StationMachine", StationMachine()). A station file carried to another
// computer (copied to a new till, restored on a replaced one) gets a new identity there;
// a file from before the computer was recorded keeps its id and records this computer.
// When the station file cannot be written, an id made from the machine and that file's
// path serves instead (the same at every start). Another station, even under the same
// user, has another.
QString StationId();

// This computer: its machine id (/etc/machine-id), or its host name when it has none.
QString StationMachine();
// Tests stand another computer in; an empty text gives this one back.
void SetStationMachine(const QString& machine);

// A token of one start of a window: new at every call, never made twice.
QString NewStartToken();
