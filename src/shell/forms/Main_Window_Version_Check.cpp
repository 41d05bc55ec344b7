// The main window's side of the version check: the periodic check of
// Timer_Update and the link LL_Update to the download page.
#include <QApplication>
#include <QTimer>

#include "platform/Url_Opener.h"
#include "shell/Shell_Texts.h"
#include "state/Shell_State.h"
#include "shell/forms/Main_Window.h"
#include "shell/Version_Check.h"
#include "ui/Click_Label.h"
#include "ui/Qt_Text.h"

// The check holds the window until the request ends (at most the client's
// answer time-out); the timer then waits two hours for the next one.
void Main_Window::Timer_UpdateTimer()
{
    Timer_Update->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool newer = Check_Version(Version_Http, Maker_Server);
    QApplication::restoreOverrideCursor();
    if (newer) {
        LL_Update->setText(Q(state_.Lang_Text[Shell_Text::Main_New_Version]));
        LL_Update->adjustSize();
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    Timer_Update->setInterval(Update_Check_Interval_Ms);
    Timer_Update->start();
}

void Main_Window::Update_Link_Clicked()
{
    urls_.Open_Url(Download_Page_Url(Maker_Server));
}
