// The settings panel: the language list, sound on and off, the review link, the privacy page and the
// way to the statistics.
#pragma once

#include <array>
#include <vector>

#include "state/DBManager.h"
#include "ui/framework/BaseView.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

class UISettingPanel : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UISettingPanel")
public:
    /// The languages of the list, in list order.
    static constexpr std::array<SystemLanguage, 9> kLanguages{
        SystemLanguage::English, SystemLanguage::ChineseTraditional, SystemLanguage::French, SystemLanguage::Japanese,
        SystemLanguage::German,  SystemLanguage::Korean,             SystemLanguage::Dutch,  SystemLanguage::Arabic,
        SystemLanguage::Russian};
    /// Text keys of the list's labels, in list order.
    static constexpr std::array<const char*, 9> kLanguageNameKeys{
        "LanguageEnglish", "LanguageChinese", "LanguageFrench", "LanguageJapanese", "LanguageGerman",
        "LanguageKorean",  "LanguageDutch",   "LanguageArabic", "LanguageRussian"};

    engine::Button* closeButton = nullptr;     ///< "Content/CloseButton"
    engine::Button* languageButton = nullptr;  ///< "Content/Button/LanguageButton"
    engine::Button* likeButton = nullptr;
    engine::Button* privacyButton = nullptr;
    engine::Button* musicButton = nullptr;
    engine::Button* statisticsButton = nullptr;  ///< "Content/Button/StatisticsButton"
    engine::Animation* closeButtonAnimation = nullptr;
    engine::Animation* languageButtonAnimation = nullptr;
    engine::Animation* likeButtonAnimation = nullptr;
    engine::Animation* privacyButtonAnimation = nullptr;
    engine::Animation* musicButtonAnimation = nullptr;
    engine::Text* closeButtonText = nullptr;
    engine::Text* languageButtonText = nullptr;
    engine::Text* likeButtonText = nullptr;
    engine::Text* privacyButtonText = nullptr;
    engine::Text* statisticsButtonText = nullptr;
    engine::Text* addressText = nullptr;  ///< "Content/AddressText": the address last asked for, hidden until then
    engine::Text* titleText = nullptr;
    engine::GameObject* musicOn = nullptr;   ///< the music button's "On" mark
    engine::GameObject* musicOff = nullptr;  ///< the music button's "Off" mark
    engine::GameObject* languagePanel = nullptr;
    std::vector<engine::Toggle*> languageToggleArray;          ///< one per language, list order
    std::vector<engine::Animation*> languageToggleAnimations;  ///< the toggles' own animations
    std::vector<engine::Text*> languageTextArray;              ///< the toggles' labels
    engine::Button* languagePanelCloseButton = nullptr;
    engine::Text* languageTitleText = nullptr;

    void OnShow();
    void Awake() override;
    /// Keeps the music marks on the sound state, which the desktop's M key also switches.
    void Update() override;

    /// Chooses and loads the language at `position` of the list, tells the main screen to refresh its
    /// texts and sets this panel's again; false (nothing changed) for a position off the list.
    bool ChooseLanguage(int position);
    /// The list position of a language code, or -1 when the list does not offer it.
    static int PositionOf(const std::string& code);

    void OnCloseButtonClick();
    void OnLanguageButtonClick();
    void OnLanguagePanelCloseClick();
    void OnLanguageToggleChanged(bool on);
    void OnLikeButtonClick();
    void OnPrivacyButtonClick();
    /// Shows (and copies) the address the last button asked to open, if it asked for one since `openedBefore`.
    void ShowAddressOpenedSince(int openedBefore);
    void OnMusicButtonClick();
    /// Opens the statistics panel over this one.
    void OnStatisticsButtonClick();

private:
    void SetTexts();
    void SetLanguageLabels();
    /// Shows "On" or "Off" on the music button.
    void ShowMusicState(bool on);
    int musicShown_ = -1;  ///< the mark showing: 1 "On", 0 "Off", -1 none yet
};
