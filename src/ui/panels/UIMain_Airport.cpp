// The main screen's creation (screen adaptation, parts, buttons, event listeners), its start, its
// per-frame checks, and the centre area: boost offers, running-boost rows, investment and effects.
#include "ui/panels/UIMain_Airport.h"

#include <algorithm>
#include <cstdlib>

#include "common/CEventMonitor.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "ui/panels/BuffItem.h"
#include "ui/panels/PanelPart.h"
#include "world/CameraController.h"
#include "world/MapRoot.h"

namespace {

/// The events the screen listens to, all handled by OnEvent.
constexpr const char* kEvents[] = {"UpdateBottomPanelInfo", "AppearSpeedUpBuff", "AppearSpecialUpBuff", "ShowBuff",
                                   "CloseBuff", "JumpCityBottomAlpha", "GuideFingerPosition", "ChangeLanguage_UIMain",
                                   "DeblockStationToAddStation", "PlayGainMoneyEffect", "PlayInvestAniamtion"};

/// Players whose first day of play is after this date count as newly registered.
constexpr long kNewRegisterDay = 20190911;

/// Seconds the offer ring starts from (a little under the offer's ten seconds, so it shows at once).
constexpr float kFillStart = 9.6f;

/// The component T on the child at `path` below `root`; a missing part is logged and left empty, so
/// the screen still works without it.
template <class T> T* Part(engine::Transform* root, std::string_view path) {
    // A null root gives null instead of a crash, so a lookup below a part that was not found
    // simply leaves its fields empty.
    return root ? PanelPart<T>(*root->gameObject(), std::string(path)) : nullptr;
}

engine::GameObject* PartObject(engine::Transform* root, std::string_view path) {
    return root ? PanelChild(*root->gameObject(), std::string(path)) : nullptr;
}

void SetActive(engine::Component* c, bool on) {
    // Null components are ignored, and the object is touched only when its own flag differs, so
    // repeated events with the same state do no work.
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

// This reads the object's own flag, not whether its parents are shown; a missing component counts
// as inactive.
bool Active(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

}  // namespace

// ---- Creation ----

UIMain_Airport::Adaptation UIMain_Airport::AdaptationFor(int w, int h) {
    Adaptation a;
    // Sizes are matched exactly, in portrait order. A 1080 by 2340 screen is not in the list, so
    // it takes the last branch and gets the -156 position.
    const bool notch = (w == 1080 && h == 2280) || (w == 1125 && h == 2436) || (w == 1440 && h == 2880) || (w == 828 && h == 1792);
    if (w == 720 && h == 1520) {
        a.setTopPosition = true;
        // This is 100 units lower than the ordinary -156, the same distance by which shiftDown
        // moves the bar on the listed sizes.
        a.topPosition = {0.0f, -256.0f};
        // The centre area starts where the lowered top bar ends: a fixed -299 put the x2 coin and the
        // offers under the bar.
        a.centerBelowTop = true;
    } else if (notch) {
        a.shiftDown = true;
    } else {
        a.setTopPosition = true;
        a.topPosition = {0.0f, -156.0f};
    }
    return a;
}

void UIMain_Airport::Configure(const engine::Settings& s) {
    ConfigureView(s);
    greyColor = engine::ReadColor(s, "greyColor", greyColor);
    blueColor = engine::ReadColor(s, "blueColor", blueColor);
    WhiteColor = engine::ReadColor(s, "WhiteColor", WhiteColor);
    costColor = engine::ReadColor(s, "costColor", costColor);
}

void UIMain_Airport::AdaptScreen() {
    auto* top = transform()->Find("TopPanelInfo");
    auto* center = transform()->Find("CenterInfo");
    auto* topRect = top ? top->gameObject()->rectTransform() : nullptr;
    auto* centerRect = center ? center->gameObject()->rectTransform() : nullptr;
    const Adaptation a = AdaptationFor(engine::Screen::width(), engine::Screen::height());
    // The top bar is placed first because the centre area may take its upper edge from the bar's
    // new position.
    if (topRect) {
        if (a.setTopPosition) topRect->anchoredPosition = a.topPosition;
        if (a.shiftDown) topRect->anchoredPosition = topRect->anchoredPosition - engine::Vector2{0.0f, 100.0f};
    }
    if (centerRect) {
        // The upper edge is the bar's anchored y minus its height: with the bar at -256 and 120
        // units high, the centre starts at -376.
        if (a.centerBelowTop && topRect)
            centerRect->SetOffsetMax({centerRect->offsetMin().x, topRect->anchoredPosition.y - topRect->sizeDelta.y});
        // Only the upper-right offset moves, by the same 100 units as the bar, so the centre area
        // gets shorter and its lower edge stays where it was.
        if (a.shiftDown) centerRect->SetOffsetMax(centerRect->offsetMax() - engine::Vector2{0.0f, 100.0f});
    }
}

// Fills the part pointers by child path, so renaming or moving an object in the hierarchy must be
// matched here. A part that is not found stays null, which is why the rest of the screen tests
// pointers before using them.
void UIMain_Airport::FindParts() {
    engine::Transform* root = transform();
    TopActiveObj = PartObject(root, "TopPanelInfo/ActiveInfoObj");
    engine::Transform* top = TopActiveObj ? TopActiveObj->transform() : nullptr;
    settingButton = Part<engine::Button>(top, "SettingButton");
    levelUpButton = Part<engine::Button>(top, "LevelUpButton");
    levelUpButtonText = Part<engine::Text>(top, "LevelUpButton/Text");
    levelUpButtonAnim = Part<engine::Animation>(top, "LevelUpButton");
    moneyText0 = Part<engine::Text>(top, "Layout/MoneyText0");
    moneyText1 = Part<engine::Text>(top, "MoneyText1");
    incomeText = Part<engine::Text>(top, "IncomeText");
    levelText = Part<engine::Text>(top, "LevelText");
    expSlider = Part<engine::Slider>(top, "ExpSlider");
    moenyGainAnimation = Part<engine::Animation>(top, "Layout/Image");

    BottonActiveObj = PartObject(root, "BottomPanelInfo/ActiveInfoObj");
    engine::Transform* content = BottonActiveObj ? BottonActiveObj->transform()->Find("Content") : nullptr;
    contentCanvasGroup = Part<engine::CanvasGroup>(root, "BottomPanelInfo/ActiveInfoObj/Content");
    // Each row pairs a button's object name with the addresses of the fields it fills, so one loop
    // can bind all three tracks. A new per-track part needs a column here, a value in each row and
    // a lookup in the loop.
    struct Track {
        const char* name;
        engine::Button** button;
        engine::Animation** anim;
        engine::Text** award;
        engine::Text** cost;
        engine::Image** icon;
        engine::Text** title;
        engine::Text** next;
    } tracks[] = {
        {"ProfitButton", &profitButton, &profitButtonAnimation, &profitButtonAwardText, &profitButtonCostext, &profitIconImage, &profitTitleText,
         &profitButtonNextText},
        {"SpeedButton", &speedButton, &speedButtonAnimation, &speedButtonAwardText, &speedButtonCostText, &speedIconImage, &speedTitleText,
         &speedButtonNextText},
        {"AirlineButton", &stationButton, &stationButtonAnimation, &stationButtonAwardText, &stationButtonCostText, &stationIconImage,
         &stationTitleText, &stationButtonNextText},
    };
    for (const Track& t : tracks) {
        engine::Transform* b = content ? content->Find(t.name) : nullptr;
        // The error is logged once for the whole button; the lookups below then get a null parent
        // and set this track's fields to null.
        if (!b) engine::Log::Error(std::string("UIMain_Airport has no bottom button ") + t.name);
        *t.button = b ? b->gameObject()->GetComponent<engine::Button>() : nullptr;
        *t.anim = b ? b->gameObject()->GetComponent<engine::Animation>() : nullptr;
        *t.award = Part<engine::Text>(b, "ProfitText");
        *t.cost = Part<engine::Text>(b, "CostText");
        *t.icon = Part<engine::Image>(b, "IconImage");
        *t.title = Part<engine::Text>(b, "Text");
        *t.next = Part<engine::Text>(b, "NextText");
    }
    // These two parts exist only for the Airline track, so they are bound outside the shared loop.
    engine::Transform* airline = content ? content->Find("AirlineButton") : nullptr;
    costMoneyImage = Part<engine::Image>(airline, "IconImage (1)");
    stationDescriptText = Part<engine::Text>(airline, "DescriptsText");

    doubleProfitButton = Part<engine::Button>(root, "CenterInfo/DoubleProfitBuff");
    doubleBuffButtonAnimation = Part<engine::Animation>(root, "CenterInfo/DoubleProfitBuff");
    doubleBuffButtonText = Part<engine::Text>(root, "CenterInfo/DoubleProfitBuff/Text");
    speedUpBuffButton = Part<engine::Button>(root, "CenterInfo/BuffAndInvest/SpeedBuff");
    speedUpFillAmountImage = Part<engine::Image>(root, "CenterInfo/BuffAndInvest/SpeedBuff/Image");
    specialBuffButton = Part<engine::Button>(root, "CenterInfo/BuffAndInvest/SpecialBuff");
    specialBuffFillAmountImage = Part<engine::Image>(root, "CenterInfo/BuffAndInvest/SpecialBuff/Image");
    investButton = Part<engine::Button>(root, "CenterInfo/BuffAndInvest/InvestButton");
    investTransitionObj = Part<engine::Animation>(root, "touzhishengji");
    engine::GameObject* buffs = PartObject(root, "CenterInfo/BuffContent");
    buffContent = buffs ? buffs->transform() : nullptr;
    moneyGainEffct = Part<engine::ParticleSystem>(root, "CenterInfo/EarnRewards");
    moneyGainTrail = Part<engine::ParticleSystem>(root, "CenterInfo/money_Trail");

    // Both lists are rebuilt from the hierarchy: every child of the content object that carries a
    // BuffItem starts as a free row. Their number limits how many boosts can be shown at once, and
    // without the content object both lists stay empty.
    buffItemArray.clear();
    buffItemInUse.clear();
    if (!buffContent) return;
    for (engine::Transform* child : buffContent->children())
        if (auto* row = child->gameObject()->GetComponent<BuffItem>()) buffItemArray.push_back(row);
}

void UIMain_Airport::WireButtons() {
    // Taking the handler as a member pointer lets one lambda serve buttons of every kind; a button
    // that was not found is skipped.
    auto wire = [this](engine::Button* b, void (UIMain_Airport::*handler)()) {
        if (b) b->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    wire(settingButton, &UIMain_Airport::OnSettingButtonClick);
    wire(levelUpButton, &UIMain_Airport::OnLevelUpButtonClick);
    wire(profitButton, &UIMain_Airport::OnProfitButtonClick);
    wire(speedButton, &UIMain_Airport::OnSpeedButtonClick);
    wire(stationButton, &UIMain_Airport::OnStationButtonClick);
    wire(doubleProfitButton, &UIMain_Airport::OnDoubleProfitButtonClick);
    wire(speedUpBuffButton, &UIMain_Airport::OnSpeedUpBuffButtonClick);
    wire(specialBuffButton, &UIMain_Airport::OnSpecialBuffButtonClick);
    wire(investButton, &UIMain_Airport::OnInvestButtonClick);
}

void UIMain_Airport::RegisterEvents() {
    // One handler is bound to every name, so a name added to kEvents also needs a branch in
    // OnEvent, or it arrives and does nothing.
    for (const char* e : kEvents) CEventMonitor<CEventObj>::AddEventListener(e, ListenerDel<CEventObj>::Bind(this, &UIMain_Airport::OnEvent));
}

void UIMain_Airport::RemoveEvents() {
    // Removal walks the same list with the same object and method as the registration, so the two
    // must change together.
    for (const char* e : kEvents) CEventMonitor<CEventObj>::RemoveEventListener(e, ListenerDel<CEventObj>::Bind(this, &UIMain_Airport::OnEvent));
}

// The order matters: FindParts must run before WireButtons, which attaches to the buttons it
// found, and listening starts last so that no event reaches OnEvent while the part pointers are
// still unset.
void UIMain_Airport::Awake() {
    gameController = GameController::_instance;
    AdaptScreen();
    if (engine::RectTransform* r = Rect()) {
        // Zero offsets put the screen's edges exactly on its anchors.
        r->SetOffsetMin({0.0f, 0.0f});
        r->SetOffsetMax({0.0f, 0.0f});
    }
    FindParts();
    WireButtons();
    RegisterEvents();
}

void UIMain_Airport::OnDestroy() {
    // The listeners are bound to this object, so they have to go before it does.
    RemoveEvents();
    // The stored pointer is used only while it is still the current controller; if that one has
    // gone or been replaced, its scheduler must not be touched.
    if (gameController && GameController::_instance == gameController) {
        gameController->mLogicScheduler.UnSchedule("UpdateTopInfo");
        gameController->mLogicScheduler.UnSchedule("LoopBottomButtonState");
    }
}

// Brings the bars up to date, then derives from the saved progress which hints and buttons should
// already be visible, so a returning player does not have to trigger them again.
void UIMain_Airport::Start() {
    UpdateTopInfo();
    UpdateBottomInfo();
    LoopBottomButtonState();
    SetFixedTexts();
    const auto& cities = GameDataUtils::_gameCityDataList;
    // With no city list, or with a single city, this is false and the hint is not shown.
    const bool secondCityLocked = cities && cities->size() > 1 && !(*cities)[1].UnLock;
    if (GameDataUtils::_userData.currentUserLevel >= 20 && secondCityLocked) ShowNextMapHint();
    bool thirdTowerOfFirstCity = false;
    if (cities && !cities->empty()) {
        const auto& towers = cities->front().StationInfoList;
        // Index 2 is the third tower, so the list needs at least three entries before it is read.
        thirdTowerOfFirstCity = towers && towers->size() > 2 && (*towers)[2].isUnLock;
    }
    // One reset is enough by itself, because a reset player may no longer have the third tower
    // open.
    if ((GameDataUtils::_userData.resetTimes > 0 || thirdTowerOfFirstCity) && !Active(investButton)) ShowInvestButton();
    // The date is compared as a plain number in year, month, day order: 20190912 passes, 20190911
    // does not. A missing or non-numeric value reads as 0 and does not pass.
    const long birthDay = std::strtol(engine::PlayerPrefs::GetString("birthDay", "0").c_str(), nullptr, 10);
    if (birthDay > kNewRegisterDay) GameDataUtils::isNewRegisterByBirthData = true;
    // The name counts towers across cities, three to a city, starting at 1: city index 0 gives
    // "0reset_1tower" and index 2 gives "0reset_7tower".
    if (GameDataUtils::isFirstRegister && GameDataUtils::isNewRegisterByBirthData)
        SDKSupervisorDemo::GADesignEvent_NoKey("0reset_" + std::to_string(3 * GameDataUtils::_currentGameCityData.currentCityIndex + 1) +
                                               "tower");
}

// ---- Every frame ----

bool UIMain_Airport::CameraMoving() const {
    // A missing controller or camera counts as standing still, so it never blocks the buttons.
    return gameController && gameController->_cameraController && gameController->_cameraController->isMoveing;
}

void UIMain_Airport::Update() {
    if (CameraMoving()) {
        // The looks are rewritten only while some button is still enabled, so a long camera move
        // does not repeat the work on every frame.
        const bool anyEnabled = (profitButton && profitButton->interactable) || (speedButton && speedButton->interactable) ||
                                (stationButton && stationButton->interactable);
        if (anyEnabled)
            for (int i = 0; i < 3; ++i) DisableLook(i);
    }
    RefreshFill();
}

// Runs the offer ring from a local countdown that drops by the frame time, so the ring moves
// smoothly between changes of the map's own counter. Once that counter reaches its total, the
// countdown is put back for the next offer.
void UIMain_Airport::RefreshFill() {
    MapRoot* root = gameController ? gameController->_MapRoot : nullptr;
    if (!root) return;
    if (root->speedBuffExitTime < root->speedBuffExitTotalTime) {
        speedFillTime -= engine::Time::deltaTime();
        const float total = static_cast<float>(std::max(1, root->speedBuffExitTotalTime));
        // With a total of 10, the first frames give about 1 - 9.6 / 10 = 0.04, and five seconds
        // later the ring stands at 0.54. The lower bound of 1 on the total keeps this from
        // dividing by zero.
        const float fill = 1.0f - speedFillTime / total;
        // Both offers share one countdown, and buffType decides which ring shows it.
        if (root->buffType == "Speed" && speedUpFillAmountImage) speedUpFillAmountImage->fillAmount = fill;
        if (root->buffType == "Special" && specialBuffFillAmountImage) specialBuffFillAmountImage->fillAmount = fill;
    } else {
        speedFillTime = kFillStart;
    }
}

// ---- Events ----

void UIMain_Airport::OnEvent(const std::string& name, CEventObj* obj) {
    // Names are matched one by one and an unknown name does nothing. Branches that read the
    // payload test it first, because an event may come without one; the others work from current
    // state alone.
    if (name == "UpdateBottomPanelInfo") {
        UpdateBottomInfo();
    } else if (name == "AppearSpeedUpBuff") {
        if (obj) SetActive(speedUpBuffButton, obj->isShowSpeedBuff);
    } else if (name == "AppearSpecialUpBuff") {
        if (obj) SetActive(specialBuffButton, obj->isShowSpecialBuff);
    } else if (name == "ShowBuff") {
        if (obj) ShowBuff(obj->buffType);
    } else if (name == "CloseBuff") {
        if (obj) CloseBuff(obj->buffType);
    } else if (name == "JumpCityBottomAlpha") {
        // The bar fades as the city jump's value rises: 0.25 leaves an alpha of 0.75, and 1 hides
        // it.
        if (obj && contentCanvasGroup) contentCanvasGroup->alpha = 1.0f - obj->jumpCityAlpha;
    } else if (name == "GuideFingerPosition") {
        // The event's sender hands over its own finger transform, and the screen places it on the
        // Airline button's award text.
        if (obj && obj->fingerTransform && stationButtonAwardText)
            obj->fingerTransform->SetPosition(stationButtonAwardText->transform()->position());
    } else if (name == "ChangeLanguage_UIMain") {
        // Texts set by the refreshes take the new language at once too, not at their next change.
        SetFixedTexts();
        UpdateBottomInfo();
        RefreshBottomButtonStates();
        RefreshTopBar();
        for (BuffItem* row : buffItemInUse) row->SetText();
    } else if (name == "DeblockStationToAddStation") {
        DeblockStationToAddStation();
    } else if (name == "PlayGainMoneyEffect") {
        PlayGainMoneyEffect();
    } else if (name == "PlayInvestAniamtion") {
        PlayInvestAniamtion();
    }
}

// ---- Running boosts ----

void UIMain_Airport::ShowBuff(const std::string& type) {
    // The pointer selects the flag for this type. An unknown type gives null, and a boost already
    // on show returns too, so a repeated event cannot take a second row.
    bool* flag = type == "Double" ? &isOpenDoubleBuff : type == "Speed" ? &isOpenSpeedUpBuff : type == "Special" ? &isOpenSpecialBuff : nullptr;
    if (!flag || *flag) return;
    if (buffItemArray.empty()) {
        // The flag is still false here, so a later event can try again once a row is free.
        engine::Log::Error("UIMain_Airport has no free boost row for " + type);
        return;
    }
    *flag = true;
    // Rows are taken from the front and CloseBuff returns them at the back. A row sits in exactly
    // one of the two lists, which keeps it from being given out twice.
    BuffItem* row = buffItemArray.front();
    buffItemArray.erase(buffItemArray.begin());
    row->OnShow(type);
    buffItemInUse.push_back(row);
}

void UIMain_Airport::CloseBuff(const std::string& type) {
    // The flag is cleared even if no row is found, since otherwise ShowBuff would refuse this type
    // from then on.
    if (type == "Double") isOpenDoubleBuff = false;
    else if (type == "Speed") isOpenSpeedUpBuff = false;
    else if (type == "Special") isOpenSpecialBuff = false;
    // The iterator advances by hand because erasing invalidates it; erase returns the next
    // position to continue from.
    for (auto it = buffItemInUse.begin(); it != buffItemInUse.end();) {
        if ((*it)->buffType != type) {
            ++it;
            continue;
        }
        (*it)->OnClose();
        // The row is copied to the free list before the erase, after which the iterator no longer
        // points to it.
        buffItemArray.push_back(*it);
        it = buffItemInUse.erase(it);
    }
}

// ---- Centre buttons ----

void UIMain_Airport::OnDoubleProfitButtonClick() {
    SDKSupervisorDemo::GADesignEvent("x2buff_IconClick");
    if (gameController) {
        gameController->PlayForwardAnimation(doubleBuffButtonAnimation, "DoubleProfitBuff", nullptr);
        gameController->OpenUIDoubleBuffPanel();
    }
}

void UIMain_Airport::OnSpeedUpBuffButtonClick() {
    SDKSupervisorDemo::GADesignEvent("SpeedUp_IconClick");
    if (gameController) gameController->OpenUISpeedUpBuffPanel("Speed");
    // The offer goes as soon as it is clicked, so the same one cannot be opened twice.
    SetActive(speedUpBuffButton, false);
    if (gameController && gameController->_MapRoot) gameController->_MapRoot->ClearLoopSpeedBuffExitTime();
}

void UIMain_Airport::OnSpecialBuffButtonClick() {
    SDKSupervisorDemo::GADesignEvent("Carnival_IconClick");
    if (gameController) gameController->OpenUISpeedUpBuffPanel("Special");
    SetActive(specialBuffButton, false);
    if (gameController && gameController->_MapRoot) gameController->_MapRoot->ClearLoopSpeedBuffExitTime();
}

void UIMain_Airport::OnInvestButtonClick() {
    // The click is dropped, not delayed, while the camera moves; the player has to press again
    // afterwards.
    if (CameraMoving()) return;
    SDKSupervisorDemo::GADesignEvent("reset_iconClick");
    if (gameController) gameController->OpenUIInvestmentPanel();
}

void UIMain_Airport::OnSettingButtonClick() {
    // When isTest() holds, each press also grants money and 150 levels before the panel opens. The
    // amount is parsed from text because no built-in integer type could hold it.
    if (SDKSupervisorDemo::isTest() && gameController) {
        gameController->AddMoney(BigInteger::Parse("74513192754054979874545545646000000000000000000000000"));
        GameDataUtils::_userData.currentUserLevel += 150;
    }
    if (gameController) gameController->OpenUISettingPanel();
}

void UIMain_Airport::ShowInvestButton() {
    SetActive(investButton, true);
    // The button is shown on every call, but the first-appearance event is sent once: the flag in
    // the user data is set before sending and stops later calls here.
    if (GameDataUtils::_userData.isAlreadShowInvest) return;
    GameDataUtils::_userData.isAlreadShowInvest = true;
    SDKSupervisorDemo::GADesignEvent("reset_iconAppearFirst");
}

void UIMain_Airport::ShowNextMapHint() {
    MapRoot* root = gameController ? gameController->_MapRoot : nullptr;
    engine::Animation* hint = root ? root->fingerTipToNextMapAnimation : nullptr;
    if (!hint) return;
    hint->gameObject()->SetActive(true);
    // A hint already running is left alone, so another call does not restart it.
    if (!hint->isPlaying()) hint->Play();
}

// ---- Effects ----

void UIMain_Airport::PlayGainMoneyEffect() {
    // The burst and the trail are guarded separately, so a trail still in flight does not hold
    // back a new burst, and a missing burst does not stop the trail.
    if (moneyGainEffct && !moneyGainEffct->isPlaying()) moneyGainEffct->Play();
    if (!moneyGainTrail || moneyGainTrail->isPlaying() || !gameController) return;
    // The previous flight left the trail at the money icon, so it returns to its local origin
    // before it plays again.
    moneyGainTrail->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    moneyGainTrail->Play();
    // Without the icon the target is the zero vector, and the trail still flies and stops there.
    const engine::Vector3 target = moenyGainAnimation ? moenyGainAnimation->transform()->position() : engine::Vector3{};
    gameController->DoMove(moneyGainTrail->transform(), {target.x, target.y}, 0.8f, [this] {
        // The trail stops on arrival, 0.8 seconds later, and only then does the icon pop, so the
        // money seems to land. The pointers are tested again because this runs long after the
        // call.
        if (moneyGainTrail) moneyGainTrail->Stop();
        if (moenyGainAnimation && gameController) gameController->PlayForwardAnimation(moenyGainAnimation, "Image", nullptr);
    });
}

void UIMain_Airport::PlayInvestAniamtion() {
    if (!investTransitionObj || !gameController) return;
    investTransitionObj->gameObject()->SetActive(true);
    investTransitionObj->Play("touzhishengji");
    const engine::AnimationClip* clip = investTransitionObj->GetClip("touzhishengji");
    // The object stays visible for exactly one run of the clip; if the clip is missing the delay
    // is 0 and it is hidden as soon as the scheduler runs the task.
    const float length = clip ? clip->length : 0.0f;
    // The task captures the object itself rather than the screen, so hiding it reads none of the
    // screen's fields.
    engine::GameObject* obj = investTransitionObj->gameObject();
    gameController->mLogicScheduler.Schedule([obj] { obj->SetActive(false); }, length, "");
}
