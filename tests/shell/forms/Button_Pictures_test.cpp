// The main window's button pictures are copies of the style's own: drawn in
// every size and state the buttons use, they must give the style's pixels
// (a Qt whose pictures changed makes this fail: write the copies again with
// tools/dump_main_window_icons.cpp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>

#include "shell/Button_Picture_List.h"
#include "shell/forms/Button_Pictures.h"

TEST(Button_Pictures, CopiesDrawAsTheStyleDraws)
{
    const QStyle& style = *QApplication::style();
    // Each picture in the size its button draws it (the picture buttons 32
    // pixels, the step buttons 20).
    for (const Button_Picture_Copies& listed : Button_Picture_List) {
        const QStyle::StandardPixmap picture = listed.picture;
        const int side = listed.drawn;
        const QIcon copy = Button_Picture(style, picture);
        const QIcon original = style.standardIcon(picture);
        EXPECT_EQ(copy.availableSizes(), original.availableSizes()) << picture;
        // Also on a screen of twice the pixel density.
        for (qreal ratio : {1.0, 2.0})
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled}) {
                const QImage copy_image = copy.pixmap(QSize(side, side), ratio, mode).toImage();
                EXPECT_EQ(copy_image, original.pixmap(QSize(side, side), ratio, mode).toImage())
                    << picture << " " << side << " " << ratio << " " << mode;
                EXPECT_FALSE(copy_image.isNull()) << picture;
            }
    }
    // A picture the program holds no copy of comes from the style.
    EXPECT_EQ(Button_Picture(style, QStyle::SP_TrashIcon).availableSizes(),
              style.standardIcon(QStyle::SP_TrashIcon).availableSizes());
}
