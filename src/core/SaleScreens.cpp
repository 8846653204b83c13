#include "core/SaleScreens.h"

#include <QDateTime>
#include <atomic>

#include "core/StatementHelpers.h"
#include "data/Transaction.h"
#include "platform/Log.h"

namespace {

std::atomic<int> staleSeconds {SaleScreens::kDefaultStaleSeconds};

qint64 now() { return QDateTime::currentSecsSinceEpoch(); }

}  // namespace

int SaleScreens::StaleSeconds() { return staleSeconds.load(); }

void SaleScreens::SetStaleSeconds(int seconds) { staleSeconds = seconds > 0 ? seconds : kDefaultStaleSeconds; }

int SaleScreens::RenewIntervalMs() { return qMax(200, StaleSeconds() * 1000 / 6); }

bool SaleScreens::Renew(const ConnectionPtr& conn, const SaleScreenId& screen, const QString& kasir)
{
    if (screen.isEmpty()) return false;
    Transaction tx(conn);
    const bool had = Exec(conn, QStringLiteral("UPDATE layar_kasir SET detak = ?, kasir = ? WHERE layar = ?"),
                          {now(), kasir, screen.token})
        > 0;
    if (!had) {
        Exec(conn, QStringLiteral("INSERT INTO layar_kasir (layar, stasiun, kasir, detak) VALUES (?, ?, ?, ?)"),
             {screen.token, screen.station, kasir, now()});
    }
    tx.commit();
    return had;
}

void SaleScreens::End(const ConnectionPtr& conn, const SaleScreenId& screen)
{
    if (screen.isEmpty()) return;
    Exec(conn, QStringLiteral("DELETE FROM layar_kasir WHERE layar = ?"), {screen.token});
}

RecoveredScreens SaleScreens::RecoverStopped(const ConnectionPtr& conn)
{
    RecoveredScreens r;
    Transaction tx(conn);
    r.screens = Exec(conn, QStringLiteral("DELETE FROM layar_kasir WHERE detak IS NULL OR detak < ?"),
                     {now() - StaleSeconds()});
    // A claim made before claims named their screen has no token: no screen runs it.
    r.claims
        = Exec(conn,
               QStringLiteral("UPDATE TBL_TRANSAKSIPEND SET diambil = NULL, diambil_stasiun = NULL, "
                              "diambil_token = NULL WHERE (diambil IS NOT NULL OR diambil_token IS NOT NULL) "
                              "AND (diambil_token IS NULL OR diambil_token NOT IN (SELECT layar FROM layar_kasir))"));
    r.journalRows = Exec(conn,
                         QStringLiteral("DELETE FROM dpenjualan_temp WHERE layar IS NULL OR layar NOT IN "
                                        "(SELECT layar FROM layar_kasir)"));
    tx.commit();
    if (r.screens || r.claims || r.journalRows)
        qCInfo(lcCore) << "sales screens no longer running:" << r.screens
                       << "; recalled held sales back in the list:" << r.claims
                       << "; their journal rows deleted:" << r.journalRows;
    return r;
}
