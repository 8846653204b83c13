#include "reports/engine/ReportPrintDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/Messages.h"
#include "ui/NumberBox.h"

namespace {

constexpr int kMaxCopies = 99;

QLineEdit* wholeNumberBox(QWidget* parent, const char* name, int value)
{
    auto* box = new QLineEdit(QString::number(value), parent);
    box->setObjectName(QString::fromLatin1(name));
    MakeNumberBox(box, NumberBoxRules {NumberKind::Quantity, NumberSign::NonNegative, true});
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(80);
    return box;
}

// The box's whole number from 1 to max, or 0 when it holds none.
int wholeIn(QLineEdit* box, int max)
{
    const std::optional<double> n = ReadBoxNumber(box).value;
    if (!n || *n != std::floor(*n) || *n < 1 || *n > max) return 0;
    return static_cast<int>(*n);
}

}  // namespace

ReportPrintDialog::ReportPrintDialog(const PrintTargets& targets, int pageCount, QWidget* parent)
    : QDialog(parent), pageCount_(std::max(1, pageCount))
{
    setObjectName(QStringLiteral("dlgPrint"));
    setWindowTitle(QStringLiteral("Cetak"));
    cboPrinter = new QComboBox(this);
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    cboPrinter->addItems(targets.printers);
    const int preferred = targets.printers.indexOf(targets.defaultPrinter);
    cboPrinter->setCurrentIndex(std::max(0, preferred));
    cboPrinter->setMinimumContentsLength(24);
    txtCopies = wholeNumberBox(this, "txtCopies", 1);
    optAllPages = new QRadioButton(QStringLiteral("&Semua halaman"), this);
    optAllPages->setObjectName(QStringLiteral("optAllPages"));
    optAllPages->setChecked(true);
    optPageRange = new QRadioButton(QStringLiteral("&Halaman"), this);
    optPageRange->setObjectName(QStringLiteral("optPageRange"));
    txtFromPage = wholeNumberBox(this, "txtFromPage", 1);
    txtToPage = wholeNumberBox(this, "txtToPage", pageCount_);
    cmdOK = new QPushButton(QStringLiteral("Cetak"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Batal"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* printerLabel = new QLabel(QStringLiteral("&Printer:"), this);
    printerLabel->setBuddy(cboPrinter);
    auto* copiesLabel = new QLabel(QStringLiteral("&Jumlah salinan:"), this);
    copiesLabel->setBuddy(txtCopies);
    auto* form = new QFormLayout;
    form->addRow(printerLabel, cboPrinter);
    form->addRow(copiesLabel, txtCopies);
    auto* range = new QHBoxLayout;
    range->addWidget(optPageRange);
    range->addWidget(txtFromPage);
    range->addWidget(new QLabel(QStringLiteral("s/d"), this));
    range->addWidget(txtToPage);
    range->addWidget(new QLabel(QStringLiteral("dari %1").arg(pageCount_), this));
    range->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(optAllPages);
    layout->addLayout(range);
    layout->addLayout(buttons);

    // Typing a page chooses the range; the boxes are visited only when it is chosen.
    const auto rangeChosen = [this] { optPageRange->setChecked(true); };
    connect(txtFromPage, &QLineEdit::textEdited, this, rangeChosen);
    connect(txtToPage, &QLineEdit::textEdited, this, rangeChosen);
    connect(cmdOK, &QPushButton::clicked, this, &ReportPrintDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(cboPrinter, txtCopies);
    setTabOrder(txtCopies, optAllPages);
    setTabOrder(optAllPages, optPageRange);
    setTabOrder(optPageRange, txtFromPage);
    setTabOrder(txtFromPage, txtToPage);
    setTabOrder(txtToPage, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    cboPrinter->setFocus();
}

PrintChoice ReportPrintDialog::choice() const
{
    PrintChoice c;
    c.printer = cboPrinter->currentText();
    c.copies = std::max(1, wholeIn(txtCopies, kMaxCopies));
    if (optPageRange->isChecked()) {
        c.fromPage = wholeIn(txtFromPage, pageCount_);
        c.toPage = wholeIn(txtToPage, pageCount_);
    }
    return c;
}

void ReportPrintDialog::accept()
{
    // A choice that cannot be printed keeps the dialog open, with the box to correct.
    QLineEdit* wrong = nullptr;
    QString text;
    if (cboPrinter->currentText().isEmpty()) {
        Messages::warning(QStringLiteral("Belum ada printer yang bisa dipilih."), QString(), this);
        return;
    }
    if (!wholeIn(txtCopies, kMaxCopies)) {
        wrong = txtCopies;
        text = QStringLiteral("Jumlah salinan harus 1 sampai %1.").arg(kMaxCopies);
    } else if (optPageRange->isChecked()) {
        const int from = wholeIn(txtFromPage, pageCount_), to = wholeIn(txtToPage, pageCount_);
        if (!from || !to || from > to) {
            wrong = !from || from > to ? txtFromPage : txtToPage;
            text = QStringLiteral("Halaman harus 1 sampai %1, yang awal tidak lebih dari yang akhir.").arg(pageCount_);
        }
    }
    if (wrong) {
        Messages::warning(text, QString(), this);
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    QDialog::accept();
}
