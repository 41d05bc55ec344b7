// Clicks on a label.
#include "ui/Click_Label.h"

#include <QMouseEvent>

void Click_Label::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
