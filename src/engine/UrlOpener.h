// Opening an address in the system browser or mail program. Only http, https and mailto addresses
// are passed on, each as one argument of xdg-open and never through a shell; tests install an
// opener that records instead of launching.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Hands an address that passed the checks to the system; false when it could not.
    virtual bool Launch(const std::string& url) = 0;

    /// An http, https or mailto address with something after the scheme and no white space or
    /// control characters.
    static bool IsAllowed(std::string_view url);
    /// Checks the address and launches it through the installed opener; a refused address is
    /// logged and launches nothing.
    static bool Open(const std::string& url);
    /// Every address that passed the checks, counted, and the last of them: a panel shows what it
    /// asked to open, since the game cannot always tell whether a browser came up.
    static int OpenedCount();
    static const std::string& LastOpened();
    /// Puts the address on the system clipboard where there is one (a window); false elsewhere.
    static bool CopyToClipboard(const std::string& url);

    static UrlOpener& Current();
    static void Install(std::unique_ptr<UrlOpener> opener);
};

/// xdg-open in a child process of its own; the child is reaped when it ends.
class XdgUrlOpener final : public UrlOpener {
public:
    bool Launch(const std::string& url) override;
};

/// Opens nothing and says so in the log (headless runs have no one to look at a browser).
class LoggingUrlOpener final : public UrlOpener {
public:
    bool Launch(const std::string& url) override;
};

}  // namespace engine
