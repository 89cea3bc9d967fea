// The rating panel's show rules, its stars and its two ways out: the review page or the suggestion form.
#include "ui/panels/UIEvaluatePanel.h"

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/UrlOpener.h"
#include "platform/NativeBridge.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "state/DBManager.h"
#include "ui/panels/PanelPart.h"
#include "world/MapRoot.h"

namespace {

// Builds the path of one star's part below the evaluate info; StarPath(2, "starF") gives
// "StarParent/stars (2)/starF". The numbers start at 0, like the star arrays.
std::string StarPath(int i, const char* leaf) { return "StarParent/stars (" + std::to_string(i) + ")/" + leaf; }

}  // namespace

// Without an SDK supervisor reviews count as allowed, so only the rated flag, the open flag and
// the show count decide. OnShow raises that count, so a panel shown four times has reached 4 and
// is refused.
bool UIEvaluatePanel::MayShow() {
    const bool reviews = !SDKSupervisorDemo::_ins || SDKSupervisorDemo::_ins->IsShowReview();
    return !GameDataUtils::isEvaluate && !GameDataUtils::isInUIEvaluatePanel &&
           GameDataUtils::evaluatePlaneShowCount <= kMaxShowCount && reviews;
}

// Finds the parts and wires the clicks. A part that is not found stays null, and the later methods
// test their pointers before using them.
void UIEvaluatePanel::Awake() {
    finger = PanelChild(*this, "Content/FingerCtrl");
    if (finger) finger->transform()->SetLocalPosition({kOffScreen, kOffScreen, 0.0f});
    evaluateInfoObj = PanelChild(*this, "Content/EvaluateInfo");
    sendSuggestInfoObj = PanelChild(*this, "Content/SendSuggestInfo");
    CloseButton = PanelPart<engine::Button>(*this, "Content/CloseButton");
    titleText = PanelPart<engine::Text>(*this, "Content/TitleText");
    if (evaluateInfoObj) {
        engine::GameObject& info = *evaluateInfoObj;
        // The template's position is taken here, before PlaceEvaluateInfo first moves the block;
        // taken later, it could be the lowered position.
        if (info.rectTransform()) evaluateInfoTop_ = info.rectTransform()->anchoredPosition;
        buttonParentObj = PanelChild(info, "ButtonPanel");
        descriptText = PanelPart<engine::Text>(info, "DescriptText");
        nextTimeButton = PanelPart<engine::Button>(info, "ButtonPanel/NextTimeButton");
        evaluateButton = PanelPart<engine::Button>(info, "ButtonPanel/EvaluateButton");
        nextTimeButtonText = PanelPart<engine::Text>(info, "ButtonPanel/NextTimeButton/Text");
        evaluateButtonText = PanelPart<engine::Text>(info, "ButtonPanel/EvaluateButton/Text");
        for (int i = 0; i < 5; ++i) {
            _trigglersStarList[static_cast<std::size_t>(i)] = PanelPart<engine::EventTrigger>(info, StarPath(i, "starB"));
            starsImages[static_cast<std::size_t>(i)] = PanelChild(info, StarPath(i, "starF"));
        }
    }
    if (sendSuggestInfoObj) {
        engine::GameObject& form = *sendSuggestInfoObj;
        sendSuggestButton = PanelPart<engine::Button>(form, "SendSuggestButton");
        sendSuggestButtonText = PanelPart<engine::Text>(form, "SendSuggestButton/Text");
        sendSuggestText = PanelPart<engine::Text>(form, "Text");
    }
    // These lookups start from the button pointers, so they must follow the two blocks that find
    // the buttons.
    nextTimeButtonAnimation = AnimationOf(nextTimeButton);
    evaluateButtonAnimation = AnimationOf(evaluateButton);
    sendSuggestButtonAnimation = AnimationOf(sendSuggestButton);

    // The stars are wired through the controller; with none present they react to nothing. Each
    // listener holds its own copy of i, so star 3 keeps reporting 3 after the loop has ended.
    if (GameController* gc = GameController::_instance)
        for (int i = 0; i < 5; ++i)
            gc->AddEventTrigger(_trigglersStarList[static_cast<std::size_t>(i)], engine::EventTriggerType::PointerUp,
                                [this, i](engine::PointerEventData*) { OnStarReleased(i); });
    if (CloseButton) CloseButton->onClick.AddListener([this] { OnCloseButtonClick(); });
    if (nextTimeButton) nextTimeButton->onClick.AddListener([this] { OnNextTimeButtonClick(); });
    if (evaluateButton) evaluateButton->onClick.AddListener([this] { OnEvaluateButtonClick(); });
    if (sendSuggestButton) sendSuggestButton->onClick.AddListener([this] { OnSendSuggestButtonClick(); });
}

void UIEvaluatePanel::SetStarsTouchable(bool touchable) {
    for (engine::EventTrigger* star : _trigglersStarList)
        if (star) star->interactable = touchable;
}

// Both positions are worked out from the saved template place, not from the current one, so
// repeated calls don't add up. With a template height of 40 the block waits at -120 and returns to
// 40 once a star is chosen.
void UIEvaluatePanel::PlaceEvaluateInfo(bool withButtons) {
    if (!evaluateInfoObj || !evaluateInfoObj->rectTransform()) return;
    evaluateInfoObj->rectTransform()->anchoredPosition =
        withButtons ? evaluateInfoTop_ : evaluateInfoTop_ - engine::Vector2{0.0f, kWaitingDrop};
}

