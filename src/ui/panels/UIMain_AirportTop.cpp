// The main screen's top bar: money in both forms, the income per second, the level, the experience bar and the level-up
// step, refreshed every 0.2 s; and the fixed texts.
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "ui/panels/UIMain_Airport.h"
#include "ui/widgets/ImageGrey.h"
#include "world/MapRoot.h"

#include <algorithm>

namespace {

// Redraws the top bar from the user data and the current level-up row, and carries out a level-up.
// UpdateTopInfo repeats RefreshTopBar through the scheduler, so the widgets follow the data
// without being told of changes. The experience bar and the level-up button take turns: the button
// appears once the experience reaches the row's requirement, and its click raises the level, opens
// the award panel and removes experience.
std::string L(std::string_view key) { return GameDataUtils::GetUnitLanguageStr(key); }

/// "+5" and the unit of minutes, apart where the language writes words apart (not in Chinese,
/// Japanese or Korean, where "+5分" is one word).
std::string FiveMinutes() {
    const std::string& lang = GameDataUtils::CurrentLanguage;
    const bool joined = lang == "CN" || lang == "JP" || lang == "KR";
    return "+5" + std::string(joined ? "" : " ") + L("Min");
}

std::string LevelLine() { return L("LEVEL") + " " + std::to_string(GameDataUtils::_userData.currentUserLevel); }

// A missing list or one with a single city counts as not locked, so no hint appears then.
bool SecondCityLocked() {
    const auto& cities = GameDataUtils::_gameCityDataList;
    return cities && cities->size() > 1 && !(*cities)[1].UnLock;
}

}  // namespace

void UIMain_Airport::SetFixedTexts() {
    if (doubleBuffButtonText) doubleBuffButtonText->text = L("Price") + " 2X\n" + FiveMinutes();
    if (levelText) levelText->text = LevelLine();
    // At the top level the button reads "Max" instead.
    const bool atMax = gameController && gameController->_MapRoot && gameController->_MapRoot->IsMaxLevel();
    if (levelUpButtonText && !atMax) levelUpButtonText->text = L("LEVEL UP");
    if (profitTitleText) profitTitleText->text = L("Profit");
    if (speedTitleText) speedTitleText->text = L("Speed");
    if (stationTitleText) stationTitleText->text = L("Stations");
}

void UIMain_Airport::UpdateTopInfo() {
    RefreshTopBar();
    if (gameController) gameController->mLogicScheduler.Schedule([this] { UpdateTopInfo(); }, 0.2f, "UpdateTopInfo");
}

void UIMain_Airport::RefreshTopBar() {
    const UserCurrentData& user = GameDataUtils::_userData;
    const UserLevelUpData& row = GameDataUtils::_currentLevelUpData;
    if (moneyText0) moneyText0->text = GameDataUtils::GroupedMoneyText(user.currentMoney, 5);
    if (moneyText1) moneyText1->text = GameDataUtils::getUnitOnePointString(user.currentMoney, 1);
    if (incomeText && gameController)
        incomeText->text = GameDataUtils::GetUnitLanguageFormat("IncomePerSecond", GameDataUtils::getUnitOnePointString(gameController->IncomePerSecond(), 1));
    if (levelText) levelText->text = LevelLine();
    MapRoot* root = gameController ? gameController->_MapRoot : nullptr;
    const bool atMax = root && root->IsMaxLevel();
    if (!atMax) {
        sliderValue = std::clamp(GameDataUtils::DivideBigInteger(user.currentExp, row.Exp), 0.0f, 1.0f);
        if (expSlider) expSlider->SetValue(sliderValue);
    }
    const bool full = user.currentExp >= row.Exp;
    if (levelUpButton) levelUpButton->gameObject()->SetActive(full);
    if (expSlider) expSlider->gameObject()->SetActive(!full);
    if (!atMax) return;
    if (levelUpButtonAnim) levelUpButtonAnim->Stop();
    const std::string max = L("Max");
    if (levelUpButtonText && levelUpButtonText->text != max) levelUpButtonText->text = max;
    if (levelUpButton && levelUpButton->interactable) {
        levelUpButton->interactable = false;
        ImageGrey::OnImageGrey(levelUpButton->GetComponent<engine::Image>());
    }
}

void UIMain_Airport::OnLevelUpButtonClick() {
    UserCurrentData& user = GameDataUtils::_userData;
    MapRoot* root = gameController ? gameController->_MapRoot : nullptr;
    // The button stays up until the next refresh; a second click in that time must not level up again
    // on an empty bar.
    if (!root || root->IsMaxLevel() || user.currentExp < GameDataUtils::_currentLevelUpData.Exp) return;
    user.currentUserLevel += 1;
    ++GameDataUtils::_playerStats.levelsReached;
    if (user.currentUserLevel > 9 && SDKSupervisorDemo::_ins) SDKSupervisorDemo::_ins->UnlockForADS("10");
    MapRoot::DataManager().SaveData();
    gameController->OpenUILevelUpAwardPanel(GameDataUtils::_currentLevelUpData.Bonus);
    gameController->RemoveExp();
    root->UpdateTopPanelInfo_UIMain();
    if (user.currentUserLevel >= 20 && SecondCityLocked()) ShowNextMapHint();
    RefreshTopBar();
}
