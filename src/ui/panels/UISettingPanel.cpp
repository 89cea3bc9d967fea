// The settings panel's buttons and its language list.
#include "ui/panels/UISettingPanel.h"

#include "common/CEventMonitor.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/MSoundManager.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "ui/panels/PanelPart.h"
#include "world/MapRoot.h"

using CommonWorkFlow::SoundManager::MSoundManager;

// Looks up every part by its path, then connects the buttons. The paths must match the panel's
// object tree; later code checks each part for null, so a missing one only loses its own function.
void UISettingPanel::Awake() {
    closeButton = PanelPart<engine::Button>(*this, "Content/CloseButton");
    languageButton = PanelPart<engine::Button>(*this, "Content/Button/LanguageButton");
    likeButton = PanelPart<engine::Button>(*this, "Content/Button/LikeButton");
    privacyButton = PanelPart<engine::Button>(*this, "Content/Button/PrivacyButton");
    musicButton = PanelPart<engine::Button>(*this, "Content/Button/MusicButton");
    statisticsButton = PanelPart<engine::Button>(*this, "Content/Button/StatisticsButton");
    statisticsButtonText = PanelPart<engine::Text>(*this, "Content/Button/StatisticsButton/Text");
    closeButtonAnimation = AnimationOf(closeButton);
    languageButtonAnimation = AnimationOf(languageButton);
    likeButtonAnimation = AnimationOf(likeButton);
    privacyButtonAnimation = AnimationOf(privacyButton);
    musicButtonAnimation = AnimationOf(musicButton);
    closeButtonText = PanelPart<engine::Text>(*this, "Content/CloseButton/Text");
    languageButtonText = PanelPart<engine::Text>(*this, "Content/Button/LanguageButton/Text");
    likeButtonText = PanelPart<engine::Text>(*this, "Content/Button/LikeButton/Text");
    privacyButtonText = PanelPart<engine::Text>(*this, "Content/Button/PrivacyButton/Text");
    addressText = PanelPart<engine::Text>(*this, "Content/AddressText");
    titleText = PanelPart<engine::Text>(*this, "Content/TitleText");
    musicOn = PanelChild(*this, "Content/Button/MusicButton/On");
    musicOff = PanelChild(*this, "Content/Button/MusicButton/Off");
    languagePanel = PanelChild(*this, "LanguagePanel");
    languagePanelCloseButton = PanelPart<engine::Button>(*this, "LanguagePanel/CloseButton");
    languageTitleText = PanelPart<engine::Text>(*this, "LanguagePanel/Language");
    if (engine::GameObject* list = PanelChild(*this, "LanguagePanel/Toggle")) {
        // A toggle's place in this list is also its language's place in kLanguages, so the order
        // of the toggles in the panel matters. Passing true includes inactive ones, which would
        // otherwise shift the positions.
        for (engine::Toggle* t : list->GetComponentsInChildren<engine::Toggle>(true)) {
            languageToggleArray.push_back(t);
            languageToggleAnimations.push_back(t->GetComponent<engine::Animation>());
            auto labels = t->gameObject()->GetComponentsInChildren<engine::Text>(true);
            // A toggle without a label still adds an entry, which keeps the three arrays aligned
            // by index.
            languageTextArray.push_back(labels.empty() ? nullptr : labels.front());
            t->onValueChanged.AddListener([this](bool on) { OnLanguageToggleChanged(on); });
        }
    }
    // A mismatch is only reported. The loops over these arrays are bounded by their sizes, and
    // ChooseLanguage refuses a position outside kLanguages.
    if (languageToggleArray.size() != kLanguages.size())
        engine::Log::Error("the settings panel's language list has " + std::to_string(languageToggleArray.size()) + " toggles, not " +
                           std::to_string(kLanguages.size()));
    // The language list is hidden by moving it far away, not by deactivating it; opening it moves
    // it back to the centre.
    if (languagePanel) languagePanel->transform()->SetLocalPosition({kOffScreen, kOffScreen, 0.0f});

    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseButtonClick(); });
    if (languageButton) languageButton->onClick.AddListener([this] { OnLanguageButtonClick(); });
    if (likeButton) likeButton->onClick.AddListener([this] { OnLikeButtonClick(); });
    if (privacyButton) privacyButton->onClick.AddListener([this] { OnPrivacyButtonClick(); });
    if (musicButton) musicButton->onClick.AddListener([this] { OnMusicButtonClick(); });
    if (statisticsButton) statisticsButton->onClick.AddListener([this] { OnStatisticsButtonClick(); });
    if (languagePanelCloseButton) languagePanelCloseButton->onClick.AddListener([this] { OnLanguagePanelCloseClick(); });
    // Sets the icons and musicShown_ together, giving Update a value to compare with.
    ShowMusicState(MSoundManager::isAllVolumeOn());
}

