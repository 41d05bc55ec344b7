// Clicks on a label.
#include "ui/Click_Label.h"

#include <QMouseEvent>

Click_Label::Click_Label(QWidget* parent) : QLabel(parent)
{
    // Plain text, so names holding "<" or "&" show as typed rather than as markup.
    setTextFormat(Qt::PlainText);
}

Click_Label::Click_Label(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void Click_Label::mouseReleaseEvent(QMouseEvent* event)
{
    // Emits only for a left-button release inside the label, so pressing and then dragging out
    // does not click. The base handler still runs in every case.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
