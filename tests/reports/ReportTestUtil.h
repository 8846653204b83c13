#pragma once
// Helpers of the report tests: small layouts written inline, the text of a rendered PDF
// (pdftotext -layout), and golden files under tests/reports/golden.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "reports/engine/Report.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPreview.h"

// Closes every open report preview and lets the closed windows go (a test's tear-down).
inline void CloseReportPreviews()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ReportPreview*>(w)) w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QString TestsSourceDir() { return QDir::cleanPath(QStringLiteral(KV_DB_SOURCE_DIR "/../tests")); }

// The text pdftotext reads from a PDF file, pages separated by form feeds.
inline QString PdfFileText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(kHangMs) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString PdfText(const ReportDocument& doc)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    doc.writePdf(path);
    return PdfFileText(path);
}

// Compares with tests/<folder>/golden/<name>.txt. With KV_UPDATE_GOLDEN set, writes it.
inline void ExpectGolden(const QString& folder, const QString& name, const QString& text)
{
    const QString path = TestsSourceDir() + QLatin1Char('/') + folder + QStringLiteral("/golden/") + name + ".txt";
    if (qEnvironmentVariableIsSet("KV_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(text.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(in.readAll()).toStdString(), text.toStdString())
        << "golden file " << path.toStdString();
}

inline std::shared_ptr<const ReportLayout> InlineLayout(const char* json)
{
    return std::make_shared<const ReportLayout>(ParseLayout(QByteArray(json), QStringLiteral("inline.json")));
}

inline ReportData Rows(const QStringList& columns, std::vector<QVariantList> rows)
{
    ReportData d;
    d.columns = columns;
    d.rows = std::move(rows);
    return d;
}
