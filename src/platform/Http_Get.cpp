// The HTTP GET over libcurl. The easy interface runs the request on the
// calling thread; the write callback stops the transfer as soon as the body
// would pass the limit, so memory stays bounded whatever the server sends.
#include "platform/Http_Get.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

struct Body_Sink {
    std::string text;
    std::size_t limit = 0;
    bool over_limit = false;
};

std::size_t Write_Body(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<Body_Sink*>(user);
    std::size_t bytes = size * count;
    if (bytes > sink->limit - sink->text.size()) {
        sink->over_limit = true;
        return 0;   // makes libcurl end the transfer with a write error
    }
    sink->text.append(data, bytes);
    return bytes;
}

void Init_Curl_Once()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Curl_Cleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct Slist_Cleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

Http_Response Failure(std::string reason, long status = 0)
{
    Http_Response response;
    response.status = status;
    response.reason = std::move(reason);
    return response;
}

void Set_Options(CURL* curl, const Http_Client& client, const std::string& url, curl_slist* headers,
                 Body_Sink& sink)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, client.User_Agent.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");   // straight to the server, whatever the environment says
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(client.Connect_Timeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(client.Answer_Timeout.count()));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(client.Max_Body));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write_Body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
}

} // namespace

Http_Response Http_Client::Get(const std::string& url) const
{
    Init_Curl_Once();
    std::unique_ptr<CURL, Curl_Cleanup> curl(curl_easy_init());
    if (!curl)
        return Failure("the HTTP client could not be started");
    std::string accept = "Accept: " + Accept;
    std::unique_ptr<curl_slist, Slist_Cleanup> headers(curl_slist_append(nullptr, accept.c_str()));
    Body_Sink sink;
    sink.limit = Max_Body;
    Set_Options(curl.get(), *this, url, headers.get(), sink);

    CURLcode code = curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (sink.over_limit || code == CURLE_FILESIZE_EXCEEDED)
        return Failure("the answer is longer than " + std::to_string(Max_Body) + " bytes", status);
    if (code != CURLE_OK)
        return Failure(curl_easy_strerror(code), status);
    if (status < 200 || status > 299)
        return Failure("the server answered with status " + std::to_string(status), status);
    Http_Response response;
    response.ok = true;
    response.status = status;
    response.body = std::move(sink.text);
    return response;
}