void UISettingPanel::OnShow() {
    SetTexts();
    // An address from an earlier showing must not reappear; it comes back only after a link is
    // opened.
    if (addressText) addressText->gameObject()->SetActive(false);
}

// Follows sound changes made outside this panel. Comparing with musicShown_ means the icons are
// touched only when the state differs.
void UISettingPanel::Update() {
    const bool on = MSoundManager::isAllVolumeOn();
    if (musicShown_ != (on ? 1 : 0)) ShowMusicState(on);
}

void UISettingPanel::SetTexts() {
    if (titleText) titleText->text = GameDataUtils::GetUnitLanguageStr("Setting");
    if (closeButtonText) closeButtonText->text = GameDataUtils::GetUnitLanguageStr("Close");
    if (languageButtonText) languageButtonText->text = GameDataUtils::GetUnitLanguageStr("Language");
    if (likeButtonText) likeButtonText->text = GameDataUtils::GetUnitLanguageStr("Like");
    if (privacyButtonText) privacyButtonText->text = GameDataUtils::GetUnitLanguageStr("Privacy");
    if (statisticsButtonText) statisticsButtonText->text = GameDataUtils::GetUnitLanguageStr("Statistics");
}

// Names are matched to toggles by position, and the shorter of the two lists sets the limit. The
// names go through the language table too, so they have to be set again after a switch.
void UISettingPanel::SetLanguageLabels() {
    if (languageTitleText) languageTitleText->text = GameDataUtils::GetUnitLanguageStr("Language");
    for (std::size_t i = 0; i < languageTextArray.size() && i < kLanguageNameKeys.size(); ++i)
        if (languageTextArray[i]) languageTextArray[i]->text = GameDataUtils::GetUnitLanguageStr(kLanguageNameKeys[i]);
}

// The only place here that changes the icons, so musicShown_ always matches what was last shown.
void UISettingPanel::ShowMusicState(bool on) {
    musicShown_ = on ? 1 : 0;
    if (musicOn) musicOn->SetActive(on);
    if (musicOff) musicOff->SetActive(!on);
}

void UISettingPanel::OnCloseButtonClick() {
    if (GameController* gc = GameController::_instance) gc->ClosePanel(this);
}

void UISettingPanel::OnLanguageButtonClick() {
    PlayPartAnimation(languageButtonAnimation);
    // Labels and toggles are brought up to date before the list moves into view.
    SetLanguageLabels();
    // The current language's toggle is the one on; nobody hears of it, nothing is loaded.
    const int current = PositionOf(GameDataUtils::CurrentLanguage);
    // If the current code isn't in the list, `current` is -1 and every toggle is turned off.
    for (std::size_t i = 0; i < languageToggleArray.size(); ++i)
        if (languageToggleArray[i]) languageToggleArray[i]->SetIsOn(static_cast<int>(i) == current, false);
    if (languagePanel) languagePanel->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void UISettingPanel::OnLanguagePanelCloseClick() {
    if (languagePanel) languagePanel->transform()->SetLocalPosition({kOffScreen, kOffScreen, 0.0f});
}

void UISettingPanel::OnLanguageToggleChanged(bool on) {
    // A toggle going off also reports a change; only the one going on may switch the language, or
    // one choice could load twice.
    if (!on) return;
    // The event doesn't say which toggle sent it, so the list is searched and the first one that
    // is on gives the position.
    for (std::size_t i = 0; i < languageToggleArray.size(); ++i) {
        if (!languageToggleArray[i] || !languageToggleArray[i]->isOn()) continue;
        if (i < languageToggleAnimations.size()) PlayPartAnimation(languageToggleAnimations[i]);
        ChooseLanguage(static_cast<int>(i));
        return;
    }
}

// Turns a language code back into a list position by comparing the code of each entry; -1 means
// not found.
int UISettingPanel::PositionOf(const std::string& code) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (DBManager::LanguageCode(kLanguages[i]) == code) return static_cast<int>(i);
    return -1;
}

