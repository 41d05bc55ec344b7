// Shared look of the forms.
#include "ui/Form_Style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace {

// Return or Enter on a focused push button presses it. The buttons carry no
// auto-default (Return in a field must not press OK), so a button ignores the
// key and it reaches the window, where this filter sees it. Any other focused
// control (a field, a grid and its Enter behaviour) keeps the key as it was.
class Return_Presses_Button : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        QWidget* focus = window ? window->window()->focusWidget() : nullptr;
        if (!focus || !focus->hasFocus() || !focus->isEnabled())
            return false;
        if (!qobject_cast<QPushButton*>(focus) && !qobject_cast<QToolButton*>(focus))
            return false;
        static_cast<QAbstractButton*>(focus)->click();
        return true;
    }
};

} // namespace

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
    form->installEventFilter(new Return_Presses_Button(form));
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
    // Names, paths and texts of the table are shown as they stand, never as markup.
    label->setTextFormat(Qt::PlainText);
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
