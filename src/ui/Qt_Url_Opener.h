// Opening a URL in the system's web browser through Qt.
#pragma once
#include "platform/Url_Opener.h"

class Qt_Url_Opener : public Url_Opener {
public:
    void Open_Url(const std::string& url) override;
};
