// Fitting a window into its screen's available area.
#include "ui/Screen_Fit.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The window manager's frame around the window: known once the window has
// been shown; before that, the style's title bar and frame stand for it.
QMargins Frame_Margins(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int frame = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &window);
    return QMargins(frame, title + frame, frame, frame);
}

} // namespace

void Fit_Into_Available_Screen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QMargins frame = Frame_Margins(window);
    // Where the window's inside may lie so that its frame stays on the screen.
    const QRect inside = screen->availableGeometry().marginsRemoved(frame);
    const QSize size = window.size().boundedTo(inside.size()).expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);
    const QRect now = window.geometry();
    const int left = std::clamp(now.left(), inside.left(), std::max(inside.left(), inside.right() + 1 - now.width()));
    const int top = std::clamp(now.top(), inside.top(), std::max(inside.top(), inside.bottom() + 1 - now.height()));
    if (left != now.left() || top != now.top())
        window.move(window.pos() + QPoint(left - now.left(), top - now.top()));
}
