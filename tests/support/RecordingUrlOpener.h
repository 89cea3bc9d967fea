// An address opener for tests: records each address it is handed instead of starting a browser.
#pragma once

#include <string>
#include <vector>

#include "engine/UrlOpener.h"

namespace testsupport {

class RecordingUrlOpener : public engine::UrlOpener {
public:
    explicit RecordingUrlOpener(std::vector<std::string>* opened) : opened_(opened) {}
    bool Launch(const std::string& url) override {
        opened_->push_back(url);
        return true;
    }

private:
    std::vector<std::string>* opened_;
};

}  // namespace testsupport
