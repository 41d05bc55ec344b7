// Standard message boxes, parented to the active window so they stay on top
// of the modal dialog that raised them.
#include "ui/Qt_Message_Box.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/Qt_Text.h"

namespace {

// Shows a modal box over the active window and returns what exec gives back, which is the standard
// button that closed it.
int Show_Box(QMessageBox::Icon icon, const std::string& caption, const std::string& text,
             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button)
{
    QMessageBox box(icon, Q(caption), Q(text), buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // The default button is the one Enter presses while the box has focus.
    box.setDefaultButton(default_button);
    return box.exec();
}

} // namespace

void Qt_Message_Box::Error(const std::string& text)
{
    Show_Box(QMessageBox::Critical, caption_, text, QMessageBox::Ok, QMessageBox::Ok);
}

void Qt_Message_Box::Warning(const std::string& text)
{
    Show_Box(QMessageBox::Warning, caption_, text, QMessageBox::Ok, QMessageBox::Ok);
}

void Qt_Message_Box::Information(const std::string& text)
{
    Show_Box(QMessageBox::Information, caption_, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool Qt_Message_Box::Question(const std::string& text)
{
    // No is the default, so Enter alone answers no; only a click on Yes (or a key that chooses it)
    // gives true.
    return Show_Box(QMessageBox::Question, caption_, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}
