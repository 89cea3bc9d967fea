// The six money and experience operations of the game object.
#include "common/CEventMonitor.h"
#include "common/CEventObj.h"
#include "core/GameController.h"
#include "platform/MSoundManager.h"
#include "state/GameDataUtils.h"

// Changes the player's money and experience in GameDataUtils. The three operations that add money
// raise the balance and both lifetime totals together; of these only AddProfitMoney applies
// InvestmentFactor and feeds the income meter. RemoveMoney lowers the balance alone, so spending
// does not reduce the lifetime totals.
BigInteger GameController::InvestmentFactor(const BigInteger& x) {
    // P is computed in single precision, exactly as the multiplier is kept.
    float p = GameDataUtils::_userData.resetProfitMutil * 10000.0f;
    return GameDataUtils::MultiplyBigInteger_W(x, BigInteger(p));
}

void GameController::AddMoney(const BigInteger& money) {
    CommonWorkFlow::SoundManager::MSoundManager::PlaySound("cash_collet", 1.0f);
    CEventMonitor<CEventObj>::DisPatchEvent("PlayGainMoneyEffect", nullptr);
    GameDataUtils::_userData.currentMoney += money;
    GameDataUtils::_userData.timeLifeEarnMoney += money;
    GameDataUtils::_playerStats.lifetimeEarnings += money;
}

void GameController::AddProfitMoney(const BigInteger& money) {
    BigInteger g = InvestmentFactor(money);
    // The meter gets the scaled amount, the same one that reaches the balance.
    mIncomeMeter.Add(g, mLogicLoopIndex);
    GameDataUtils::_userData.currentMoney += g;
    GameDataUtils::_userData.timeLifeEarnMoney += g;
    GameDataUtils::_playerStats.lifetimeEarnings += g;
}

void GameController::AddExtraMoney(const BigInteger& money) {
    GameDataUtils::_userData.currentMoney += money;
    GameDataUtils::_userData.timeLifeEarnMoney += money;
    GameDataUtils::_playerStats.lifetimeEarnings += money;
}

// The balance is not compared here, so callers must make sure the money is there.
void GameController::RemoveMoney(const BigInteger& money) { GameDataUtils::_userData.currentMoney -= money; }

void GameController::AddExp(const BigInteger& Exp) {
    // Tested before adding, so the last gain may overshoot: with 100 needed, 99 plus 5 gives 104,
    // and further gains are dropped until RemoveExp sets 0.
    if (!(GameDataUtils::_userData.currentExp < GameDataUtils::_currentLevelUpData.Exp)) return;
    GameDataUtils::_userData.currentExp += InvestmentFactor(Exp);
}

void GameController::RemoveExp() { GameDataUtils::_userData.currentExp = BigInteger(0); }
