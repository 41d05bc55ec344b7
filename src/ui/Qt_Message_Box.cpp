// Standard message boxes, parented to the active window so they stay on top
// of the modal dialog that raised them.
#include "ui/Qt_Message_Box.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/Qt_Text.h"

namespace {

QWidget* Owner() { return QApplication::activeWindow(); }

QString Caption() { return QApplication::applicationDisplayName(); }

} // namespace

void Qt_Message_Box::Error(const std::string& text)
{
    QMessageBox::critical(Owner(), Caption(), Q(text), QMessageBox::Ok);
}

void Qt_Message_Box::Warning(const std::string& text)
{
    QMessageBox::warning(Owner(), Caption(), Q(text), QMessageBox::Ok);
}

void Qt_Message_Box::Information(const std::string& text)
{
    QMessageBox::information(Owner(), Caption(), Q(text), QMessageBox::Ok);
}

bool Qt_Message_Box::Question(const std::string& text)
{
    return QMessageBox::question(Owner(), Caption(), Q(text), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}
