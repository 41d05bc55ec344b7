// Driving modal dialogs in form tests: run an action once the next modal
// dialog is shown (for example press its OK), while exec() is running.
#pragma once
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Calls `action` with the active modal widget as soon as one appears.
inline void When_Modal_Shows(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}
