#pragma once
// A program folder with the shell's hooks replaced: the program's end is recorded
// instead of leaving the event loop, and the sales screen is a stand-in that counts
// how often it was opened and answers whether it is shown.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "app/Application.h"
#include "app/MDIForm1.h"
#include "app/Menu.h"
#include "app/frmuser.h"
#include "core/GlobalSettings.h"
#include "core/Password.h"
#include "support/ProgramFolder.h"
#include "ui/SalesScreenLauncher.h"
#include "ui/Windows.h"

class ShellTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::reset();
        SetEndProgramHandler([this](int code) { ended.push_back(code); });
        SetSalesScreenOpener([this] { ++salesOpened; });
        SetSalesScreenShownQuery([this] { return salesShown; });
    }
    void TearDown() override
    {
        Windows::closeAll();
        SetEndProgramHandler({});
        GlobalSettings::reset();
        ProgramFolderTest::TearDown();
    }

    // The login after its load, with the name and password typed.
    frmuser* typeLogin(const QString& name, const QString& password)
    {
        frmuser* login = Windows::get<frmuser>();
        if (!loaded_) {
            login->load();
            loaded_ = true;
        }
        login->findChild<QLineEdit*>(QStringLiteral("txtuser"))->setText(name);
        login->findChild<QLineEdit*>(QStringLiteral("txtpassword"))->setText(password);
        return login;
    }
    frmuser* submitLogin(const QString& name, const QString& password)
    {
        frmuser* login = typeLogin(name, password);
        QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        return login;
    }
    // A cashier row with an Argon2id password.
    void addUser(const QString& name, const QString& id, const QString& password, const QString& flags,
                 const QString& kelompok = QStringLiteral("r"))
    {
        folder->exec(
            QStringLiteral("insert into user1 (\"User\", user_id, Password, Flag, kelompok) values (?,?,?,?,?)"),
            {name, id, HashUserPassword(password), flags, kelompok});
        folder->exec(QStringLiteral("insert into hitung (user_id, ST, RN, PN) values (?,0,0,0)"), {id});
    }
    void setSetting(const QString& key, const QString& value)
    {
        folder->exec(QStringLiteral("update tambahan set Status = ? where aplikasi = ?"), {value, key});
    }

    // The main menu of a started frame.
    Menu* startFrame()
    {
        MDIForm1* frame = Windows::get<MDIForm1>();
        frame->startUp();
        return Windows::find<Menu>();
    }

    std::vector<int> ended;
    int salesOpened = 0;
    bool salesShown = false;

private:
    bool loaded_ = false;
};

inline QColor backColor(QWidget* root, const char* name)
{
    auto* b = root->findChild<SkinButton*>(QLatin1String(name));
    return b ? b->backColor() : QColor();
}
