#include "reports/RankingReports.h"

std::optional<RankingKind> RankingForButton(const QString& button)
{
    if (button == QLatin1String("jBanyak")) return RankingKind::Quantity;
    if (button == QLatin1String("jBanyak2")) return RankingKind::Value;
    if (button == QLatin1String("Jbest")) return RankingKind::BestBuy;
    if (button == QLatin1String("Command1")) return RankingKind::CashierBestBuy;
    return std::nullopt;
}

QString RankingLayout(RankingKind kind)
{
    switch (kind) {
    case RankingKind::Quantity:
        return QStringLiteral("KMBarang2");
    case RankingKind::Value:
        return QStringLiteral("KMBarang3");
    default:
        return QStringLiteral("KMBarang4");
    }
}

ReportRequest BuildRankingRequest(RankingKind kind, const QDate& from, const QDate& to, const QString& cashier,
                                  const QString& companyName)
{
    ReportRequest r;
    r.layout = RankingLayout(kind);
    r.emptyIsFailure = true;
    r.labels.insert(QStringLiteral("Label2"), companyName);
    r.labels.insert(QStringLiteral("Label6"), from.toString(Qt::ISODate));
    r.labels.insert(QStringLiteral("Label8"), to.toString(Qt::ISODate));
    if (kind == RankingKind::CashierBestBuy) {
        r.labels.insert(QStringLiteral("lbluser"), cashier);
        r.shown = {QStringLiteral("lblnamauser"), QStringLiteral("lbluser")};
    }
    r.source = [kind, from, to, cashier](Connection& conn, const std::function<void(qint64)>& onRow) {
        RankingResult result = RunSalesRanking(conn.shared_from_this(), kind, from, to, cashier, onRow);
        ReportData data;
        data.columns = result.columns;
        data.rows = std::move(result.rows);
        return data;
    };
    return r;
}
