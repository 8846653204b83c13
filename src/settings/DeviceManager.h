#pragma once
// "Device Manager": the serial ports this machine has, read-only, with the COMn name each
// answers to (its PortCOMn station setting, or the default /dev/ttyS(n-1)) and "USB" for
// the pole display's USB node. Helps the owner fill in the pole display's port.
#include <QLabel>
#include <QTableWidget>
#include <QWidget>

class SkinButton;

class DeviceManager : public QWidget {
    Q_OBJECT
public:
    DeviceManager();

    // Lists the ports afresh.
    void isi_data();
    // The name a device answers to: "COMn", "USB", or empty.
    static QString PortName(const QString& device);

    QTableWidget* lstPort;  // "Port", "Keterangan", "Nama Port"
    QLabel* lblKosong;  // "Tidak ada port serial"
    SkinButton* cmdTutup;  // "Tutup"

protected:
    void showEvent(QShowEvent* event) override;
};
