#pragma once
// The small yes/no question window. The question code in lblAngka says what "Ya" does:
// "1" closes the main menu, which ends the program; any other code does nothing.
#include <QLabel>
#include <QWidget>

#include "ui/SkinButton.h"

class konfrimTanya : public QWidget {
    Q_OBJECT
public:
    konfrimTanya();

    // Shows the window (not modal), centred over owner, with the question and its code.
    void ask(QWidget* owner, const QString& question, const QString& code);

    QLabel* Image1;  // the picture at the top
    QLabel* lblTanya;  // the question
    QLabel* lblAngka;  // hidden question code
    SkinButton* cmdYa;  // "Ya"
    SkinButton* cmdExit;  // "Tidak"

protected:
    void paintEvent(QPaintEvent* event) override;
};
