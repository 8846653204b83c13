// The typefaces the program draws with are installed: a missing font package fails here,
// not on the shop's paper or screens.
#include <QFontInfo>
#include <gtest/gtest.h>

#include "platform/Fonts.h"

TEST(Fonts, EveryFamilyTheProgramDrawsResolvesToItself)
{
    for (const QString& family : InstalledFamilies()) {
        QFont f(family);
        f.setPointSizeF(10);
        EXPECT_EQ(QFontInfo(f).family(), family) << "the font " << family.toStdString() << " is not installed";
    }
    // The designed families reach their metric twins, whatever their case.
    struct Case {
        const char* designed;
        const char* drawn;
    };
    for (const Case& c : {Case {"Arial", "Liberation Sans"}, Case {"calibri", "Carlito"},
                          Case {"Times New Roman", "Liberation Serif"}, Case {"Tahoma", "Tahoma"}})
        EXPECT_EQ(DesignFont(QLatin1String(c.designed), 12, true).family(), QLatin1String(c.drawn));
}
