// Requests through emscripten_fetch: the browser runs the transfer, and its callbacks (on the main
// thread, between frames) complete the request the game waits for.
#include "engine/browser/BrowserHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char may hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

/// "name: value" lines of the answer, names in lower case.
std::map<std::string, std::string> Headers(emscripten_fetch_t* fetch) {
    std::map<std::string, std::string> headers;
    const size_t size = emscripten_fetch_get_response_headers_length(fetch);
    // One byte more than the reported length leaves room for the terminating zero.
    std::vector<char> text(size + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** pairs = emscripten_fetch_unpack_response_headers(text.data());
    if (!pairs) return headers;
    // Names and values alternate in the array, and a null entry ends it.
    for (char** p = pairs; p[0] && p[1]; p += 2) {
        std::string value = p[1];
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.erase(value.begin());
        // A name that comes twice keeps its last value. The map holds copies, so the unpacked
        // array can be freed below.
        headers[Lower(p[0])] = value;
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
    return headers;
}

}  // namespace

bool BrowserHttpClient::Reachable(const std::string& url) const {
    return url.compare(0, origin_.size(), origin_) == 0 && (url.size() == origin_.size() || url[origin_.size()] == '/');
}

std::shared_ptr<HttpRequest> BrowserHttpClient::Get(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!Reachable(url)) {
        Log::Warning("the browser asks only the page's own server (" + origin_ + "); not " + url);
        HttpResponse refused;
        refused.networkError = true;
        refused.error = "another origin than the page's";
        // Completed before it is returned, so the caller gets a request that has already ended.
        request->Complete(std::move(refused));
        return request;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = &Finished;
    // An HTTP error such as 404 arrives here too, so Finished tells the outcomes apart by status,
    // not by callback.
    attr.onerror = &Finished;
    // The callback's hold on the request, given back there.
    attr.userData = new std::shared_ptr<HttpRequest>(request);
    emscripten_fetch(&attr, url.c_str());
    return request;
}

void BrowserHttpClient::Finished(emscripten_fetch_t* fetch) {
    auto* held = static_cast<std::shared_ptr<HttpRequest>*>(fetch->userData);
    HttpResponse response;
    response.status = fetch->status;
    // An abort counts even when an answer came: its status, headers and body are dropped.
    if (fetch->status == 0 || (*held)->abortRequested()) {
        response.networkError = true;
        response.error = (*held)->abortRequested() ? "aborted" : "no answer from the server";
        response.status = 0;
    } else {
        response.headers = Headers(fetch);
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    (*held)->Complete(std::move(response));
    delete held;
    // Closing frees the fetch and its data, so it comes after the headers and body are copied.
    emscripten_fetch_close(fetch);
}

}  // namespace engine
