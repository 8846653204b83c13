#pragma once
// The splash window: one picture over everything while the login starts, closing by
// itself after its 16th timer tick (2.4 s) or on a click. With Label3 "1" it is the
// about box and stays until its picture is clicked.
#include <QLabel>
#include <QTimer>
#include <QWidget>

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();

    QLabel* Image1;  // the picture filling the window
    QLabel* Label3;  // hidden mode label: "1" is the about mode
    QTimer* Timer1;  // 150 ms, runs from the window's load

public slots:
    // One tick of Timer1.
    void Timer1_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int ticks_ = 0;
};
