#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

#include "platform/Log.h"

bool QtTranslation::install()
{
    static QTranslator* translator = nullptr;
    if (translator) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(kCatalogue)) {
        qCWarning(lcPlatform).noquote() << "Qt's words stay untranslated: cannot load" << kCatalogue;
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}
