// The version check: asks the maker's web server which version of the tool
// is current and tells whether it is newer than this one. The server answers
// the query with a plain text "VER. x.yyy" ("VER. 0.000" when there is
// nothing newer); every other answer and every failure mean "no newer
// version". Also the addresses of the query and of the download page.
#pragma once
#include <string>
#include <string_view>

#include "platform/Http_Get.h"

inline constexpr const char* Own_Version = "1.003";
inline constexpr const char* Software_Code = "CS48210";

// The periodic check runs every two hours after the first one (which the
// main window's timer starts one minute after start).
inline constexpr int Update_Check_Interval_Ms = 7200000;

// `server` is the scheme and host part, e.g. "http://www.example.com".
std::string Version_Query_Url(const std::string& server);
std::string Download_Page_Url(const std::string& server);

// A version text as a whole number: the part after the first blank (the
// whole text when there is none), trimmed; its 1st, 3rd, 4th and 5th
// characters read as a number. -1 when that part is shorter than 5
// characters or the four characters are not a number. "VER. 1.004" -> 1004.
int Conv_Version(std::string_view text);

// Whether the server's answer offers a version newer than Own_Version.
bool Newer_Version_Offered(std::string_view answer);

// Asks the server; true only when it offers a newer version. Never reports
// an error: a failed request counts as no newer version.
bool Check_Version(const Http_Client& http, const std::string& server);
