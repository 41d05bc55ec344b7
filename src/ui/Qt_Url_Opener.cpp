// The desktop's "open" on a URL.
#include "ui/Qt_Url_Opener.h"

#include <QDesktopServices>
#include <QUrl>

#include "ui/Qt_Text.h"

void Qt_Url_Opener::Open_Url(const std::string& url)
{
    QDesktopServices::openUrl(QUrl(Q(url)));
}
