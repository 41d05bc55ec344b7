// Shared look of the forms.
#include "ui/Form_Style.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

// Verdana where it is installed, else DejaVu Sans. The font matcher picks
// the first family of the list that exists, which spares asking the font
// database for every family at start.
QFont Form_Font()
{
    static const QFont form_font = [] {
        QFont font;
        font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(11);
        return font;
    }();
    return form_font;
}

void Apply_Form_Style(QWidget* form)
{
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, Form_Background);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->setFont(Form_Font());
}

static void Make_Grey(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Title_Grey);
    label->setPalette(palette);
}

QLabel* Make_Label(QWidget* parent, const char* name, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(left, top);
    return label;
}

Title_Band Make_Title_Band(QWidget* form, const QString& sw_code)
{
    Title_Band band;
    band.L_SW_Code = Make_Label(form, "L_SW_Code", 16, 8);
    QFont big = Form_Font();
    big.setPixelSize(32);
    band.L_SW_Code->setFont(big);
    band.L_SW_Code->setText(sw_code);
    band.L_SW_Code->adjustSize();
    Make_Grey(band.L_SW_Code);
    band.L_SW_Desc = Make_Label(form, "L_SW_Desc", 16, 42);
    QFont bold = Form_Font();
    bold.setBold(true);
    band.L_SW_Desc->setFont(bold);
    Make_Grey(band.L_SW_Desc);
    return band;
}
