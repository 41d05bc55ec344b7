// The maker's web server: the home page and the version query. Kept in one
// place; the address is a reserved example domain until the real one is set.
#pragma once
#include <string>

inline constexpr const char* Maker_Web_Server = "http://www.example.com";

inline std::string Home_Page_Url()
{
    return std::string(Maker_Web_Server) + "/HOME/default.asp?frompg=CS48210";
}
