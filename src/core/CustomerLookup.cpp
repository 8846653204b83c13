#include "core/CustomerLookup.h"

#include "data/Recordset.h"
#include "platform/NumberFormat.h"

namespace {

// The first active customer whose column equals the value, in table order.
bool openActiveCustomer(Recordset& rs, const ConnectionPtr& conn, const char* column, const QString& value)
{
    rs.Open(QStringLiteral("SELECT kode, nama, batas_kredit, voucher FROM pelanggan "
                           "WHERE status2 = 'a' AND %1 = ? ORDER BY rowid LIMIT 1")
                .arg(QLatin1String(column)),
            conn, {value});
    return !rs.Eof();
}

}  // namespace

std::optional<CustomerBoxes> CustomerLookup::LookUp(const ConnectionPtr& conn, const QString& typed)
{
    const QString code = typed.trimmed();
    Recordset rs;
    // A code wins over a member card: a text that is one customer's code and another's
    // card number selects the customer with that code.
    if (!openActiveCustomer(rs, conn, "kode", code) && !openActiveCustomer(rs, conn, "barcode", code))
        return std::nullopt;
    const QString kode = rs.Text(QStringLiteral("kode"));
    return Boxes(kode, rs.Text(QStringLiteral("nama")), rs.Number(QStringLiteral("batas_kredit")),
                 rs.Number(QStringLiteral("voucher")), OpenReceivables(conn, kode));
}

double CustomerLookup::OpenReceivables(const ConnectionPtr& conn, const QString& kode)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT sisa, status FROM piutang WHERE (kode_pelanggan = ?) AND status = 'b'"), conn,
            {kode});
    double sum = 0;  // double: a sum above 16,777,216 stays exact to the rupiah
    for (; !rs.Eof(); rs.MoveNext()) sum += rs.Number(QStringLiteral("sisa"));
    return sum;
}

CustomerBoxes CustomerLookup::Boxes(const QString& kode, const QString& nama, double creditLimit, double voucher,
                                    double openReceivables)
{
    CustomerBoxes b;
    b.txtkode = kode;
    b.txtnama = nama;
    b.creditLimit = creditLimit;
    b.receivables = openReceivables;
    b.voucher = voucher;
    return b;
}
