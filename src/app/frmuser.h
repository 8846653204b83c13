#pragma once
// The login window, the program's start-up window. Its load opens the database and the
// settings table, and shows the splash; CheckLogin signs a cashier in by his row as stored
// at that moment, starts the application frame with the main menu, writes the user's part of
// GlobalSettings and applies the user's rights, then closes the login for good.
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "data/Recordset.h"

class frmuser : public QWidget {
    Q_OBJECT
public:
    frmuser();

    // The window's load: OpenDatabase (its fallback message included) and the settings
    // table, then the splash. Throws DbError when even the fallback fails.
    void load();

    QLineEdit* txtuser;
    QLineEdit* txtpassword;
    QPushButton* Command1;  // "LOGIN"
    QPushButton* Command2;  // close: ends the program

public slots:
    void CheckLogin();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refuse(const QString& text, QLineEdit* focus, bool select);

    Recordset rsSetting_;  // the settings table
    bool signedIn_ = false;
};
