// The look every window of the tool shares: background RGB(248, 247, 237),
// Verdana 8 pt (11 pixels) where installed, else the nearest sans-serif, and
// the title band with SW_Code in large grey letters and the dialog's name.
#pragma once
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

inline const QColor Form_Background(248, 247, 237);
inline const QColor Title_Grey(128, 128, 128);

QFont Form_Font();
// The form's background and font; also, Return on a focused push button
// presses it, as the buttons have no auto-default.
void Apply_Form_Style(QWidget* form);

// A child widget with its object name, placed at left/top with a size.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(left, top, width, height);
    return widget;
}

struct Title_Band {
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
};

// L_SW_Code at (16, 8) in a 32-pixel grey font, L_SW_Desc at (16, 42) grey bold.
Title_Band Make_Title_Band(QWidget* form, const QString& sw_code);

// A label that sizes itself to its text, at left/top; its text is plain text.
QLabel* Make_Label(QWidget* parent, const char* name, int left, int top);
