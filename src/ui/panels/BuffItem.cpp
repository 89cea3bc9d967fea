// A running-boost row: shown for one boost type, its time text refreshed every second from the map root.
#include "ui/panels/BuffItem.h"

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"

namespace {

// Fills one boost row and keeps its time text current. OnShow stores the boost type, which then
// selects the name, the icon, the map root's time string and the scheduler key. LoopUpdateTimeText
// reschedules itself each second under that key until OnClose cancels it, so the type must stay
// the same between the two calls.
template <class T> T* Child(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void BuffItem::Awake() {
    iconImage = Child<engine::Image>(transform(), "Image");
    descriptText = Child<engine::Text>(transform(), "Text");
    timeText = Child<engine::Text>(transform(), "TimeText");
}

void BuffItem::SetText() {
    if (!descriptText) return;
    // An unknown type matches no branch and leaves the old text standing.
    if (buffType == "Double") descriptText->text = GameDataUtils::GetUnitLanguageStr("Price") + " \u00D72";
    else if (buffType == "Speed") descriptText->text = GameDataUtils::GetUnitLanguageStr("Speed up");
    else if (buffType == "Special") descriptText->text = GameDataUtils::GetUnitLanguageStr("Glistening");
}

void BuffItem::OnShow(const std::string& type) {
    if (!iconImage && !descriptText && !timeText) Awake();  // a row that starts switched off wakes here
    // Must precede SetText and the loop, which both read buffType rather than the argument.
    buffType = type;
    gameObject()->SetActive(true);
    SetText();
    GameController* gc = GameController::_instance;
    if (iconImage && gc) {
        if (type == "Double") {
            iconImage->sprite = gc->moneySprite;
        } else if (type == "Speed" || type == "Special") {
            iconImage->sprite = type == "Speed" ? gc->speedUpSprite : gc->specialBuffSprite;
            // Takes the sprite's own size first, then a quarter of it: a 200-pixel icon shows at
            // 50. The money icon keeps the size the row already has.
            iconImage->SetNativeSize();
            iconImage->transform()->SetLocalScale({0.25f, 0.25f, 1.0f});
        }
    }
    LoopUpdateTimeText();
}

void BuffItem::LoopUpdateTimeText() {
    GameController* gc = GameController::_instance;
    if (!gc) return;
    if (MapRoot* root = gc->_MapRoot; root && timeText) {
        if (buffType == "Double") timeText->text = root->doubleBuffTimeStr;
        else if (buffType == "Speed") timeText->text = root->speedBuffTimeStr;
        else if (buffType == "Special") timeText->text = root->specialBuffTimeStr;
    }
    // The key carries the type, such as "LoopUpdateTimeTextSpeed", so rows for different boosts
    // don't cancel each other.
    gc->mLogicScheduler.Schedule([this] { LoopUpdateTimeText(); }, 1.0f, LoopKey());
}

void BuffItem::OnClose() {
    // Cancelled before switching off; the pending call would otherwise go on renewing itself for a
    // hidden row.
    if (GameController* gc = GameController::_instance) gc->mLogicScheduler.UnSchedule(LoopKey());
    gameObject()->SetActive(false);
}
