#include "core/SalesScreenSettings.h"

#include <cmath>
#include <optional>

#include "core/SettingRows.h"
#include "data/Recordset.h"
#include "platform/NumberFormat.h"

std::array<QString, 3> SalesScreenSettings::PriceTierNames(const ConnectionPtr& conn)
{
    static const std::array<QString, 3> keys = {QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3")};
    static const std::array<QString, 3> defaults
        = {QStringLiteral("Cover"), QStringLiteral("Harga Jual 1"), QStringLiteral("Harga Jual 2")};
    std::array<QString, 3> names;
    const SettingRows rows = SettingRows::Fresh(conn);
    for (int i = 0; i < 3; ++i) {
        if (const std::optional<QString> name = rows.Text(keys[i])) {
            names[i] = *name;
        } else {
            Recordset rs;
            rs.Open(QStringLiteral("SELECT * FROM tambahan WHERE status = ?"), conn, {keys[i]});
            rs.AddNew();
            rs.SetField(QStringLiteral("Status"), keys[i]);
            rs.SetField(QStringLiteral("aplikasi"), defaults[i]);
            rs.Update();
            names[i] = defaults[i];
        }
    }
    return names;
}

std::array<PromoPictureRow, 3> SalesScreenSettings::PromoPictures(const ConnectionPtr& conn)
{
    std::array<PromoPictureRow, 3> rows;
    for (int i = 0; i < 3; ++i) {
        const QString kode = QStringLiteral("im%1").arg(i + 1);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM penghubung1 WHERE kode = ?"), conn, {kode});
        if (rs.RecordCount() == 0) {
            rs.AddNew();
            rs.SetField(QStringLiteral("kode"), kode);
            rs.SetField(QStringLiteral("nomor"), QStringLiteral("-"));
            rs.SetField(QStringLiteral("deskripsi"), QStringLiteral("-"));
            rs.Update();
            rows[i].wasMissing = true;
            continue;
        }
        rs.MoveFirst();
        const QString path = rs.Text(QStringLiteral("deskripsi")).trimmed();
        if (path != QLatin1String("-")) rows[i].path = path;
    }
    return rows;
}

int SalesScreenSettings::SlideshowIntervalMs(const QString& seconds)
{
    const std::optional<double> s = ParseNumber(seconds);
    if (!s || !std::isfinite(*s) || *s < 0) return kDefaultSlideMs;
    const double ms = std::round(*s * 1000.0);
    if (ms > kLongestSlideMs) return kDefaultSlideMs;
    return int(ms);
}

int SalesScreenSettings::SlideshowIntervalMs(const ConnectionPtr& conn)
{
    const std::optional<QString> seconds = SettingRows::Fresh(conn).Flag(QStringLiteral("duration"));
    if (!seconds) return kDefaultSlideMs;
    return SlideshowIntervalMs(*seconds);
}
