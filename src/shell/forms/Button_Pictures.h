// The pictures on the main window's buttons: the widget style's own
// pictures, kept as copies in the program (src/shell/icons, listed in
// src/shell/Button_Pictures.txt, written by tools/dump_main_window_icons.cpp). Asking the style for them searches the
// icon theme's folders for every picture and reads every size of each, a
// quarter of the work of a start; a copy is read when a button first draws
// it, and only in the size the button draws.
#pragma once
#include <QIcon>
#include <QStyle>
#include <initializer_list>

// A picture the program holds copies of (the list is
// shell/Button_Picture_List.h, made from Button_Pictures.txt).
struct Button_Picture_Copies {
    QStyle::StandardPixmap picture;
    const char* name;
    std::initializer_list<int> sizes;   // square, in pixels, ascending
    int drawn;                          // the size its button draws it in
};

// The copy of `picture`; the style's own when the program holds no copy.
QIcon Button_Picture(const QStyle& style, QStyle::StandardPixmap picture);
