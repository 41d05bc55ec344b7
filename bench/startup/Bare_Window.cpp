// The floors of the start-up benchmark: a bare Qt window of the main
// window's size, shown as soon as the application object exists; with the
// argument "text", the same window with one line of text, which adds what
// any window that shows text pays first (the font system's start).
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(694, 484);
    if (argc > 1 && std::strcmp(argv[1], "text") == 0)
        (new QLabel(QStringLiteral("Configurator"), &window))->move(16, 8);
    window.show();
    return application.exec();
}
