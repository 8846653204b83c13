#include "core/PriceApproval.h"

#include <QRandomGenerator>
#include <cmath>
#include <vector>

#include "data/Transaction.h"
#include "platform/NumberFormat.h"

namespace {

QVariant numberOrNull(const QString& text)
{
    const std::optional<double> v = ParseNumber(text);
    return v ? QVariant(*v) : QVariant();
}

bool sameCode(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

bool samePrice(const QVariant& stored, const QString& editor)
{
    const std::optional<double> typed = ParseNumber(editor);
    if (stored.isNull() || !typed) return false;
    return stored.toDouble() == *typed;
}

struct ApprovedLine {
    int row;
    PriceRequestKey key;
};

std::vector<ApprovedLine>& approvedLines()
{
    static std::vector<ApprovedLine> lines;
    return lines;
}

// An approval given for `approved` pieces covers as many or fewer of the same sign: a
// price below cost costs the shop by the piece.
bool quantityWithin(double typed, double approved)
{
    if (typed == 0) return true;
    if ((typed < 0) != (approved < 0)) return false;
    return std::abs(typed) <= std::abs(approved);
}

// `line` is covered by the approval `approved`.
bool covers(const PriceRequestKey& approved, const PriceRequestKey& line)
{
    const std::optional<double> pa = ParseNumber(approved.hargaJual);
    const std::optional<double> pb = ParseNumber(line.hargaJual);
    return sameCode(approved.kode, line.kode) && approved.satuan == line.satuan && pa && pb && *pa == *pb
        && quantityWithin(NumberOr0(line.jumlah), NumberOr0(approved.jumlah));
}

}  // namespace

bool PriceApproval::SlotOccupied(const ConnectionPtr& conn)
{
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM cekhpp")).toLongLong() > 0;
}

std::optional<double> PriceApproval::UnitCost(double hpp, double konversi, const QString& nunit, const QString& bunit,
                                              const QString& unitText)
{
    if (unitText == nunit) return hpp;
    if (unitText == bunit) return hpp * konversi;
    return std::nullopt;
}

PriceApproval::ClaimResult PriceApproval::RequestPriceConfirmation(const ConnectionPtr& conn,
                                                                   const PriceRequest& request)
{
    ClaimResult result;
    Transaction tx(conn);
    if (SlotOccupied(conn)) {
        result.claim = Claim::Occupied;
        return result;  // rolled back: nothing was written
    }

    Statement item(*conn,
                   QStringLiteral("SELECT kode, nama, nunit, bunit, konversi, hpp, harga_beli, "
                                  "jumlah_etalase, jumlah_akhir FROM barang WHERE kode = ? "
                                  "ORDER BY ID LIMIT 1"));
    item.bind({request.kode.trimmed()});
    if (!item.step()) {
        result.claim = Claim::NoItem;
        return result;
    }
    auto col = [&](int i) { return Connection::columnValue(item.get(), i); };
    const QVariant kode = col(0), nama = col(1);
    const QString nunit = col(2).toString(), bunit = col(3).toString();
    const double konversi = col(4).toDouble(), hpp = col(5).toDouble();
    const QVariant beli = col(6);
    const double gudang = col(7).toDouble() + col(8).toDouble();

    const std::optional<double> cost = UnitCost(hpp, konversi, nunit, bunit, request.satuan);
    // A unit naming neither of the item's units has no cost: the column's default 0,
    // never NULL, which the approver's program cannot read as a cost.
    const QVariant costValue = cost ? *cost : 0.0;

    // Drawn at random: see the header. The table is empty here, so it cannot collide.
    const qint64 id = qint64(QRandomGenerator::system()->generate64() & 0x3FFFFFFFFFFFFFFFULL) + 1;
    if (request.shape == PriceRequest::Shape::Full) {
        conn->exec(QStringLiteral("INSERT INTO cekhpp (rowid, kode, nama, kode_pelanggan, pelanggan, jumlah, satuan, "
                                  "hpp, harga_jual, jumlah_gudang, beli, satuan_gudang, Status) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'k')"),
                   {id, kode, nama, request.kodePelanggan, request.pelanggan, numberOrNull(request.jumlah),
                    request.satuan, costValue, numberOrNull(request.hargaJual), gudang, beli, nunit});
    } else {
        // The short shape leaves the customer, quantity and stock columns empty.
        conn->exec(QStringLiteral("INSERT INTO cekhpp (rowid, kode, nama, jumlah, satuan, hpp, harga_jual, "
                                  "jumlah_gudang, beli, Status) VALUES (?, ?, ?, NULL, ?, ?, ?, NULL, NULL, 'k')"),
                   {id, kode, nama, request.satuan, costValue, numberOrNull(request.hargaJual)});
    }
    tx.commit();
    result.claim = Claim::Claimed;
    result.requestId = id;
    return result;
}

std::optional<QString> PriceApproval::StoredStatus(const ConnectionPtr& conn, qint64 requestId)
{
    const QVariant v = conn->scalar(QStringLiteral("SELECT Status FROM cekhpp WHERE rowid = ?"), {requestId});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

PriceApproval::Answer PriceApproval::ReadAnswer(const ConnectionPtr& conn, qint64 requestId,
                                                const PriceRequestKey& editors)
{
    Statement st(*conn, QStringLiteral("SELECT kode, satuan, harga_jual, Status, jumlah FROM cekhpp WHERE rowid = ?"));
    st.bind({requestId});
    if (!st.step()) return Answer::Withdrawn;
    const QString kode = Connection::columnValue(st.get(), 0).toString();
    const QString satuan = Connection::columnValue(st.get(), 1).toString();
    const QVariant harga = Connection::columnValue(st.get(), 2);
    const QString status = Connection::columnValue(st.get(), 3).toString().trimmed().toLower();
    const QVariant jumlah = Connection::columnValue(st.get(), 4);

    if (status == QLatin1String("k")) return Answer::Waiting;
    if (status == QLatin1String("n")) return Answer::Refused;
    if (status == QLatin1String("y")) {
        // An approval holds only for the line the approver saw, its quantity when it was
        // shown one (a request raised again from the occupied slot carries none).
        const bool same = sameCode(kode, editors.kode) && satuan == editors.satuan
            && samePrice(harga, editors.hargaJual)
            && (jumlah.isNull() || quantityWithin(NumberOr0(editors.jumlah), jumlah.toDouble()));
        return same ? Answer::Approved : Answer::Refused;
    }
    return Answer::Unknown;
}

bool PriceApproval::DeleteRequest(const ConnectionPtr& conn, qint64 requestId)
{
    return conn->exec(QStringLiteral("DELETE FROM cekhpp WHERE rowid = ?"), {requestId}) > 0;
}

int PriceApproval::PurgeRequests(const ConnectionPtr& conn) { return conn->exec(QStringLiteral("DELETE FROM cekhpp")); }

void PriceApproval::RememberApproved(int row, const PriceRequestKey& line) { approvedLines().push_back({row, line}); }

bool PriceApproval::WasApproved(int row, const PriceRequestKey& line)
{
    for (const ApprovedLine& a : approvedLines())
        if (a.row == row && covers(a.key, line)) return true;
    return false;
}

void PriceApproval::ForgetApprovals() { approvedLines().clear(); }
