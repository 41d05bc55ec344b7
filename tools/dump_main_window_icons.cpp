// Writes the pictures of the main window's buttons, as the widget style
// draws them where no icon theme supplies its own, into src/shell/icons/
// (one PNG per picture and size the style holds). The main window shows
// these copies, so its start spares the icon theme search. Run again when
// the buttons change pictures or Qt's own pictures change:
//   g++ -std=c++20 -fPIC tools/dump_main_window_icons.cpp -o /tmp/dump_icons \
//       $(pkg-config --cflags --libs Qt6Widgets)
//   QT_QPA_PLATFORM=offscreen /tmp/dump_icons src/shell/icons
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMetaEnum>
#include <QPixmap>
#include <QStyle>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Without an icon theme: the style's own pictures.
    QIcon::setThemeName(QString());
    const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_MessageBoxInformation, QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogCloseButton,
        QStyle::SP_FileIcon, QStyle::SP_DirOpenIcon, QStyle::SP_ComputerIcon, QStyle::SP_FileDialogListView,
        QStyle::SP_DriveNetIcon, QStyle::SP_DialogApplyButton, QStyle::SP_ArrowUp,
        QStyle::SP_FileDialogContentsView};
    const QMetaEnum names = QMetaEnum::fromType<QStyle::StandardPixmap>();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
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
