// The HTTP GET over libcurl. The easy interface runs the request on the
// calling thread; the write callback stops the transfer as soon as the body
// would pass the limit, so memory stays bounded whatever the server sends.
// libcurl (and the dozens of libraries it brings) is loaded on the first
// request, not at start: most runs of the tool never ask a web server.
#include "platform/Http_Get.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>

namespace {

constexpr const char* Curl_Library = "libcurl.so.4";

// The few entry points of libcurl the request uses.
struct Curl_Api {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL* curl) = nullptr;
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL* curl) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    curl_slist* (*slist_append)(curl_slist* list, const char* text) = nullptr;
    void (*slist_free_all)(curl_slist* list) = nullptr;
    std::string load_error;   // empty once every entry point was found

    bool Loaded() const { return load_error.empty(); }
};

template <class Function>
bool Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

Curl_Api Load_Curl()
{
    Curl_Api api;
    void* library = dlopen(Curl_Library, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        api.load_error = std::string("the HTTP library could not be loaded: ") + (reason ? reason : Curl_Library);
        return api;
    }
    bool found = Find(library, "curl_global_init", api.global_init) && Find(library, "curl_easy_init", api.easy_init)
                 && Find(library, "curl_easy_setopt", api.easy_setopt)
                 && Find(library, "curl_easy_perform", api.easy_perform)
                 && Find(library, "curl_easy_getinfo", api.easy_getinfo)
                 && Find(library, "curl_easy_cleanup", api.easy_cleanup)
                 && Find(library, "curl_easy_strerror", api.easy_strerror)
                 && Find(library, "curl_slist_append", api.slist_append)
                 && Find(library, "curl_slist_free_all", api.slist_free_all);
    if (!found) {
        api.load_error = std::string("the HTTP library ") + Curl_Library + " lacks a needed function";
        return api;
    }
    api.global_init(CURL_GLOBAL_DEFAULT);
    return api;   // the library stays loaded for the life of the process
}

// Loaded once, on the first request, by whichever thread asks first.
const Curl_Api& Curl()
{
    static const Curl_Api api = Load_Curl();
    return api;
}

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

struct Curl_Cleanup {
    void operator()(CURL* curl) const { Curl().easy_cleanup(curl); }
};
struct Slist_Cleanup {
    void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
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
    auto setopt = Curl().easy_setopt;
    setopt(curl, CURLOPT_URL, url.c_str());
    setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    setopt(curl, CURLOPT_HTTPGET, 1L);
    setopt(curl, CURLOPT_HTTPHEADER, headers);
    setopt(curl, CURLOPT_USERAGENT, client.User_Agent.c_str());
    setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    setopt(curl, CURLOPT_PROXY, "");   // straight to the server, whatever the environment says
    setopt(curl, CURLOPT_NOSIGNAL, 1L);
    setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(client.Connect_Timeout.count()));
    setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(client.Answer_Timeout.count()));
    setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(client.Max_Body));
    setopt(curl, CURLOPT_WRITEFUNCTION, Write_Body);
    setopt(curl, CURLOPT_WRITEDATA, &sink);
}

} // namespace

Http_Response Http_Client::Get(const std::string& url) const
{
    const Curl_Api& api = Curl();
    if (!api.Loaded())
        return Failure(api.load_error);
    std::unique_ptr<CURL, Curl_Cleanup> curl(api.easy_init());
    if (!curl)
        return Failure("the HTTP client could not be started");
    std::string accept = "Accept: " + Accept;
    std::unique_ptr<curl_slist, Slist_Cleanup> headers(api.slist_append(nullptr, accept.c_str()));
    Body_Sink sink;
    sink.limit = Max_Body;
    Set_Options(curl.get(), *this, url, headers.get(), sink);

    CURLcode code = api.easy_perform(curl.get());
    long status = 0;
    api.easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (sink.over_limit || code == CURLE_FILESIZE_EXCEEDED)
        return Failure("the answer is longer than " + std::to_string(Max_Body) + " bytes", status);
    if (code != CURLE_OK)
        return Failure(api.easy_strerror(code), status);
    if (status < 200 || status > 299)
        return Failure("the server answered with status " + std::to_string(status), status);
    Http_Response response;
    response.ok = true;
    response.status = status;
    response.body = std::move(sink.text);
    return response;
}
