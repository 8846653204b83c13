#pragma once
// A banded report layout as stored in its JSON file: paper, report font, sections in
// order and their controls. Lengths are twips (1/1440 inch), measured from the top left
// corner of the section. Layouts are compiled in as Qt resources under ":/reports/" and
// loaded by name; a file that names an unknown kind, repeats a name or binds a field to
// no column is refused at load with the file and the reason.
//
// The file:
//   {"name": "DataReport2", "caption": "Cetak Nota", "width": 2595,
//    "file_name": ["caption", "Label2"],   // the PDF name offered: parts joined by blanks
//    "paper": {"width_mm": 58, "height_mm": 297},
//    "margins": {"left": 288, "top": 288, "right": 288, "bottom": 288},
//    "font": {"family": "Arial", "size": 8.25},          // the report font
//    "sections": [                                        // in order; position 1 first
//      {"name": "Section2", "kind": "pageHeader", "height": 2880, "visible": true,
//       "controls": [
//         {"name": "Label2", "kind": "label", "rect": [left, top, width, height],
//          "caption": "Label2", "align": "left|center|right", "visible": true,
//          "font": {"family": "Arial", "size": 9.75, "bold": false, "italic": false,
//                   "underline": false, "strikeout": false},
//          "color": "#000000", "background": "#ffc0ff"},
//         {"name": "Text5", "kind": "field", "column": "harga", "format": "#,##0.00", ...},
//         {"name": "fnSum", "kind": "function", "function": "sum", "column": "total",
//          "scope": "group|report", "format": "#,##0", ...},
//         {"name": "Line1", "kind": "line", ...},          // from top left to bottom right
//         {"name": "Bar1", "kind": "shape", "filled": true, ...},  // unfilled: a box
//         {"name": "Logo", "kind": "picture", "picture": ":/img/logo.png", ...},
//         {"name": "Bars", "kind": "barcode", "column": "barcode", ...}]}]}  // see ReportBarcode.h
// Section kinds: reportHeader, pageHeader, groupHeader (with "group_by": [columns]),
// detail, groupFooter, pageFooter, reportFooter. A subsystem compiles its layouts in with
//   qt_add_resources(<its library> <name> PREFIX /reports BASE <folder> FILES <json files>)
#include <QColor>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// A failure the filler of a report gets: an unknown section or control, a refused
// layout file, a data source that cannot be read, a PDF that cannot be written.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) { }
    const QString& message() const { return message_; }

private:
    QString message_;
};

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

enum class ControlKind { Label, Field, Function, Line, Shape, Picture, Barcode };
enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct ReportControl {
    QString name;
    ControlKind kind = ControlKind::Label;
    int left = 0, top = 0, width = 0, height = 0;
    std::optional<ReportFont> font;  // none: the report font
    QColor foreColor = Qt::black;
    QColor backColor;  // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
    QString caption;  // labels: the text; "%p" page number, "%P" page count
    QString column;  // fields, functions and barcodes
    QString format;  // fields and functions: "" general, or a named format
    QString scope;  // functions: "group" or "report" ("" follows the section)
    bool filled = false;  // shapes: a filled bar, else an unfilled box
    QString picture;  // pictures: a resource or file path

    // The caption as any value, shown as text (numbers plain, stored dates dd/MM/yyyy).
    void SetCaption(const QVariant& value);
    void SetVisible(bool v) { visible = v; }
};

struct ReportSection {
    QString name;
    SectionKind kind = SectionKind::Detail;
    int height = 0;
    bool visible = true;
    QStringList groupColumns;  // group headers: the grouping columns
    std::vector<ReportControl> controls;

    // The control of that name, found without regard to case; ReportError otherwise.
    ReportControl& Control(const QString& name);
    const ReportControl& Control(const QString& name) const;
    ReportControl* findControl(const QString& name);
    void SetVisible(bool v) { visible = v; }
};

struct ReportLayout {
    QString name;
    QString caption;  // the preview window's title
    // The name a saved PDF is offered under: "caption" or a control's name (its text as
    // filled), in order. Empty: the caption alone.
    QStringList fileName;
    int width = 0;  // report width in twips
    QSizeF paperMm {210, 297};
    int marginLeft = 288, marginTop = 288, marginRight = 288, marginBottom = 288;
    ReportFont font;
    std::vector<ReportSection> sections;

    QStringList groupColumns() const;  // those of the group header, or none
    int sectionIndex(const QString& name) const;  // 0-based, -1 when absent
};

// Parses and checks a layout; source names the file in messages. Throws ReportError.
ReportLayout ParseLayout(const QByteArray& json, const QString& source);
// Loads ":/reports/<name>.json" (or a file path when name holds a "/"), cached once read.
std::shared_ptr<const ReportLayout> LoadLayout(const QString& name);
// The names of every layout compiled in.
QStringList LayoutNames();
