// Writes the pictures of the main window's buttons, as the widget style
// draws them where no icon theme supplies its own, into src/shell/icons/
// (one PNG per picture and size the style holds). The pictures are those
// src/shell/Button_Pictures.txt names; the main window shows these copies,
// so its start spares the icon theme search. Run again when the buttons
// change pictures or Qt's own pictures change, and give the list the sizes
// written:
//   g++ -std=c++20 -fPIC tools/dump_main_window_icons.cpp -o /tmp/dump_icons \
//       $(pkg-config --cflags --libs Qt6Widgets)
//   QT_QPA_PLATFORM=offscreen /tmp/dump_icons src/shell/Button_Pictures.txt src/shell/icons
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMetaEnum>
#include <QPixmap>
#include <QStyle>
#include <cstdio>

namespace {

// The pictures the list names: the first word of each line that is not a
// comment or blank.
bool Read_List(const QString& path, QList<QStyle::StandardPixmap>& pictures)
{
    QFile list(path);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QMetaEnum names = QMetaEnum::fromType<QStyle::StandardPixmap>();
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString name = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        bool known = false;
        const int value = names.keyToValue(qPrintable(name), &known);
        if (!known) {
            std::fprintf(stderr, "%s: no style picture %s\n", qPrintable(path), qPrintable(name));
            return false;
        }
        pictures.append(static_cast<QStyle::StandardPixmap>(value));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LIST FOLDER\n", argv[0]);
        return 2;
    }
    QList<QStyle::StandardPixmap> pictures;
    if (!Read_List(QString::fromLocal8Bit(argv[1]), pictures))
        return 2;
    // Without an icon theme: the style's own pictures.
    QIcon::setThemeName(QString());
    const QMetaEnum names = QMetaEnum::fromType<QStyle::StandardPixmap>();
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    for (QStyle::StandardPixmap picture : pictures) {
        const QIcon icon = application.style()->standardIcon(picture);
        for (const QSize& size : icon.availableSizes()) {
            const QString file = folder.filePath(QStringLiteral("%1-%2.png")
                                                     .arg(QString::fromLatin1(names.valueToKey(picture)))
                                                     .arg(size.width()));
            if (!icon.pixmap(size).save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
