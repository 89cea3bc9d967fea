// HTTP GET for the game: the transfer runs on a worker thread, and the game sees the result on the
// main thread once the request reports done (a routine waits for it). Tests install a client of
// their own or talk to a server they start on the loopback address.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

/// What a finished request brought back.
struct HttpResponse {
    bool networkError = false;  ///< no answer at all (connection, name lookup, transport); an HTTP error status is an answer
    std::string error;          ///< why, when networkError
    long status = 0;            ///< HTTP status code, 0 without an answer
    std::map<std::string, std::string> headers;  ///< names in lower case; a repeated header keeps its last value
    std::string body;
};

/// One request in flight or finished; shared by the game and the worker that runs it.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    /// The result; only meaningful once isDone().
    const HttpResponse& response() const { return response_; }
    bool isNetworkError() const { return isDone() && response_.networkError; }
    /// A response header by name, any case; empty when it is missing or the request is not done.
    std::string GetResponseHeader(std::string_view name) const;

    /// Asks the transfer to stop; it then ends as a network error.
    void Abort() { abort_.store(true, std::memory_order_relaxed); }
    bool abortRequested() const { return abort_.load(std::memory_order_relaxed); }
    /// Called once by the client that ran the request, from any thread.
    void Complete(HttpResponse response);

private:
    std::string url_;
    HttpResponse response_;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// Starts a GET of `url` and returns at once.
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url) = 0;
    /// Whether the device can reach `url` at all (a network device is up, or the address is this machine).
    virtual bool Reachable(const std::string& url) const = 0;

    /// The process client (curl unless another one was installed).
    static HttpClient& Current();
    static void Install(std::unique_ptr<HttpClient> client);
};

/// libcurl, one worker thread per transfer; http and https only, redirects followed. Destroying
/// the client aborts what is still running and waits for its workers.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    std::shared_ptr<HttpRequest> Get(const std::string& url) override;
    bool Reachable(const std::string& url) const override;

    /// Transfers not finished yet.
    std::size_t InFlight();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<HttpRequest> request;
    };
    void JoinFinished();
    std::mutex mutex_;
    std::vector<Worker> workers_;
};

}  // namespace engine
