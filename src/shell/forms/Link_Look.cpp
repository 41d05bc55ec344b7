// Link-like labels through palette and font.
#include "shell/forms/Link_Look.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

void Show_As_Link(QLabel* label, bool link)
{
    if (!link) {
        // Empty palette and font: the label follows its parent again.
        label->setPalette(QPalette());
        label->setFont(QFont());
        return;
    }
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 238));
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
}
