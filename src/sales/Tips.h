#pragma once
// The sales screen's help: a borderless window, centred on the screen and kept out of the
// task bar, with the fixed help texts in eight headed sections. Not modal.
#include <QWidget>

class QLabel;
class QPushButton;

class Tips : public QWidget {
    Q_OBJECT
public:
    Tips();

    // Each section's heading and text, in order.
    static const QList<QPair<QString, QString>>& Sections();

    QLabel* Label1;  // the title band
    QPushButton* Command1;  // "Keluar"
};
