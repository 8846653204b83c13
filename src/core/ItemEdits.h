#pragma once
// The saves of the two item editors (the shelf data editor and the item correction) over
// one existing item. Each save is one BEGIN IMMEDIATE transaction: the save lock as its
// first write, the item read again, every written column compared with the value the
// window was filled with (a quantity only when the user changed it), the checks of the
// save, each changed quantity through the stock ledger (shelf before warehouse), the other
// columns, the lock given back, COMMIT. A refusal or a failure leaves everything as it was.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "data/Connection.h"

// An item's row as stored (column name -> value, nulls kept).
struct ItemRecord {
    QVariantMap values;
    QVariant value(const QString& column) const { return values.value(column); }
    double number(const QString& column) const;  // null reads 0
};

// A column the save writes: its new value and the value the window was filled with.
struct ColumnWrite {
    QString column;
    QVariant value;
};

struct ItemSave {
    QString kode;
    ItemRecord loaded;  // the item as the window was filled with it
    std::vector<ColumnWrite> columns;  // every column written but the quantities
    // New quantities, set only for a quantity the user changed.
    std::optional<double> shelf;
    std::optional<double> warehouse;
    // The ledger rows of changed quantities.
    QString nama;
    QString unit;
    QString timeText;
    QString userName;
    QDate today;
    double price = 0;
    // The item correction's deactivation checks (the active flag ticked).
    bool deactivate = false;
};

class ItemEdits {
public:
    enum class Result {
        Saved,
        LockTaken,  // the four-line busy warning; nothing written
        ItemMissing,  // the item was deleted meanwhile
        Changed,  // another station changed `detail` (a column) since the window was filled
        BarcodeTaken,  // `detail` is the code of the item that carries the barcode
        HasStock,
        UnpostedLines,
        NotImported,
        NameMissing,  // the item's name was emptied: an item is never stored without one
    };
    struct Outcome {
        Result result = Result::Saved;
        QString detail;
        bool saved() const { return result == Result::Saved; }
        // The box the window shows for a refusal (empty for Saved and LockTaken).
        QString message() const;
    };

    // The first item with the code as stored; none when there is none.
    static std::optional<ItemRecord> Load(const ConnectionPtr& conn, const QString& kode);
    // Throws DbError on a database failure (everything rolled back, the lock as it was).
    static Outcome Save(const ConnectionPtr& conn, const ItemSave& save);

    // The shelf editor's captions h1, h2, h3, k1, k2, k3 (price tiers and note captions);
    // a missing row is created with the editor's default text.
    static QStringList ShelfEditorCaptions(const ConnectionPtr& conn);

    // The refusal of an item without a name, as the new-item window gives it.
    static QString NameMissingText() { return QStringLiteral("Data harus dilengkapi ! "); }

    // The editors' four-line warning when another station holds the save lock.
    static QString BusyWarning()
    {
        return QStringLiteral("User lain sedang melakukan penyimpanan.\r\nTunggu beberapa saat lagi !!\r\n"
                              "Jika tidak ada user lain yang sedang menyimpan,\r\n"
                              "Anda perlu melakukan proses RESET dari MENU LAIN-LAIN.");
    }
    static QString FailureText() { return QStringLiteral("Proses penyimpanan gagal!"); }
};
