// main() of the form tests: GoogleTest inside a QApplication on Qt's
// offscreen platform, so forms can be created, shown and clicked headless,
// in the C locale with UTF-8.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application takes its locale from the environment; the tests
    // compare the system's English error texts ("No such file or
    // directory"), whatever the machine's language.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
