// Opening a web page in the system's browser.
#pragma once
#include <string>

class Url_Opener {
public:
    virtual ~Url_Opener() = default;
    virtual void Open_Url(const std::string& url) = 0;
};
