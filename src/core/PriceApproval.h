#pragma once
// The price-approval slot shared by every station: table cekhpp holds at most one
// request for a sale price below the item's cost. A station claims the slot by adding
// its request (Status "k"); an approver outside this program (the back-office program)
// overwrites that Status with "y" or "n"; the requesting station reads the answer, acts
// on it and deletes its own row.
//
// cekhpp has no key column of its own, so a request is known by its rowid. The rowid is
// drawn at random when the row is added, so a slot purged and claimed again by another
// station never hands out the number of a request that is still remembered somewhere.
//
// No widgets: the confirmation windows and the sales screen call these with the texts
// of the line editors.
#include <QString>
#include <optional>

#include "data/Connection.h"

// What the line editors hold when a request is raised.
struct PriceRequest {
    enum class Shape {
        Full,  // raised at the sales screen: every column
        Short,  // raised again from the "slot occupied" window: item, unit, cost, price
    };
    Shape shape = Shape::Full;
    QString kode;  // the item code box (trimmed here)
    QString satuan;  // the unit box
    QString hargaJual;  // the price box
    QString jumlah;  // the quantity box (Full only)
    QString kodePelanggan;  // the customer code box (Full only)
    QString pelanggan;  // the customer name box (Full only)
};

// The editors' values an answer is checked against.
struct PriceRequestKey {
    QString kode;  // item code box (compared trimmed, without regard to case)
    QString satuan;  // unit box (compared exactly)
    QString hargaJual;  // price box (compared as a number)
    // quantity box: an approval covers the quantity it was given for or fewer of the same
    // sign, never more (an empty box counts as 0)
    QString jumlah;
};

class PriceApproval {
public:
    enum class Claim {
        Claimed,  // the request row was added; requestId names it
        Occupied,  // a request (of any station) is already in the slot; nothing written
        NoItem,  // the code names no item; nothing written
    };
    struct ClaimResult {
        Claim claim = Claim::Occupied;
        qint64 requestId = 0;
    };

    enum class Answer {
        Waiting,  // Status "k"
        Approved,  // Status "y" and the row still matches the editors
        Refused,  // Status "n", or "y" for another item, unit or price than the editors hold
        Withdrawn,  // the row is gone (purged by someone, or already carried out)
        Unknown,  // any other Status
    };

    // The slot holds a row (any station's, answered or not).
    static bool SlotOccupied(const ConnectionPtr& conn);

    // Claims the slot for a request: finding the table empty and adding the row are one
    // transaction (BEGIN IMMEDIATE), so of two stations claiming at once exactly one
    // succeeds. The item's name, cost, stock and purchase price are read from barang by
    // its code; the cost is that of the line's unit (hpp for the small unit, hpp times
    // konversi for the big one, left empty for a unit naming neither). Texts that are no
    // number are stored as NULL. Throws DbError on a database failure (nothing written).
    static ClaimResult RequestPriceConfirmation(const ConnectionPtr& conn, const PriceRequest& request);

    // The answer to request `requestId`, checked against the editors as they are now: an
    // approval for another item, unit or price, or for fewer than the editors' quantity
    // (when the request carried one), is no approval of what they hold.
    static Answer ReadAnswer(const ConnectionPtr& conn, qint64 requestId, const PriceRequestKey& editors);
    // The Status of request `requestId` as stored; nothing when the row is gone.
    static std::optional<QString> StoredStatus(const ConnectionPtr& conn, qint64 requestId);

    // Deletes request `requestId` only; true when it was there.
    static bool DeleteRequest(const ConnectionPtr& conn, qint64 requestId);
    // Deletes every row of the slot, whichever station added it; returns how many.
    static int PurgeRequests(const ConnectionPtr& conn);

    // The cost of one unit of the line: hpp for the small unit, hpp times konversi for
    // the big unit (compared exactly, small unit first); nothing for another unit text.
    static std::optional<double> UnitCost(double hpp, double konversi, const QString& nunit, const QString& bunit,
                                          const QString& unitText);

    // Prices approved during the sale on the screen, so that committing the same line
    // again at the same price asks no second time. Keyed by grid row, item code, unit
    // and price; a quantity larger than the approved one asks again. The sales screen
    // forgets them when a new sale starts.
    static void RememberApproved(int row, const PriceRequestKey& line);
    static bool WasApproved(int row, const PriceRequestKey& line);
    static void ForgetApprovals();
};
