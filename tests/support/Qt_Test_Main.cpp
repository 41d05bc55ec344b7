// main() of the form tests: GoogleTest inside a QApplication on Qt's
// offscreen platform, so forms can be created, shown and clicked headless.
//
// The platform gets two screens: the primary one large enough for every
// window at the size the application gives it, and beside it a laptop
// screen of 1600 x 1000 pixels at a scale of 150 % (1066 x 666), on which a
// test shows a window to see it fit (Laptop_Screen in Offscreen_Screens.h).
// The tests run in the C locale with UTF-8.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/Offscreen_Screens.h"

namespace {

// The offscreen platform reads its screens from a file named in its options.
QByteArray Offscreen_Platform(const QTemporaryDir& folder)
{
    const QString file = folder.filePath("screens.json");
    QFile config(file);
    if (!config.open(QIODevice::WriteOnly))
        return "offscreen";
    config.write(Offscreen_Screens_Json());
    return "offscreen:configfile=" + file.toLocal8Bit();
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    qputenv("QT_QPA_PLATFORM", Offscreen_Platform(folder));
    // The application takes its locale from the environment; the tests
    // compare the system's English error texts ("No such file or
    // directory"), whatever the machine's language.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    QApplication application(argc, argv);
    folder.remove();   // read when the platform started
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
