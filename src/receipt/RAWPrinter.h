#pragma once
// Sends bytes to a print queue without any rendering: a raw job whose bytes reach the
// receipt printer unchanged, control codes included. Failures are raised as
// RawPrinterError with the class's numbers 2000-2010; a station without any queue makes
// construction fail with NoPrinterError.
#include <QString>

#include "receipt/Spooler.h"

struct RawPrinterError {
    int number = 0;
    QString description;
    QString detail;  // the spooler's own words, when it gave any
    static QString source() { return QStringLiteral("RAWPrinter"); }
    // "Error # 2006 (RAWPrinter): Failed write to printer." and the detail on a new line.
    QString text() const;
};

// No printer set up: no queue of that name, no default queue, or the spooler unreachable.
struct NoPrinterError {
    static constexpr int number = 484;
    QString detail;
};

class RAWPrinter {
public:
    static const QString DefaultDocumentName;
    static constexpr qint64 ChunkSize = 8192;

    // The printer is the spooler's default device. Throws NoPrinterError.
    explicit RAWPrinter(Spooler& spooler);
    // The printer is the named device, whatever the default is.
    RAWPrinter(Spooler& spooler, const QString& device);
    // Ends an open document as EndDoc does; its failures are logged.
    ~RAWPrinter();
    RAWPrinter(const RAWPrinter&) = delete;
    RAWPrinter& operator=(const RAWPrinter&) = delete;

    void NewPage();
    // Empty DocName keeps the stored name; a FileName writes the job into that file.
    void NewDoc(const QString& DocName, const QString& FileName);
    void KillDoc();
    void EndDoc();
    QString DeviceName() const { return device_; }
    void setDeviceName(const QString& name);
    QString DocumentName() const { return docName_; }
    void setDocumentName(const QString& name);
    // Latin-1, "?" for other characters; the count handed over grows by the text's length.
    void PrintText(const QString& text);
    void PrintFile(const QString& fname);
    qint32 hPrinter() const { return handle_; }
    qint32 hJob() const { return job_; }
    qint32 Priority();
    void setPriority(qint32 priority);

    bool InDocument() const { return inDoc_; }
    qint64 BytesHandedOver() const { return handed_; }

private:
    [[noreturn]] void raise(int number) const;
    void startDocument(const QString& docName, const QString& fileName);
    // Ends the page and the document and closes the printer as far as they are open,
    // ignoring their failures.
    void abandon();

    Spooler& spooler_;
    qint32 handle_ = 0;
    qint64 written_ = 0;
    qint64 handed_ = 0;
    qint32 job_ = 0;
    QString docName_;
    QString device_;
    bool inDoc_ = false;
};
