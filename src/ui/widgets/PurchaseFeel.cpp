// The coin and the flash of a purchase.
#include "ui/widgets/PurchaseFeel.h"

#include "core/GameController.h"
#include "engine/ui/Text.h"
#include "platform/MSoundManager.h"

namespace {

const engine::Color kGold{1.0f, 0.84f, 0.2f, 1.0f};

}  // namespace

void PurchaseFeel::Play(engine::Text* figure) {
    // The sound manager stays silent while the player has switched sound off.
    CommonWorkFlow::SoundManager::MSoundManager::PlaySound("cash_collet", 1.0f);
    GameController* gc = GameController::_instance;
    if (!figure || !gc) return;
    const engine::Color before = figure->color == kGold ? engine::Color::White() : figure->color;
    figure->color = kGold;
    // Texts of the panels live as long as the game object, whose scheduler this is.
    gc->mLogicScheduler.Schedule([figure, before] {
        if (figure->color == kGold) figure->color = before;
    }, kFlashSeconds, "");
}
