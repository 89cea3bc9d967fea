// The curl-backed HTTP client and the process-wide client slot.
#include "engine/HttpClient.h"

#include "engine/CurlLibrary.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Runs each HTTP GET on a worker thread of its own and hands the result back through a shared
// request object. Get() starts a thread on RunTransfer, where curl's callbacks fill a local
// response; Complete() then moves it into the request and raises the done flag, which readers
// check before they look at the result. The worker list is guarded by the client's mutex, and
// finished threads are joined on the next Get() or InFlight(), or by the destructor.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Curl calls this once per chunk, so the body grows by appending. Returning a count other than the
// bytes offered would make curl fail the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<HttpResponse*>(user)->body.append(data, size * count);
    return size * count;
}

// Header lines arrive one at a time; a new status line (after a redirect) starts a fresh set.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<HttpResponse*>(user);
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        r->headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Only the first colon splits, so a value may hold colons itself. "Content-Type:
        // text/html" plus its line ending is stored as "content-type" and "text/html"; the blank
        // line that closes the headers has no colon and is skipped.
        r->headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    return size * count;
}

// A nonzero return makes easy_perform give up with an error code, which is how Abort() reaches a
// running transfer and ends as a network error.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<HttpRequest*>(user)->abortRequested() ? 1 : 0;
}

// Runs on the worker thread. Each path must end in Complete(), because JoinFinished() only
// collects requests that report done.
void RunTransfer(const std::shared_ptr<HttpRequest>& request) {
    HttpResponse response;
    const CurlLibrary* lib = CurlLibrary::Get();
    CURL* curl = lib ? lib->easy_init() : nullptr;
    if (!curl) {
        response.networkError = true;
        response.error = "the HTTP library could not start a transfer";
        request->Complete(std::move(response));
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    lib->easy_setopt(curl, CURLOPT_URL, request->url().c_str());
    // The address may come from a setting: nothing but the web protocols, also after a redirect.
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 32L);
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get SIGALRM from name lookups
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    lib->easy_setopt(curl, CURLOPT_WRITEDATA, &response);
    lib->easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    lib->easy_setopt(curl, CURLOPT_HEADERDATA, &response);
    // Curl leaves progress callbacks off by default; without this line OnProgress would not run
    // and an abort would go unnoticed.
    lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib->easy_setopt(curl, CURLOPT_XFERINFODATA, request.get());
    lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = lib->easy_perform(curl);
    // A 404 or 500 also lands here, since curl is not told to fail on HTTP errors; the status
    // alone tells them apart from a success.
    if (code == CURLE_OK) {
        lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.networkError = true;
        response.error = errorText[0] ? errorText : lib->easy_strerror(code);
        response.headers.clear();
    }
    lib->easy_cleanup(curl);
    request->Complete(std::move(response));
}

std::unique_ptr<HttpClient>& Slot() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

bool IsLoopbackHost(const std::string& host) {
    std::string h = Lower(host);
    return h == "localhost" || h.rfind("127.", 0) == 0 || h == "::1" || h == "[::1]";
}

}  // namespace

std::string HttpRequest::GetResponseHeader(std::string_view name) const {
    if (!isDone()) return {};
    auto it = response_.headers.find(Lower(name));
    return it == response_.headers.end() ? std::string() : it->second;
}

// The response is stored before the release store on the flag. A thread that sees isDone() through
// its acquire load therefore also sees the whole response.
void HttpRequest::Complete(HttpResponse response) {
    response_ = std::move(response);
    done_.store(true, std::memory_order_release);
}

HttpClient& HttpClient::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<CurlHttpClient>();
    return *slot;
}

// Replacing the client destroys the previous one, which for the curl client means aborting and
// joining its workers. After installing null, Current() creates a curl client again.
void HttpClient::Install(std::unique_ptr<HttpClient> client) { Slot() = std::move(client); }

CurlHttpClient::CurlHttpClient() = default;  // the library is opened by the first transfer

CurlHttpClient::~CurlHttpClient() {
    std::vector<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    // Abort everything before the first join, so the transfers wind down side by side instead of
    // one after another.
    for (auto& w : workers) w.request->Abort();
    for (auto& w : workers)
        if (w.thread.joinable()) w.thread.join();
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url) {
    // Must come before the lock below: JoinFinished() takes the same mutex, which is not
    // recursive.
    JoinFinished();
    auto request = std::make_shared<HttpRequest>(url);
    std::lock_guard lock(mutex_);
    workers_.push_back({std::thread(RunTransfer, request), request});
    return request;
}

std::size_t CurlHttpClient::InFlight() {
    JoinFinished();
    std::lock_guard lock(mutex_);
    return workers_.size();
}

void CurlHttpClient::JoinFinished() {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->request->isDone()) {
            it->thread.join();  // the worker has nothing left to do but return
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Looks at the local network interfaces only and sends nothing to the host. A URL that does not
// parse leaves the host empty, so it is judged by the interfaces too.
bool CurlHttpClient::Reachable(const std::string& url) const {
    std::string host;
    const CurlLibrary* lib = CurlLibrary::Get();
    if (CURLU* u = lib ? lib->url() : nullptr) {
        char* h = nullptr;
        if (lib->url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK && lib->url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK) {
            host = h;
            lib->free(h);
        }
        lib->url_cleanup(u);
    }
    if (IsLoopbackHost(host)) return true;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;  // cannot tell: let the request find out
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An interface may have no address, so the pointer is tested before its family is read.
        // With only loopback up the answer is false; one running interface with an IPv4 or IPv6
        // address makes it true.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const bool ip = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
        up = ip && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace engine
