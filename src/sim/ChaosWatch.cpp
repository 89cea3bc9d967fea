// The random player's checks of the stack, the award payments, the money and the offline award.
#include "sim/ChaosWatch.h"

#include <algorithm>

#include "common/CEventMonitor.h"
#include "common/CEventObj.h"
#include "core/GameController.h"
#include "state/GameDataUtils.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/RewardPanelBase.h"
#include "ui/panels/UIOffLinePanel.h"

using CommonWorkFlow::UIBase::WindowSwitch;

namespace {

using Bus = CEventMonitor<CEventObj>;

/// The event every award payment raises as it pays.
constexpr const char* kAwardEvent = "PlayGainMoneyEffect";
constexpr const char* kOfflinePanel = "UIOffLinePanel";
/// The offline award's rules: no award for less than a minute away, none for more than five minutes.
constexpr double kMinimumAbsence = 60.0, kAbsenceCap = 300.0;
/// A start reads the leave time a moment into its loading: the loading's first seconds count as
/// away, and the clock's whole seconds round up by one.
constexpr double kLoadingSeconds = 15.0, kRounding = 1.0;

ListenerDel<CEventObj> Listener(ChaosWatch* watch, int slot, std::function<void()> fn) {
    return ListenerDel<CEventObj>::Make(watch, slot, [fn = std::move(fn)](const std::string&, CEventObj*) { fn(); });
}

/// The stack's names, bottom first, and the panel on top last.
std::vector<std::string> Panels(const WindowSwitch& ws) {
    std::vector<std::string> names = ws.Stack();
    if (ws.CurPanel()) names.push_back(ws.CurPanel()->name);
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " > ") + n;
    return out;
}

RewardPanelBase* RewardView(const WindowSwitch::PanelInfoPtr& info) { return info ? dynamic_cast<RewardPanelBase*>(info->t) : nullptr; }

}  // namespace

ChaosWatch::ChaosWatch() {
    static int slots = 0;
    slot_ = ++slots;
    Bus::AddEventListener(kAwardEvent, Listener(this, slot_, [this] { OnAward(); }));
}

ChaosWatch::~ChaosWatch() { Bus::RemoveEventListener(kAwardEvent, Listener(this, slot_, {})); }

void ChaosWatch::Fail(const std::string& what) {
    if (!failure_) failure_ = what;
}

std::optional<std::string> ChaosWatch::PanelTwice(const std::vector<std::string>& stack, const std::string& top) {
    std::vector<std::string> all = stack;
    if (!top.empty()) all.push_back(top);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (std::find(all.begin() + static_cast<std::ptrdiff_t>(i) + 1, all.end(), all[i]) != all.end())
            return "the panel " + all[i] + " is twice in the stack (" + Joined(all) + ")";
    return std::nullopt;
}

std::optional<std::string> ChaosWatch::MoneyProblem(const BigInteger& money, const BigInteger& experience, const BigInteger& earned) {
    if (money < 0) return "the money in hand is negative: " + money.ToString();
    if (experience < 0) return "the experience is negative: " + experience.ToString();
    // Money comes in only as earnings: what is in hand was earned since the last reset.
    if (money > earned) return "the money in hand, " + money.ToString() + ", is more than was earned since the last reset, " + earned.ToString();
    return std::nullopt;
}

BigInteger ChaosWatch::OfflineAllowance(double darkSeconds, const BigInteger& pending) {
    if (darkSeconds < kMinimumAbsence) return pending;
    return pending + GameController::OfflineAward(static_cast<int64_t>(std::min(darkSeconds, kAbsenceCap)));
}

void ChaosWatch::Starting() {
    showings_.clear();
    sinceStart_ = 0.0;
    pressing_ = false;
    unexplained_ = false;
    pendingSeen_ = UIOffLinePanel::PendingAward();
}

void ChaosWatch::NoFrames(double seconds, bool killed) {
    dark_ += seconds;
    // A killed game cannot say when it stopped: the play since its last save counts as away.
    if (killed) killSlack_ = GameController::kAutoSaveSeconds;
}

void ChaosWatch::AfterFrame() {
    sinceStart_ += 1.0 / 60.0;
    CheckUnexplained();
    Observe();
}

void ChaosWatch::BeforePress() {
    Observe();
    pressing_ = true;
    earnedBeforePress_ = GameDataUtils::_userData.timeLifeEarnMoney;
    pressMayPay_ = 0;
}

