// The consent panel: the privacy policy and the terms of service, agreed to or declined. Declining
// on its second screen quits the game.
#pragma once

#include "ui/framework/BaseView.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Text;
}  // namespace engine

class EUAgreement : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("EUAgreement")
public:
    /// Configuration parameters naming the two documents' addresses.
    static constexpr const char* kPrivacyUrlParam = "privacyUrl";
    static constexpr const char* kTermsUrlParam = "termsUrl";

    engine::GameObject* m_MainPanel = nullptr;      ///< "Background_0"
    engine::Button* m_ContinueBut = nullptr;        ///< "Background_0/ContinueButton"
    engine::Animation* m_ContinueButAnimation = nullptr;
    engine::Button* m_CloseBut = nullptr;           ///< "Background_0/CloseButton"
    engine::Button* privacyTextButton = nullptr;    ///< "Background_0/Message_1/TextPrivacy"
    engine::Button* ServiceTextButton = nullptr;    ///< "Background_0/Message_1/TextService"
    engine::GameObject* m_ContinuePanel = nullptr;  ///< "Background_1"
    engine::Button* m_AgreeBut = nullptr;
    engine::Animation* m_AgreeButAnimation = nullptr;
    engine::Button* m_ExitBut = nullptr;
    engine::Animation* m_ExitButAnimation = nullptr;

    /// Shows the first screen with its texts in the current language.
    void OnShow();
    void Awake() override;

    void OnContinueClick();
    void OnCloseClick();
    void OnAgreeClick();
    /// Saves the progress and quits the application.
    void OnExitClick();
    void OnPrivacyTextClick();
    void OnServiceTextClick();

private:
    void Close();
    void SetText(const std::string& path, const char* key);
    void ShowMainScreen(bool main);
};
