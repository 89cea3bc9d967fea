// HTTP GET through the browser (Emscripten's fetch). A page may read the answers of its own server
// only, so addresses of any other origin end at once as network errors, with a log line.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/HttpClient.h"

struct emscripten_fetch_t;

namespace engine {

class BrowserHttpClient final : public HttpClient {
public:
    /// `origin`: the page's own, as "http://127.0.0.1:8080".
    explicit BrowserHttpClient(std::string origin) : origin_(std::move(origin)) {}
    std::shared_ptr<HttpRequest> Get(const std::string& url) override;
    /// True for the page's own server only.
    bool Reachable(const std::string& url) const override;

private:
    static void Finished(emscripten_fetch_t* fetch);
    std::string origin_;
};

}  // namespace engine
