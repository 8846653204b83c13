#include "reports/engine/ReportLayout.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>

#include "reports/engine/ReportFormat.h"

namespace {

[[noreturn]] void refuse(const QString& source, const QString& reason)
{
    throw ReportError(QStringLiteral("Layout %1 refused: %2").arg(source, reason));
}

ReportFont parseFont(const QJsonObject& o, const ReportFont& base)
{
    ReportFont f = base;
    if (o.contains(QLatin1String("family"))) f.family = o.value(QLatin1String("family")).toString();
    if (o.contains(QLatin1String("size"))) f.points = o.value(QLatin1String("size")).toDouble();
    f.bold = o.value(QLatin1String("bold")).toBool(base.bold);
    f.italic = o.value(QLatin1String("italic")).toBool(base.italic);
    f.underline = o.value(QLatin1String("underline")).toBool(base.underline);
    f.strikeOut = o.value(QLatin1String("strikeout")).toBool(base.strikeOut);
    return f;
}

QColor parseColor(const QJsonValue& v, const QString& source, const QString& what)
{
    if (v.isUndefined() || v.isNull()) return {};
    QColor c(v.toString());
    if (!c.isValid()) refuse(source, QStringLiteral("%1 has no valid colour").arg(what));
    return c;
}

std::optional<SectionKind> sectionKind(const QString& s)
{
    static const QHash<QString, SectionKind> kinds = {
        {QStringLiteral("reportheader"), SectionKind::ReportHeader},
        {QStringLiteral("pageheader"), SectionKind::PageHeader},
        {QStringLiteral("groupheader"), SectionKind::GroupHeader},
        {QStringLiteral("detail"), SectionKind::Detail},
        {QStringLiteral("groupfooter"), SectionKind::GroupFooter},
        {QStringLiteral("pagefooter"), SectionKind::PageFooter},
        {QStringLiteral("reportfooter"), SectionKind::ReportFooter},
    };
    auto it = kinds.constFind(s.toLower());
    if (it == kinds.constEnd()) return std::nullopt;
    return *it;
}

std::optional<ControlKind> controlKind(const QString& s)
{
    static const QHash<QString, ControlKind> kinds = {
        {QStringLiteral("label"), ControlKind::Label},       {QStringLiteral("field"), ControlKind::Field},
        {QStringLiteral("function"), ControlKind::Function}, {QStringLiteral("line"), ControlKind::Line},
        {QStringLiteral("shape"), ControlKind::Shape},       {QStringLiteral("picture"), ControlKind::Picture},
        {QStringLiteral("barcode"), ControlKind::Barcode},
    };
    auto it = kinds.constFind(s.toLower());
    if (it == kinds.constEnd()) return std::nullopt;
    return *it;
}

Qt::Alignment alignment(const QString& s, const QString& source, const QString& control)
{
    const QString a = s.toLower();
    if (a.isEmpty() || a == QLatin1String("left")) return Qt::AlignLeft;
    if (a == QLatin1String("right")) return Qt::AlignRight;
    if (a == QLatin1String("center") || a == QLatin1String("centre")) return Qt::AlignHCenter;
    refuse(source, QStringLiteral("control %1 has the unknown alignment \"%2\"").arg(control, s));
}

ReportControl parseControl(const QJsonObject& o, const QString& source)
{
    ReportControl c;
    c.name = o.value(QLatin1String("name")).toString();
    if (c.name.isEmpty()) refuse(source, QStringLiteral("a control has no name"));
    const QString kindText = o.value(QLatin1String("kind")).toString();
    auto kind = controlKind(kindText);
    if (!kind) refuse(source, QStringLiteral("control %1 has the unknown kind \"%2\"").arg(c.name, kindText));
    c.kind = *kind;
    const QJsonArray rect = o.value(QLatin1String("rect")).toArray();
    if (rect.size() != 4)
        refuse(source, QStringLiteral("control %1 needs rect [left, top, width, height]").arg(c.name));
    c.left = rect[0].toInt();
    c.top = rect[1].toInt();
    c.width = rect[2].toInt();
    c.height = rect[3].toInt();
    if (o.contains(QLatin1String("font"))) c.font = parseFont(o.value(QLatin1String("font")).toObject(), ReportFont {});
    if (o.contains(QLatin1String("color"))) c.foreColor = parseColor(o.value(QLatin1String("color")), source, c.name);
    c.backColor = parseColor(o.value(QLatin1String("background")), source, c.name);
    c.alignment = alignment(o.value(QLatin1String("align")).toString(), source, c.name);
    c.visible = o.value(QLatin1String("visible")).toBool(true);
    c.caption = o.value(QLatin1String("caption")).toString();
    c.column = o.value(QLatin1String("column")).toString();
    c.format = o.value(QLatin1String("format")).toString();
    c.scope = o.value(QLatin1String("scope")).toString().toLower();
    c.filled = o.value(QLatin1String("filled")).toBool(false);
    c.picture = o.value(QLatin1String("picture")).toString();
    if ((c.kind == ControlKind::Field || c.kind == ControlKind::Function || c.kind == ControlKind::Barcode)
        && c.column.isEmpty())
        refuse(source, QStringLiteral("%1 %2 has no column").arg(kindText.toLower(), c.name));
    if (c.kind == ControlKind::Function) {
        const QString fn = o.value(QLatin1String("function")).toString(QStringLiteral("sum")).toLower();
        if (fn != QLatin1String("sum"))
            refuse(source, QStringLiteral("function %1 has the unknown function \"%2\"").arg(c.name, fn));
        if (!c.scope.isEmpty() && c.scope != QLatin1String("group") && c.scope != QLatin1String("report"))
            refuse(source, QStringLiteral("function %1 has the unknown scope \"%2\"").arg(c.name, c.scope));
    }
    return c;
}

}  // namespace

