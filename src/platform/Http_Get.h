// A plain HTTP GET for the version query: one request, HTTP/1.0, no cookies,
// no proxy, no redirects followed, and hard limits on how long it may take
// and how much it may bring back, so that a server that stalls or floods can
// never hold the tool. The answer is a small result: a body only when the
// server sent a complete answer with a success status.
#pragma once
#include <chrono>
#include <cstddef>
#include <string>

struct Http_Response {
    bool ok = false;       // a complete answer with a 2xx status
    long status = 0;       // the HTTP status, 0 when none arrived
    std::string body;      // the body as sent (only when ok)
    std::string reason;    // why the request failed, for people
    explicit operator bool() const { return ok; }
};

// The HTTP client of the tool with its request headers and limits.
struct Http_Client {
    std::string Accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
    std::string User_Agent = "Mozilla/3.0 (compatible; Indy Library)";
    std::chrono::milliseconds Connect_Timeout{5000};   // to open the connection
    std::chrono::milliseconds Answer_Timeout{10000};   // for the whole request
    std::size_t Max_Body = 64 * 1024;                  // a longer body is a failure

    // GET of an http:// or https:// URL. Every failure (no connection, a time
    // limit, an error or redirect status, a body over Max_Body, a broken
    // transfer) gives ok == false and an empty body.
    Http_Response Get(const std::string& url) const;
};
