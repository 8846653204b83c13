#pragma once
// The program's typefaces and the size at which a text fits its box.
//
// Windows and layouts are designed in Arial and Calibri (and a few layouts in Times New
// Roman); the program draws each in its installed metric twin, so a text takes the room
// it was designed for: Liberation Sans, Carlito, Liberation Serif. InstalledFamily is the
// one place that maps a designed family to ours.
//
// A text wider than its box is never cut: FitPointSize gives the size at which it fits,
// which both the report engine and the windows' captions use.
#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

// The family drawn for a designed one ("Arial" -> "Liberation Sans", "Calibri" ->
// "Carlito", ...); a family without a twin is drawn as named.
QString InstalledFamily(const QString& designed);
// Every family the program draws with; each must be installed on the machine.
QStringList InstalledFamilies();

// A font of a designed family, drawn in its installed twin.
QFont DesignFont(const QString& designedFamily, double points, bool bold = false, bool italic = false);

// The windows' Arial and Calibri.
inline QFont SansFont(double points, bool bold = false, bool italic = false)
{
    return DesignFont(QStringLiteral("Arial"), points, bold, italic);
}
inline QFont CalibriFont(double points, bool bold = false, bool italic = false)
{
    return DesignFont(QStringLiteral("Calibri"), points, bold, italic);
}

// The width of text in font on device (the screen when null), in the device's pixels.
double TextWidth(const QFont& font, const QString& text, const QPaintDevice* device = nullptr);

// The size, in quarter points, at which text is at most width wide on device: the font's
// own when it fits, else the largest size below it that fits, but never below minPoints
// (the caller then finds more room). fits says whether the text fits at the size given.
double FitPointSize(const QFont& font, const QString& text, double width, double minPoints,
                    const QPaintDevice* device = nullptr, bool* fits = nullptr);

// font, or the largest smaller size of it at which text is whole in width: a caption is
// never cut, however narrow its box.
QFont FittedFont(const QFont& font, const QString& text, double width, const QPaintDevice* device = nullptr);
