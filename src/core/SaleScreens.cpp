#include "core/SaleScreens.h"

#include <QDateTime>
#include <QSysInfo>
#include <atomic>
#include <time.h>

#include "core/StatementHelpers.h"
#include "data/Transaction.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

std::atomic<int> staleSeconds {SaleScreens::kDefaultStaleSeconds};

// The writer's clock: only other copies of the program that judge by it read it as a time.
qint64 now() { return Clock::instance().now().toSecsSinceEpoch(); }

// This computer's view of the heartbeats: a heartbeat seen with a new value (or for the
// first time) is seen from now on; a screen whose heartbeat was seen by this computer with
// one value for longer than the stale limit, or has none, is no longer running.
void observe(const ConnectionPtr& conn, const SaleScreens::ObserverClock& seen)
{
    Exec(conn,
         QStringLiteral("INSERT OR REPLACE INTO layar_kasir_dilihat (layar, pengamat, detak, sejak) "
                        "SELECT k.layar, ?, k.detak, ? FROM layar_kasir k WHERE k.detak IS NOT NULL AND NOT EXISTS "
                        "(SELECT 1 FROM layar_kasir_dilihat d WHERE d.layar = k.layar AND d.pengamat = ? "
                        "AND d.detak = k.detak AND d.sejak <= ?)"),
         {seen.clock, seen.ms, seen.clock, seen.ms});
}

}  // namespace

SaleScreens::ObserverClock SaleScreens::Observer()
{
    // Counted from this computer's boot, suspended time included: neither set nor stepped
    // by anyone, and the same for every copy of the program on this computer.
    static const QByteArray boot = QSysInfo::bootUniqueId();
    timespec ts {};
    if (!boot.isEmpty() && ::clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return {QStringLiteral("boot:") + QString::fromLatin1(boot), qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000};
    // Without a boot's identity, this computer's own clock.
    return {QStringLiteral("jam:") + QString::fromLatin1(QSysInfo::machineUniqueId()),
            QDateTime::currentMSecsSinceEpoch()};
}

int SaleScreens::StaleSeconds() { return staleSeconds.load(); }

void SaleScreens::SetStaleSeconds(int seconds) { staleSeconds = seconds > 0 ? seconds : kDefaultStaleSeconds; }

int SaleScreens::RenewIntervalMs() { return qMax(200, StaleSeconds() * 1000 / 6); }

bool SaleScreens::Renew(const ConnectionPtr& conn, const SaleScreenId& screen, const QString& kasir)
{
    if (screen.isEmpty()) return false;
    Transaction tx(conn);
    // Changed at every renewal, whatever the clock says: the others see it change.
    const bool had
        = Exec(conn,
               QStringLiteral("UPDATE layar_kasir SET detak = MAX(?, IFNULL(detak, 0) + 1), kasir = ? WHERE layar = ?"),
               {now(), kasir, screen.token})
        > 0;
    if (!had) {
        Exec(conn, QStringLiteral("INSERT INTO layar_kasir (layar, stasiun, kasir, detak) VALUES (?, ?, ?, ?)"),
             {screen.token, screen.station, kasir, now()});
    }
    tx.commit();
    return had;
}

void SaleScreens::Watch(const ConnectionPtr& conn) { observe(conn, Observer()); }

void SaleScreens::End(const ConnectionPtr& conn, const SaleScreenId& screen)
{
    if (screen.isEmpty()) return;
    Exec(conn, QStringLiteral("DELETE FROM layar_kasir WHERE layar = ?"), {screen.token});
}

RecoveredScreens SaleScreens::RecoverStopped(const ConnectionPtr& conn)
{
    RecoveredScreens r;
    Transaction tx(conn);
    const ObserverClock seen = Observer();
    observe(conn, seen);
    r.screens = Exec(conn,
                     QStringLiteral("DELETE FROM layar_kasir WHERE detak IS NULL OR layar IN (SELECT layar FROM "
                                    "layar_kasir_dilihat WHERE pengamat = ? AND sejak < ?)"),
                     {seen.clock, seen.ms - qint64(StaleSeconds()) * 1000});
    Exec(conn, QStringLiteral("DELETE FROM layar_kasir_dilihat WHERE layar NOT IN (SELECT layar FROM layar_kasir)"));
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
