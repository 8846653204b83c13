#include "reports/ReportDispatcher.h"

#include <QHash>
#include <QLabel>

#include "data/DbErrorBox.h"
#include "data/Recordset.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "reports/Flaporan2.h"
#include "reports/Laporan.h"
#include "reports/flaporan_ket.h"
#include "ui/Windows.h"

namespace {

std::vector<ReportDispatch> makeTable()
{
    using H = ReportHost;
    using C = UserChooser;
    auto f = [](const char* code, const char* button, C chooser = C::None) {
        return ReportDispatch {QString::fromLatin1(code), H::Parameters, QString::fromLatin1(button), chooser, {}};
    };
    auto k = [](const char* code, const char* button, const char* caption = "") {
        return ReportDispatch {QString::fromLatin1(code), H::ItemOption, QString::fromLatin1(button), C::None,
                               QString::fromLatin1(caption)};
    };
    auto l = [](const char* code, const char* routine) {
        return ReportDispatch {QString::fromLatin1(code), H::List, QString::fromLatin1(routine), C::None, {}};
    };
    return {
        f("a1", "tjualKas"),
        f("a2", "juall"),
        f("a3", "tJualT"),
        f("a4", "tJualKas2", C::Cashiers),
        k("a5", "Command1"),
        f("a6", "tjualKashis"),
        f("a7", "juallhis"),
        f("a8", "tjualThis"),
        f("a9", "tJualKas21", C::Cashiers),
        f("a10", "tjualdebit"),
        f("a11", "tjualkredit"),
        f("a12", "tjuallain"),
        f("a13", "tjualdebitkasir", C::Cashiers),
        f("a14", "tjualkreditkasir", C::Cashiers),
        f("a15", "tjuallainkasir", C::Cashiers),
        f("a16", "tjualdebithis"),
        f("a17", "tjualkredithis"),
        f("a18", "tjuallainhis"),
        f("a19", "tjualdebitkasirhis", C::Cashiers),
        f("a20", "tjualkreditkasirhis", C::Cashiers),
        f("a21", "tjuallainkasirhis", C::Cashiers),
        f("a22", "TJualVoucher"),
        f("a23", "TJualVoucherHis"),
        f("a24", "cmdTotalPenjualan", C::Cashiers),
        l("b1", "itemList"),
        f("b2", "jBanyak"),
        f("b3", "jBanyak2"),
        f("b4", "Jbest"),
        l("b5", "receivablesDetail"),
        l("b6", "receivablesTotal"),
        f("b7", "itemhapus"),
        l("b11", "shelfStock"),
        f("b12", "Command1", C::AllUsers),
        l("b13", "shelfLabelsThreePrices"),
        k("b14", "Command2"),
        k("b15", "Command3", "Cetak Gondola Per Option"),
        l("b16", "shelfLabelsOnePrice"),
        k("b17", "Command4", "Cetak Gondola Normal Per Option"),
        k("b18", "ComStok0"),
        f("b19", "cmdCloseShift"),
    };
}

QHash<int, std::function<void(const ReportDispatch&)>>& handlers()
{
    static QHash<int, std::function<void(const ReportDispatch&)>> h;
    return h;
}

}  // namespace

const std::vector<ReportDispatch>& ReportDispatchTable()
{
    static const std::vector<ReportDispatch> table = makeTable();
    return table;
}

const ReportDispatch* FindReportDispatch(const QString& code)
{
    for (const auto& row : ReportDispatchTable())
        if (row.code == code) return &row;  // exact, with regard to case
    return nullptr;
}

void SetReportHostHandler(ReportHost host, std::function<void(const ReportDispatch&)> handler)
{
    handlers().insert(int(host), std::move(handler));
}

void ShowReportForCode(const QString& code)
{
    const ReportDispatch* row = FindReportDispatch(code);
    if (!row) return;
    if (row->host != ReportHost::Parameters) {
        const auto h = handlers().value(int(row->host));
        if (h) {
            h(*row);
        } else if (row->host == ReportHost::ItemOption) {
            flaporan_ket* w = Windows::show<flaporan_ket>();
            w->label1->setText(row->caption);
            w->ShowOnlyButton(row->target);
        } else {
            Laporan* list = Windows::find<Laporan>();
            if (!list) list = Windows::show<Laporan>();
            list->RunListReport(row->target);
        }
        return;
    }
    Flaporan2* w = Windows::show<Flaporan2>();
    w->ShowOnlyButton(row->target);
    if (row->chooser == UserChooser::None) {
        w->HideChooser();
        return;
    }
    w->ShowChooser({});
    QStringList users;
    try {
        Recordset rs;
        // Table order: the order in which the users were made.
        rs.Open(row->chooser == UserChooser::Cashiers
                    ? QStringLiteral("select * from user1 where kelompok = 'r' order by rowid")
                    : QStringLiteral("select * from user1 order by rowid"));
        while (!rs.Eof()) {
            users << rs.Field(QStringLiteral("user")).toString();
            rs.MoveNext();
        }
    } catch (const DbError& e) {
        ShowDbError(e, QStringLiteral("membaca daftar user"), w);
        return;
    }
    if (users.isEmpty()) {
        Messages::plain(row->chooser == UserChooser::Cashiers ? kNoCashiers : kNoUsers, QStringLiteral("Pesan"), w);
        return;
    }
    w->ShowChooser(users);
}
