// The main screen over the map: money, level and experience on the top bar, boost offers and running
// boosts in the centre, and the Profit, Speed and Airline tracks on the bottom bar.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/CEventObj.h"
#include "engine/Math.h"
#include "state/BigInteger.h"
#include "ui/framework/BaseView.h"

namespace engine {
class Animation;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class Slider;
class Text;
class Transform;
}  // namespace engine

class BuffItem;
class GameController;

class UIMain_Airport : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UIMain_Airport")
public:
    /// Index of a bottom-bar track.
    enum Track { kProfit = 0, kSpeed = 1, kAirline = 2 };

    GameController* gameController = nullptr;
    engine::GameObject* TopActiveObj = nullptr;
    engine::Button* settingButton = nullptr;
    engine::Button* levelUpButton = nullptr;
    engine::Text* levelUpButtonText = nullptr;
    engine::Animation* levelUpButtonAnim = nullptr;
    engine::Text* moneyText0 = nullptr;  ///< grouped form
    engine::Text* moneyText1 = nullptr;  ///< short form
    engine::Text* incomeText = nullptr;  ///< "IncomeText": what the planes earned per second lately
    engine::Text* levelText = nullptr;
    engine::Slider* expSlider = nullptr;
    engine::Animation* moenyGainAnimation = nullptr;  ///< the top-bar money icon's pop
    engine::GameObject* BottonActiveObj = nullptr;
    engine::Button* profitButton = nullptr;
    engine::Button* speedButton = nullptr;
    engine::Button* stationButton = nullptr;
    engine::Animation* profitButtonAnimation = nullptr;
    engine::Animation* speedButtonAnimation = nullptr;
    engine::Animation* stationButtonAnimation = nullptr;
    engine::Text* profitButtonAwardText = nullptr;
    engine::Text* profitButtonCostext = nullptr;
    engine::Image* profitIconImage = nullptr;
    engine::Text* profitTitleText = nullptr;
    engine::Text* speedButtonAwardText = nullptr;
    engine::Text* speedButtonCostText = nullptr;
    engine::Image* speedIconImage = nullptr;
    engine::Text* speedTitleText = nullptr;
    engine::Text* stationButtonAwardText = nullptr;
    engine::Text* stationButtonCostText = nullptr;
    engine::Image* stationIconImage = nullptr;
    engine::Text* stationTitleText = nullptr;
    engine::Text* profitButtonNextText = nullptr;   ///< "NextText" below each price: what the next step does
    engine::Text* speedButtonNextText = nullptr;
    engine::Text* stationButtonNextText = nullptr;
    engine::Image* costMoneyImage = nullptr;   ///< the Airline price's coin
    engine::Text* stationDescriptText = nullptr;  ///< "Need Tower N" while the Airline step's tower is locked
    engine::CanvasGroup* contentCanvasGroup = nullptr;
    engine::Button* doubleProfitButton = nullptr;
    engine::Animation* doubleBuffButtonAnimation = nullptr;
    engine::Text* doubleBuffButtonText = nullptr;
    engine::Button* speedUpBuffButton = nullptr;
    engine::Image* speedUpFillAmountImage = nullptr;
    engine::Button* specialBuffButton = nullptr;
    engine::Image* specialBuffFillAmountImage = nullptr;
    engine::Button* investButton = nullptr;
    engine::Animation* investTransitionObj = nullptr;
    engine::Transform* buffContent = nullptr;
    std::vector<BuffItem*> buffItemArray;  ///< free rows
    std::vector<BuffItem*> buffItemInUse;  ///< rows showing a running boost
    engine::ParticleSystem* moneyGainEffct = nullptr;
    engine::ParticleSystem* moneyGainTrail = nullptr;

    engine::Color greyColor{0.62f, 0.66f, 0.72f, 1.0f};   ///< disabled title, award text and icon
    engine::Color blueColor{0.55f, 0.85f, 1.0f, 1.0f};    ///< an affordable price
    engine::Color WhiteColor{1.0f, 1.0f, 1.0f, 1.0f};     ///< enabled title, award text and icon
    engine::Color costColor{1.0f, 0.45f, 0.45f, 1.0f};    ///< an unaffordable or locked price

    /// Next price of Profit, Speed and Airline; -1 where the track is at its maximum.
    std::array<BigInteger, 3> bottomButtonInfo{BigInteger(0), BigInteger(0), BigInteger(0)};
    float speedFillTime = 9.6f;  ///< what is left of the offer's ring
    bool isOpenDoubleBuff = false;
    bool isOpenSpeedUpBuff = false;
    bool isOpenSpecialBuff = false;
    float sliderValue = 0.0f;  ///< the last experience fraction shown

    // ---- Refresh loops and the top bar ----
    void UpdateTopInfo();
    void OnLevelUpButtonClick();
    /// The fixed texts in the current language.
    void SetFixedTexts();

    // ---- Bottom bar ----
    void UpdateBottomInfo();
    void ChangeBottomButtonState(int index);
    void CheckStationLevelConnectPlatformLock();
    void LoopBottomButtonState();
    void OnProfitButtonClick();
    void OnSpeedButtonClick();
    void OnStationButtonClick();
    /// One Airline step (also the tower-unlock panel's event).
    void DeblockStationToAddStation();

    // ---- Centre: offers, running boosts, investment ----
    void OnDoubleProfitButtonClick();
    void OnSpeedUpBuffButtonClick();
    void OnSpecialBuffButtonClick();
    void OnInvestButtonClick();
    void OnSettingButtonClick();
    void PlayGainMoneyEffect();
    void PlayInvestAniamtion();

    /// Where the top bar goes and how the centre area's upper-right offset changes for a screen size.
    struct Adaptation {
        bool setTopPosition = false;  ///< the top bar's anchored position becomes `topPosition`
        engine::Vector2 topPosition{};
        bool shiftDown = false;       ///< both move 100 units down from where they are
        bool centerBelowTop = false;  ///< the centre's upper edge becomes the top bar's lower edge
    };
    static Adaptation AdaptationFor(int screenWidth, int screenHeight);

    void Configure(const engine::Settings& s) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AdaptScreen();
    void FindParts();
    void WireButtons();
    void RegisterEvents();
    void RemoveEvents();
    void OnEvent(const std::string& name, CEventObj* obj);
    void ShowBuff(const std::string& type);
    void CloseBuff(const std::string& type);
    /// The finger hint towards the next city, at level 20 while the second city is locked.
    void ShowNextMapHint();
    /// The invest button appears once a city's third tower is open (or after the first reset).
    void ShowInvestButton();
    void RefreshFill();
    /// One pass of UpdateTopInfo without coming back.
    void RefreshTopBar();
    /// One pass of LoopBottomButtonState without coming back.
    void RefreshBottomButtonStates();
    bool CameraMoving() const;

    // Looks of one bottom-bar button.
    struct TrackParts {
        engine::Button* button;
        engine::Text* award;
        engine::Text* cost;
        engine::Image* icon;
        engine::Text* title;
        engine::Animation* anim;
        engine::Text* next;
    };
    TrackParts Parts(int index) const;
    void EnableLook(int index);
    void DisableLook(int index);
    /// The enabled look (face, white parts, blue price) or the disabled one (grey, costColor price).
    void SetLook(int index, bool enabled);
    void ShowPrice(int index);
    void SetAwardText(int index);
    void SetNextText(int index);
    void BuyTrack(int index);
};
