// What the random player looks at after every action: what a player would notice going wrong. No
// panel twice in the stack; every award paid once per showing and only by its own panel while it
// is shown; money and experience never negative nor more than was earned; the offline award never
// paying for time in which frames ran. The first failure is kept, in words; nothing is changed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "state/BigInteger.h"

class ChaosWatch {
public:
    /// Listens for the game's award payments from now on.
    ChaosWatch();
    ~ChaosWatch();
    ChaosWatch(const ChaosWatch&) = delete;
    ChaosWatch& operator=(const ChaosWatch&) = delete;

    /// A game is about to start (the first or again): the panels of the last one are gone.
    void Starting();
    /// After every frame (the loading's included).
    void AfterFrame();
    /// Around a press: what the press paid is measured against what its panel offered.
    void BeforePress();
    void AfterPress(const std::string& what);
    /// `seconds` of the clock went by with no frame run (the game was closed); `killed` when it
    /// was killed rather than quit.
    void NoFrames(double seconds, bool killed = false);
    /// Looks at the stack, the award panels and the money now.
    void Observe();

    /// Records a failure the player found itself; only the first one counts.
    void Fail(const std::string& what);
    const std::optional<std::string>& failure() const { return failure_; }

    /// The first panel name held twice by the stack (bottom first) with the panel on top; none
    /// when each is held once.
    static std::optional<std::string> PanelTwice(const std::vector<std::string>& stack, const std::string& top);
    /// What is wrong with the money and experience in hand; none when nothing is.
    static std::optional<std::string> MoneyProblem(const BigInteger& money, const BigInteger& experience, const BigInteger& earned);
    /// The most an offline award may offer after `darkSeconds` with no frame and `pending` left
    /// unpaid from before (the game's own rules: nothing under a minute, five minutes at most).
    static BigInteger OfflineAllowance(double darkSeconds, const BigInteger& pending);

private:
    /// One showing of an award panel, as last observed.
    struct Showing {
        bool inStack = false;  ///< the panel is on the stack or on top
        bool owed = false;     ///< its award is still to be paid
        bool paid = false;     ///< this showing has paid
        BigInteger shown{0};   ///< the award it offers
    };

    void OnAward();
    /// A payment that no showing explains, made in the last frame: no more than nothing may come of it.
    void CheckUnexplained();
    void CheckOffline(const BigInteger& offered);

    std::optional<std::string> failure_;
    std::map<std::string, Showing> showings_;  ///< by panel name
    double dark_ = 0.0;          ///< seconds with no frame since the last offline offer
    double killSlack_ = 0.0;     ///< played seconds a kill may leave counted as away
    double sinceStart_ = 0.0;    ///< game seconds since the game last started
    BigInteger pendingSeen_{0};  ///< the unpaid offline award kept in the store, as last seen
    bool pressing_ = false;
    BigInteger earnedBeforePress_{0};
    BigInteger pressMayPay_{0};  ///< what the awards paid during the press may add up to
    bool unexplained_ = false;   ///< a payment no showing explains came in this frame
    BigInteger earnedAtUnexplained_{0};
    std::string unexplainedTop_;
    int slot_ = 0;               ///< this watch's place on the event bus
};
