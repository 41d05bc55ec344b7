// Fitting a window into the available area of its screen.
#include "ui/Screen_Fit.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The frame a window manager adds around a window that has not been shown
// yet, when its real frame is not known: a title bar and thin borders. A
// little generous, so that the frame's bottom edge stays on the screen.
const QMargins Assumed_Frame(8, 36, 8, 8);

QScreen* Screen_Of(const QWidget& window)
{
    if (const QWidget* parent = window.parentWidget(); parent && parent->window()->isVisible())
        if (QScreen* screen = parent->window()->screen())
            return screen;
    if (QScreen* screen = window.screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

QMargins Frame_Of(const QWidget& window)
{
    if (window.isVisible() && window.windowHandle()) {
        const QMargins frame = window.windowHandle()->frameMargins();
        if (!frame.isNull())
            return frame;
    }
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
    return Assumed_Frame;
}

// The top-left corner of the frame that keeps a frame of this size inside
// the area, as near to the wished corner as possible.
QPoint Inside(const QRect& area, const QSize& frame_size, QPoint wished)
{
    const int right_most = area.right() + 1 - frame_size.width();
    const int bottom_most = area.bottom() + 1 - frame_size.height();
    wished.setX(std::max(area.left(), std::min(wished.x(), right_most)));
    wished.setY(std::max(area.top(), std::min(wished.y(), bottom_most)));
    return wished;
}

QPoint Centred_Corner(const QWidget& window, const QRect& area, const QSize& frame_size)
{
    QRect around = area;
    if (const QWidget* parent = window.parentWidget(); parent && parent->window()->isVisible())
        around = parent->window()->frameGeometry();
    return around.center() - QPoint(frame_size.width() / 2, frame_size.height() / 2);
}

} // namespace

void Fit_Into_Available_Screen(QWidget& window)
{
    const QScreen* screen = Screen_Of(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = Frame_Of(window);
    // The size show() would give a window whose form set none.
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    const QSize room(area.width() - frame.left() - frame.right(),
                     area.height() - frame.top() - frame.bottom());
    const QSize size = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);
    const QSize frame_size = size.grownBy(frame);
    // Shown, or given a place before (moved by the form or an earlier fit).
    const bool placed = window.isVisible() || window.testAttribute(Qt::WA_Moved);
    const QPoint wished = placed ? window.frameGeometry().topLeft() : Centred_Corner(window, area, frame_size);
    const QPoint corner = Inside(area, frame_size, wished);
    if (!placed || corner != wished)
        window.move(corner);
}
