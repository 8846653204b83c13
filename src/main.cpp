#include <QApplication>

#include "app/Application.h"
#include "platform/Messages.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvorant"));
    QApplication::setApplicationDisplayName(kAppTitle);
    return RunApplication(app);
}