// Puts the panel back to its first state, as an earlier showing may have left stars lit, touch
// locked or the suggestion form open. The flow then runs from a star to the evaluate button, and
// from there to the review page or the form.
void UIEvaluatePanel::OnShow() {
    SDKSupervisorDemo::GADesignEvent("StarGuide_Appear");
    // Index 0 also stands for one lit star, but the evaluate button is hidden until OnStarReleased
    // has set a real choice.
    starLightingCount = 0;
    for (engine::GameObject* star : starsImages)
        if (star) star->SetActive(false);
    if (titleText) titleText->text = GameDataUtils::GetUnitLanguageStr("Evaluate");
    if (nextTimeButtonText) nextTimeButtonText->text = GameDataUtils::GetUnitLanguageStr("NextTime");
    if (sendSuggestButtonText) sendSuggestButtonText->text = GameDataUtils::GetUnitLanguageStr("Send");
    if (sendSuggestText) sendSuggestText->text = GameDataUtils::GetUnitLanguageStr("SuggestRequest");
    if (descriptText) descriptText->text = GameDataUtils::GetUnitLanguageStr("What do you think of our game?");
    GameDataUtils::evaluatePlaneShowCount += 1;
    // Close does its work only while this flag is set, and MayShow refuses a second panel
    // meanwhile.
    GameDataUtils::isInUIEvaluatePanel = true;
    if (buttonParentObj) buttonParentObj->SetActive(false);
    if (sendSuggestInfoObj) sendSuggestInfoObj->SetActive(false);
    if (evaluateInfoObj) evaluateInfoObj->SetActive(true);
    PlaceEvaluateInfo(false);
    SetStarsTouchable(true);
}

const char* UIEvaluatePanel::FiveStarsButtonKey() {
    // The store's name only where the review goes to a store app.
    return NativeBridge::OnDesktop() ? "RateGame" : "Google";
}

// Lights the stars up to and including i: releasing star 2 lights 0, 1 and 2 and darkens 3 and 4.
// Below five stars the touch areas stay active, so the player can still change the rating, and the
// button's label follows each choice.
void UIEvaluatePanel::OnStarReleased(int i) {
    if (i < 0 || i > 4) return;
    for (int k = 0; k < 5; ++k)
        if (engine::GameObject* star = starsImages[static_cast<std::size_t>(k)]) star->SetActive(k <= i);
    starLightingCount = i;
    if (descriptText) descriptText->text = GameDataUtils::GetUnitLanguageStr("Thank you for your support !");
    if (buttonParentObj) buttonParentObj->SetActive(true);
    PlaceEvaluateInfo(true);
    if (evaluateButtonText) evaluateButtonText->text = GameDataUtils::GetUnitLanguageStr(i == 4 ? FiveStarsButtonKey() : "Suggest");
    // Five stars are final: the player goes on to the store.
    if (i == 4) SetStarsTouchable(false);
}

// The last star released decides the way. Five stars, index 4, open the review page and end the
// panel; fewer only swap the question for the suggestion form, and the panel stays open.
void UIEvaluatePanel::OnEvaluateButtonClick() {
    PlayPartAnimation(evaluateButtonAnimation);
    if (starLightingCount == 4) {
        SDKSupervisorDemo::GADesignEvent("StarGuide_GooglePlayClick");
        engine::UrlOpener::Open(GameDataUtils::_EvaluateUrl);
        // Set before Close, because Close saves the data and the flag has to be part of that save.
        GameDataUtils::isEvaluate = true;
        Close();
        return;
    }
    // isEvaluate is not touched on this way: a player who leaves the form by the close button
    // remains unrated and may be asked again.
    if (evaluateInfoObj) evaluateInfoObj->SetActive(false);
    if (sendSuggestInfoObj) sendSuggestInfoObj->SetActive(true);
}

// Sending counts as having rated, so MayShow refuses the panel from then on. As on the five-star
// way, the flag comes before the save in Close.
void UIEvaluatePanel::OnSendSuggestButtonClick() {
    SDKSupervisorDemo::GADesignEvent("StarGuide_SendClick");
    PlayPartAnimation(sendSuggestButtonAnimation);
    GameDataUtils::isEvaluate = true;
    Close();
}

void UIEvaluatePanel::OnCloseButtonClick() {
    SDKSupervisorDemo::GADesignEvent("StarGuide_CloseClick");
    Close();
}

// Takes the same way out as the close button, so it also reports "StarGuide_CloseClick" and leaves
// the player unrated.
void UIEvaluatePanel::OnNextTimeButtonClick() {
    PlayPartAnimation(nextTimeButtonAnimation);
    OnCloseButtonClick();
}

void UIEvaluatePanel::Close() {
    // A second click on the way out closes nothing else.
    if (!GameDataUtils::isInUIEvaluatePanel) return;
    // Cleared before the controller is called, so a further call to Close returns at the check
    // above. The save below runs even when there is no controller.
    GameDataUtils::isInUIEvaluatePanel = false;
    if (GameController* gc = GameController::_instance) gc->ClosePanel(this);
    // A rating given is kept even if the game is killed before the next save.
    MapRoot::DataManager().SaveData();
}