// Switches the language in three stages: choose the code, load its texts, then redraw. Returns
// false, with the old code in place, if the position is out of range or the load fails.
bool UISettingPanel::ChooseLanguage(int position) {
    if (position < 0 || position >= static_cast<int>(kLanguages.size())) {
        engine::Log::Error("no language at position " + std::to_string(position) + " of the settings list");
        return false;
    }
    DBManager& db = MapRoot::DataManager();
    // Must be a copy taken before the choice: a reference would follow the change and leave
    // nothing to restore.
    const std::string before = GameDataUtils::CurrentLanguage;
    db.ChooseLanguageFirst(kLanguages[static_cast<std::size_t>(position)]);
    if (!db.LoadlanguageInfor()) {
        // The texts on screen stay those of the language still loaded.
        GameDataUtils::CurrentLanguage = before;
        return false;
    }
    engine::Log::Info("language switched to " + GameDataUtils::CurrentLanguage);
    // Sent only after the texts have loaded, so that listeners read the new language. The panel
    // then redraws its own texts and the list's labels directly.
    CEventMonitor<CEventObj>::DisPatchEvent("ChangeLanguage_UIMain", nullptr);
    SetTexts();
    SetLanguageLabels();
    return true;
}

// Tells whether a link was opened by comparing counts: with 3 before, a count of 4 shows and
// copies the address, while 3 does nothing. Callers must therefore take the count before the
// action that may open a link.
void UISettingPanel::ShowAddressOpenedSince(int openedBefore) {
    if (!addressText || engine::UrlOpener::OpenedCount() == openedBefore) return;
    // Where no browser comes up the player can still copy the address.
    const std::string& url = engine::UrlOpener::LastOpened();
    addressText->text = url;
    addressText->gameObject()->SetActive(true);
    engine::UrlOpener::CopyToClipboard(url);
}

void UISettingPanel::OnLikeButtonClick() {
    PlayPartAnimation(likeButtonAnimation);
    const int before = engine::UrlOpener::OpenedCount();
    SDKSupervisorDemo* bridge = SDKSupervisorDemo::_ins;
    if (!bridge) {
        engine::Log::Warning("no native bridge: the review address is unknown");
        return;
    }
    // When the bridge reports no review to show, nothing is opened, the count stays the same and
    // the address remains hidden.
    if (bridge->IsShowReview()) engine::UrlOpener::Open(bridge->GetReviewUrl());
    ShowAddressOpenedSince(before);
}

void UISettingPanel::OnPrivacyButtonClick() {
    PlayPartAnimation(privacyButtonAnimation);
    const int before = engine::UrlOpener::OpenedCount();
    // The bridge call returns no address, so the count taken above is the only sign that a page
    // was opened through UrlOpener.
    if (SDKSupervisorDemo::_ins) SDKSupervisorDemo::_ins->CallAndroid();
    else engine::Log::Warning("no native bridge: the privacy page cannot be shown");
    ShowAddressOpenedSince(before);
}

void UISettingPanel::OnMusicButtonClick() {
    PlayPartAnimation(musicButtonAnimation);
    // The click reverses what the icon shows. ShowMusicState is called at once so that the icon
    // doesn't wait for the next Update.
    if (musicShown_ == 1) {
        MSoundManager::StopAllSound();
        ShowMusicState(false);
    } else {
        MSoundManager::OpenAllSound();
        ShowMusicState(true);
    }
}

void UISettingPanel::OnStatisticsButtonClick() {
    // Unlike the other buttons, this one has no animation stored in Awake, so it is looked up at
    // each click.
    PlayPartAnimation(AnimationOf(statisticsButton));
    if (GameController* gc = GameController::_instance) gc->OpenUIStatisticsPanel();
}
