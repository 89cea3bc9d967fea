// The consent panel's two screens and its document links.
#include "ui/panels/EUAgreement.h"

#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "state/DBManager.h"
#include "ui/panels/PanelPart.h"
#include "world/MapRoot.h"

namespace {

// Runs a consent panel made of two screens that take turns. Awake finds the parts and connects the
// buttons, OnShow puts up the first screen and fills in the texts, and the clicks lead on from
// there. Continue closes the panel, while the close button brings up the second screen, where the
// player either agrees, which closes the panel, or exits, which saves and quits. Screens and
// buttons may be missing, so they are tested before use. The two links open addresses read from
// the configuration.
void OpenDocument(const char* param) {
    const std::string url = SDKSupervisorDemo::ParamText(param);
    // An unset address is logged and the click ends there, so the opener isn't called with an
    // empty one.
    if (url.empty()) {
        engine::Log::Error(std::string("the configuration names no address for ") + param);
        return;
    }
    engine::UrlOpener::Open(url);
}

}  // namespace

void EUAgreement::Close() {
    // Its own panel, wherever it stands: another panel may have come up over it meanwhile.
    if (GameController* gc = GameController::_instance) gc->ClosePanel(this);
}

void EUAgreement::Awake() {
    m_MainPanel = PanelChild(*this, "Background_0");
    m_ContinuePanel = PanelChild(*this, "Background_1");
    // Buttons are looked up below their own screen, so a missing screen leaves its buttons null.
    if (m_MainPanel) {
        m_ContinueBut = PanelPart<engine::Button>(*m_MainPanel, "ContinueButton");
        m_CloseBut = PanelPart<engine::Button>(*m_MainPanel, "CloseButton");
        privacyTextButton = PanelPart<engine::Button>(*m_MainPanel, "Message_1/TextPrivacy");
        ServiceTextButton = PanelPart<engine::Button>(*m_MainPanel, "Message_1/TextService");
    }
    if (m_ContinuePanel) {
        m_AgreeBut = PanelPart<engine::Button>(*m_ContinuePanel, "AgreeBut");
        m_ExitBut = PanelPart<engine::Button>(*m_ContinuePanel, "ExitBut");
    }
    m_ContinueButAnimation = AnimationOf(m_ContinueBut);
    m_AgreeButAnimation = AnimationOf(m_AgreeBut);
    m_ExitButAnimation = AnimationOf(m_ExitBut);
    // Connected once here and not in OnShow, where each new showing would add another listener and
    // one click would act several times.
    if (m_ContinueBut) m_ContinueBut->onClick.AddListener([this] { OnContinueClick(); });
    if (m_CloseBut) m_CloseBut->onClick.AddListener([this] { OnCloseClick(); });
    if (privacyTextButton) privacyTextButton->onClick.AddListener([this] { OnPrivacyTextClick(); });
    if (ServiceTextButton) ServiceTextButton->onClick.AddListener([this] { OnServiceTextClick(); });
    if (m_AgreeBut) m_AgreeBut->onClick.AddListener([this] { OnAgreeClick(); });
    if (m_ExitBut) m_ExitBut->onClick.AddListener([this] { OnExitClick(); });
}

// Paths start at the panel's root, unlike the button paths in Awake, which start at a screen. A
// text that isn't found is skipped.
void EUAgreement::SetText(const std::string& path, const char* key) {
    if (auto* text = PanelPart<engine::Text>(*this, path)) text->text = GameDataUtils::GetUnitLanguageStr(key);
}

// Both screens get their texts at each showing, so a language changed since the last one is picked
// up and the second screen is ready before it appears.
void EUAgreement::OnShow() {
    ShowMainScreen(true);
    SetText("Background_0/TitleText", "ConsentTitle");
    SetText("Background_0/Message_0", "ConsentMessage");
    SetText("Background_0/Message_1/TextPrivacy/Text", "PrivacyPolicy");
    SetText("Background_0/Message_1/TextService/Text", "TermsOfService");
    SetText("Background_0/ContinueButton/Text", "Continue");
    SetText("Background_1/TitleText", "ConsentTitle");
    SetText("Background_1/Message_0", "ConsentDeclined");
    SetText("Background_1/AgreeBut/Text", "Agree");
    SetText("Background_1/ExitBut/Text", "Exit");
}

// The two screens are switched together, so they are not both visible at once.
void EUAgreement::ShowMainScreen(bool main) {
    if (m_MainPanel) m_MainPanel->SetActive(main);
    if (m_ContinuePanel) m_ContinuePanel->SetActive(!main);
}

void EUAgreement::OnContinueClick() {
    PlayPartAnimation(m_ContinueButAnimation);
    Close();
}

// Doesn't close the panel: the player must still agree or exit on the second screen.
void EUAgreement::OnCloseClick() { ShowMainScreen(false); }

void EUAgreement::OnAgreeClick() {
    PlayPartAnimation(m_AgreeButAnimation);
    // Puts the first screen back so the panel isn't left on the declined one.
    ShowMainScreen(true);
    Close();
}

void EUAgreement::OnExitClick() {
    PlayPartAnimation(m_ExitButAnimation);
    // Saved here and not only by the quit itself: nothing the player did is lost on the way out.
    MapRoot::DataManager().SaveData();
    // Gather time is saved through the controller, so it is skipped when there is none. Both saves
    // must come before Quit.
    if (GameController* gc = GameController::_instance) gc->SaveGatherTime();
    engine::Log::Info("the player declined the terms: the game quits");
    engine::Application::Quit();
}

void EUAgreement::OnPrivacyTextClick() { OpenDocument(kPrivacyUrlParam); }

void EUAgreement::OnServiceTextClick() { OpenDocument(kTermsUrlParam); }
