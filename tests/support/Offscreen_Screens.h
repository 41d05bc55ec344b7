// The screens of the form tests' offscreen platform (set up in
// Qt_Test_Main): a large primary screen, and a laptop screen of 1600 x 1000
// pixels at 150 % beside it, on which a window must fit.
#pragma once
#include <QByteArray>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

inline constexpr int Laptop_Width = 1066;   // 1600 pixels at 150 %
inline constexpr int Laptop_Height = 666;   // 1000 pixels at 150 %
inline constexpr int Primary_Width = 2560;
inline constexpr int Primary_Height = 1440;

inline QByteArray Offscreen_Screens_Json()
{
    return "{\"screens\": ["
           "{\"name\": \"Primary\", \"x\": 0, \"y\": 0, \"width\": "
           + QByteArray::number(Primary_Width) + ", \"height\": " + QByteArray::number(Primary_Height)
           + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1},"
             "{\"name\": \"Laptop\", \"x\": "
           + QByteArray::number(Primary_Width) + ", \"y\": 0, \"width\": " + QByteArray::number(Laptop_Width)
           + ", \"height\": " + QByteArray::number(Laptop_Height)
           + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
}

// The laptop screen; null when the platform did not take the screens.
inline QScreen* Laptop_Screen()
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == "Laptop")
            return screen;
    return nullptr;
}