void ChaosWatch::AfterPress(const std::string& what) {
    pressing_ = false;
    const BigInteger paid = GameDataUtils::_userData.timeLifeEarnMoney - earnedBeforePress_;
    if (paid > pressMayPay_)
        Fail("the press of " + what + " paid " + paid.ToString() + ", more than the award panels it paid for offered (" +
             pressMayPay_.ToString() + ")");
    Observe();
}

void ChaosWatch::Observe() {
    const UserCurrentData& user = GameDataUtils::_userData;
    if (auto problem = MoneyProblem(user.currentMoney, user.currentExp, user.timeLifeEarnMoney)) Fail(*problem);
    WindowSwitch* ws = WindowSwitch::instance;
    if (!ws) return;
    const std::vector<std::string> panels = Panels(*ws);
    if (auto twice = PanelTwice(ws->Stack(), ws->CurPanel() ? ws->CurPanel()->name : "")) Fail(*twice);
    bool offered = false;
    for (const auto& [name, info] : ws->PanelDic()) {
        RewardPanelBase* view = RewardView(info);
        if (!view) continue;
        Showing& s = showings_[name];
        const bool inStack = std::find(panels.begin(), panels.end(), name) != panels.end();
        if (inStack && !s.inStack) {
            s = Showing{};
            if (name == kOfflinePanel) {
                CheckOffline(view->awardCount);
                offered = true;
            }
        } else if (inStack && s.paid && !s.owed && view->awardCount > 0) {
            s = Showing{};  // shown again while up (a second level-up): a new award to pay
        }
        s.inStack = inStack;
        s.owed = view->awardCount > 0;
        s.shown = view->awardCount;
    }
    // The pending award an offer adds to is the one kept before it.
    if (!offered) pendingSeen_ = UIOffLinePanel::PendingAward();
}

void ChaosWatch::OnAward() {
    WindowSwitch* ws = WindowSwitch::instance;
    if (!ws) return;
    // The paying panel clears its award as it pays.
    std::vector<std::string> payers;
    for (const auto& [name, info] : ws->PanelDic()) {
        RewardPanelBase* view = RewardView(info);
        auto s = showings_.find(name);
        if (view && s != showings_.end() && s->second.owed && view->awardCount == 0) payers.push_back(name);
    }
    if (payers.empty()) {
        // Paying nothing is no fault: what it paid is looked at after the press or the frame.
        if (!pressing_ && !unexplained_) {
            unexplained_ = true;
            earnedAtUnexplained_ = GameDataUtils::_userData.timeLifeEarnMoney;
            unexplainedTop_ = ws->CurPanel() ? ws->CurPanel()->name : "nothing";
        }
        return;
    }
    for (const std::string& name : payers) {
        Showing& s = showings_[name];
        if (!s.inStack) Fail("the " + name + " paid its award of " + s.shown.ToString() + " after it had closed");
        if (s.paid) Fail("the " + name + " paid its award twice in one showing");
        s.paid = true;
        s.owed = false;
        // A press pays the award shown (the monster's with the investment multiplier); a video pays more, later.
        if (pressing_) pressMayPay_ += GameController::InvestmentFactor(s.shown);
    }
}

void ChaosWatch::CheckUnexplained() {
    if (!unexplained_) return;
    unexplained_ = false;
    GameController* gc = GameController::_instance;
    // What the planes earn in the rest of a frame stays far below ten seconds of earnings, boosts
    // included; every award is worth more.
    const BigInteger frameEarnings = gc ? BigInteger(4) * GameController::InvestmentFactor(gc->GainOfflineEarn(10)) : BigInteger(0);
    const BigInteger paid = GameDataUtils::_userData.timeLifeEarnMoney - earnedAtUnexplained_;
    if (paid > frameEarnings)
        Fail("an award of about " + paid.ToString() + " was paid that no award panel offered (on top: " + unexplainedTop_ + ")");
}

void ChaosWatch::CheckOffline(const BigInteger& offered) {
    const double away = dark_ + killSlack_ + (sinceStart_ < kLoadingSeconds ? sinceStart_ : 0.0) + kRounding;
    const BigInteger allowed = OfflineAllowance(away, pendingSeen_);
    if (offered > allowed)
        Fail("the offline award offers " + offered.ToString() + " after " + std::to_string(static_cast<int>(dark_)) +
             " s in which no frame ran" + (killSlack_ > 0.0 ? " and a kill (its last " + std::to_string(static_cast<int>(killSlack_)) + " s of play count as away)" : std::string()) +
             " (at most " + allowed.ToString() + " for that time and " + pendingSeen_.ToString() +
             " left unpaid): it pays for time in which the game ran");
    dark_ = 0.0;
    killSlack_ = 0.0;
}
