// Addresses of the native layer (review, privacy, terms, the other game) opened in a new tab of the
// browser the game runs in.
#pragma once

#include "engine/UrlOpener.h"

namespace engine {

class BrowserUrlOpener final : public UrlOpener {
public:
    /// A new tab with no link back to the game's page; false when the browser blocked it.
    bool Launch(const std::string& url) override;
};

}  // namespace engine
