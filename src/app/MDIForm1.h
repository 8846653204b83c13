#pragma once
// The application frame: the one main window, maximized, holding the main menu as its
// only child. Its top bar carries the support button, the signed-in user's name box
// (Space/Enter open the sales screen, capital "O" shows the hidden settings) and the
// title box. Closing the frame ends the program.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolButton>
#include <QUrl>

#include "data/Recordset.h"

class Menu;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    MDIForm1();

    // The frame's start-up, run once when the login first touches the frame: hides the
    // highlight lines, shows the main menu (whose own start-up runs first), loads the
    // station settings and takes the caption from the company profile. Throws DbError
    // when the main menu cannot open any database.
    void startUp();

    // Hides the twelve highlight lines of the top bar's icon places.
    void Sembunyi();
    // Shows or hides the main menu's hidden settings fields.
    void ToggleStationSettingsView();

    // The vendor's support page.
    static QUrl supportUrl();

    QWidget* Picture1;  // the top bar
    QWidget* Picture2;  // a zero-height strip under the bar
    QToolButton* Command2;  // support button
    QLineEdit* Text2;  // the signed-in user's name
    QLineEdit* txtKelvorantPoint;
    QLabel* ikon[3];  // ikon1..ikon3: never enabled
    QFrame* grs[12];  // grs1a..grs3d: the icon places' highlight lines

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool nameBoxKey(QKeyEvent* key);  // true when the key was the frame's

    Menu* menu_;
    Recordset rsCompany_;
    bool started_ = false;
};
