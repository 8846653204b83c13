#include "settings/DeviceManager.h"

#include <QHeaderView>
#include <QScreen>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include "core/StationSettings.h"
#include "platform/StationStore.h"
#include "platform/WindowChrome.h"
#include "ui/SkinButton.h"

namespace {

constexpr int kHighestCom = 32;

QString stationDevice(const StationStore& store, const QString& name, const QString& fallback)
{
    const std::optional<QString> v = store.read(StationSettingsKey(), name);
    return v && !v->trimmed().isEmpty() ? v->trimmed() : fallback;
}

}  // namespace

DeviceManager::DeviceManager()
{
    SetUpToolWindow(this, QStringLiteral("DeviceManager"), QStringLiteral("Device Manager"), QColor(222, 222, 222));
    setWindowFlags(windowFlags() & ~Qt::FramelessWindowHint);
    lstPort = new QTableWidget(0, 3, this);
    lstPort->setObjectName(QStringLiteral("lstPort"));
    lstPort->setHorizontalHeaderLabels(
        {QStringLiteral("Port"), QStringLiteral("Keterangan"), QStringLiteral("Nama Port")});
    lstPort->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstPort->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstPort->horizontalHeader()->setStretchLastSection(true);
    lblKosong = new QLabel(QStringLiteral("Tidak ada port serial"), this);
    lblKosong->setObjectName(QStringLiteral("lblKosong"));
    cmdTutup = new SkinButton(QStringLiteral("Tutup"), this);
    cmdTutup->setObjectName(QStringLiteral("cmdTutup"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lstPort, 1);
    lay->addWidget(lblKosong);
    lay->addWidget(cmdTutup, 0, Qt::AlignRight);
    resize(520, 300);
    connect(cmdTutup, &QPushButton::clicked, this, &QWidget::close);
    isi_data();
}

QString DeviceManager::PortName(const QString& device)
{
    const StationStore store;
    if (device == stationDevice(store, QStringLiteral("PoleUSBDevice"), QStringLiteral("/dev/ttyACM0")))
        return QStringLiteral("USB");
    for (int n = 1; n <= kHighestCom; ++n)
        if (device
            == stationDevice(store, QStringLiteral("PortCOM%1").arg(n), QStringLiteral("/dev/ttyS%1").arg(n - 1)))
            return QStringLiteral("COM%1").arg(n);
    return QString();
}

void DeviceManager::isi_data()
{
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    lstPort->setRowCount(ports.size());
    int row = 0;
    for (const QSerialPortInfo& p : ports) {
        const QString description = p.description().isEmpty() ? p.manufacturer() : p.description();
        const QString cells[] = {p.systemLocation(), description, PortName(p.systemLocation())};
        for (int c = 0; c < 3; ++c) lstPort->setItem(row, c, new QTableWidgetItem(cells[c]));
        ++row;
    }
    lblKosong->setVisible(ports.isEmpty());
}

void DeviceManager::showEvent(QShowEvent* event)
{
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}
