#pragma once
// The four rankings of the parameter window as report requests: the ledger folded and
// the scratch table rebuilt on the job's connection (core/SalesRanking), the layout bound
// to the scratch rows in ranking order.
#include <QDate>
#include <QString>
#include <optional>

#include "core/SalesRanking.h"
#include "reports/ReportJob.h"

// The ranking of a button of Flaporan2 (jBanyak, jBanyak2, Jbest, Command1), or nothing.
std::optional<RankingKind> RankingForButton(const QString& button);
QString RankingLayout(RankingKind kind);
// An empty result (no ledger row, or a cashier no longer a user) fails as empty.
ReportRequest BuildRankingRequest(RankingKind kind, const QDate& from, const QDate& to, const QString& cashier,
                                  const QString& companyName);

inline const QString kNoRankingData = QStringLiteral("Belum ada data !");
inline const QString kPostFirst
    = QStringLiteral(" Pastikan Anda sudah melakukan update kartu (etalase) untuk hasil yang lebih valid...");