void ReportControl::SetCaption(const QVariant& value) { caption = FormatGeneral(value); }

ReportControl* ReportSection::findControl(const QString& n)
{
    for (auto& c : controls)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

ReportControl& ReportSection::Control(const QString& n)
{
    if (ReportControl* c = findControl(n)) return *c;
    throw ReportError(QStringLiteral("Section %1 has no control named \"%2\"").arg(name, n));
}

const ReportControl& ReportSection::Control(const QString& n) const
{
    return const_cast<ReportSection*>(this)->Control(n);
}

QStringList ReportLayout::groupColumns() const
{
    for (const auto& s : sections)
        if (s.kind == SectionKind::GroupHeader) return s.groupColumns;
    return {};
}

int ReportLayout::sectionIndex(const QString& n) const
{
    for (int i = 0; i < int(sections.size()); ++i)
        if (sections[i].name.compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

ReportLayout ParseLayout(const QByteArray& json, const QString& source)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (doc.isNull()) refuse(source, err.errorString());
    const QJsonObject o = doc.object();
    ReportLayout l;
    l.name = o.value(QLatin1String("name")).toString();
    if (l.name.isEmpty()) refuse(source, QStringLiteral("the layout has no name"));
    l.caption = o.value(QLatin1String("caption")).toString();
    for (const QJsonValue& part : o.value(QLatin1String("file_name")).toArray()) l.fileName << part.toString();
    l.width = o.value(QLatin1String("width")).toInt();
    const QJsonObject paper = o.value(QLatin1String("paper")).toObject();
    l.paperMm = QSizeF(paper.value(QLatin1String("width_mm")).toDouble(210),
                       paper.value(QLatin1String("height_mm")).toDouble(297));
    const QJsonObject margins = o.value(QLatin1String("margins")).toObject();
    l.marginLeft = margins.value(QLatin1String("left")).toInt(l.marginLeft);
    l.marginTop = margins.value(QLatin1String("top")).toInt(l.marginTop);
    l.marginRight = margins.value(QLatin1String("right")).toInt(l.marginRight);
    l.marginBottom = margins.value(QLatin1String("bottom")).toInt(l.marginBottom);
    l.font = parseFont(o.value(QLatin1String("font")).toObject(), ReportFont {});

    QSet<QString> names;
    int groupHeaders = 0;
    for (const QJsonValue& sv : o.value(QLatin1String("sections")).toArray()) {
        const QJsonObject so = sv.toObject();
        ReportSection s;
        s.name = so.value(QLatin1String("name")).toString();
        if (s.name.isEmpty()) refuse(source, QStringLiteral("a section has no name"));
        const QString kindText = so.value(QLatin1String("kind")).toString();
        auto kind = sectionKind(kindText);
        if (!kind) refuse(source, QStringLiteral("section %1 has the unknown kind \"%2\"").arg(s.name, kindText));
        s.kind = *kind;
        s.height = so.value(QLatin1String("height")).toInt();
        s.visible = so.value(QLatin1String("visible")).toBool(true);
        for (const QJsonValue& g : so.value(QLatin1String("group_by")).toArray()) s.groupColumns << g.toString();
        if (s.kind == SectionKind::GroupHeader && s.groupColumns.isEmpty())
            refuse(source, QStringLiteral("group header %1 has no grouping columns").arg(s.name));
        if (s.kind == SectionKind::GroupHeader && ++groupHeaders > 1)
            refuse(source, QStringLiteral("more than one group level"));
        if (names.contains(s.name.toLower())) refuse(source, QStringLiteral("the name %1 is used twice").arg(s.name));
        names.insert(s.name.toLower());
        for (const QJsonValue& cv : so.value(QLatin1String("controls")).toArray()) {
            ReportControl c = parseControl(cv.toObject(), source);
            if (names.contains(c.name.toLower()))
                refuse(source, QStringLiteral("the name %1 is used twice").arg(c.name));
            names.insert(c.name.toLower());
            s.controls.push_back(std::move(c));
        }
        l.sections.push_back(std::move(s));
    }
    if (l.sections.empty()) refuse(source, QStringLiteral("the layout has no sections"));
    return l;
}

std::shared_ptr<const ReportLayout> LoadLayout(const QString& name)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const ReportLayout>> cache;
    QMutexLocker lock(&mutex);
    const QString key = name.contains(QLatin1Char('/')) ? name : name.toLower();
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;

    QString path = name;
    if (!name.contains(QLatin1Char('/'))) {
        path.clear();
        // Names are found without regard to case, as the layout's own name is.
        for (const QString& file : QDir(QStringLiteral(":/reports")).entryList({QStringLiteral("*.json")}, QDir::Files))
            if (file.chopped(5).compare(name, Qt::CaseInsensitive) == 0) path = QStringLiteral(":/reports/") + file;
        if (path.isEmpty()) throw ReportError(QStringLiteral("There is no report layout named \"%1\"").arg(name));
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Layout %1 cannot be read: %2").arg(path, f.errorString()));
    auto layout = std::make_shared<const ReportLayout>(ParseLayout(f.readAll(), path));
    cache.insert(key, layout);
    return layout;
}

QStringList LayoutNames()
{
    QStringList names;
    for (const QString& file : QDir(QStringLiteral(":/reports")).entryList({QStringLiteral("*.json")}, QDir::Files))
        names << file.chopped(5);
    return names;
}
