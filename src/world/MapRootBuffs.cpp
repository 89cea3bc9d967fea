// The timed boosts of the map root (Double, Speed, Special): their one-second countdowns, the
// multipliers the cities and planes read, the offer of a Speed or Special boost on the main screen,
// and the pause after a boost's video before the next video of that kind is offered.
#include <algorithm>

#include "common/CEventMonitor.h"
#include "core/GameController.h"
#include "engine/Random.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"

namespace {

// Without a game controller the step is dropped, so a countdown takes its first step and goes no
// further.
void Every(const char* key, CommonWorkFlow::Callback<> step) {
    if (GameController::_instance) GameController::_instance->mLogicScheduler.Schedule(std::move(step), 1.0f, key);
}

void Cancel(const char* key) {
    if (GameController::_instance) GameController::_instance->mLogicScheduler.UnSchedule(key);
}

void Raise(const char* event, CEventObj* payload) { CEventMonitor<CEventObj>::DisPatchEvent(event, payload); }

}  // namespace

std::string MapRoot::BuffTimeText(int64_t seconds) {
    // Hours are not capped at a day, and 3725 seconds read 1:2:5. BuffStep passes only values from
    // 0 up.
    const int64_t h = seconds / 3600, m = (seconds / 60) % 60, s = seconds % 60;
    return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

// New time is added to what is left, so boosts of one kind add up. The loop then takes a step at
// once: Double from 0 goes to 300 and shows 0:4:59. An unknown name does nothing.
void MapRoot::AddBuff(const std::string& BuffName) {
    if (BuffName == "Double") {
        GameDataUtils::doubleBuff_All.buffRemainTime += 300;
        LoopDoubleBuffTime();
    } else if (BuffName == "Speed") {
        GameDataUtils::speedBuff_All.buffRemainTime += 90;
        LoopSpeedBuffTime();
    } else if (BuffName == "Special") {
        GameDataUtils::specialBuff_All.buffRemainTime += 15;
        LoopSpecialBuffTime();
    }
}

// A boost may fall below zero here: 40 seconds left and 100 away give -60. The first step of its
// loop then fails, and EndBuff brings it back to 0.
void MapRoot::ReduceBuffTime() {
    const auto away = static_cast<int32_t>(GameDataUtils::timeD_value);
    GameDataUtils::speedBuff_All.buffRemainTime -= away;
    GameDataUtils::specialBuff_All.buffRemainTime -= away;
    GameDataUtils::doubleBuff_All.buffRemainTime -= away;
    // The pauses run on while the game is closed, down to none.
    for (std::int32_t* pause : {&GameDataUtils::doubleVideoPause, &GameDataUtils::offerVideoPause})
        *pause = std::max<std::int32_t>(0, *pause - std::max<std::int32_t>(0, away));
}

// One timer serves both pauses and goes on until both are at zero; a pause already at zero is left
// there.
void MapRoot::LoopVideoPause() {
    bool running = false;
    for (std::int32_t* pause : {&GameDataUtils::doubleVideoPause, &GameDataUtils::offerVideoPause})
        if (*pause > 0) running = true;
    if (!running) return;
    Every("LoopVideoPause", [this] {
        for (std::int32_t* pause : {&GameDataUtils::doubleVideoPause, &GameDataUtils::offerVideoPause})
            if (*pause > 0) *pause -= 1;
        LoopVideoPause();
    });
}

// Works on a copy and writes it back only while the boost runs. Zero still counts as running: 15
// added seconds give steps 14 down to 0, and the 16th step, 15 seconds after the first, ends the
// boost.
bool MapRoot::BuffStep(const BuffStepPlan& plan) {
    *plan.working = *plan.shared;
    plan.working->buffRemainTime -= 1;
    plan.payload->buffType = plan.name;
    if (plan.working->buffRemainTime >= 0) {
        *plan.mutil = plan.runningMutil;
        *plan.span = std::chrono::seconds(plan.working->buffRemainTime);
        *plan.text = BuffTimeText(plan.working->buffRemainTime);
        Raise("ShowBuff", plan.payload);
        *plan.shared = *plan.working;
        return true;
    }
    return false;
}

// The multiplier tells whether the boost ran in this session, so it is tested before it is set
// back to 1. At start-up it is already 1, and an expired boost starts no pause.
void MapRoot::EndBuff(const BuffStepPlan& plan, bool restartsOffer) {
    // A run that ends here (not one found over at start-up) starts the pause before the next video.
    if (*plan.mutil > 1) {
        *plan.pause = plan.pauseLength;
        LoopVideoPause();
    }
    // Removes a waiting offer step, so that the call below does not count beside it.
    if (restartsOffer) Cancel("LoopSpeedBuffAppearTime");
    Raise("CloseBuff", plan.payload);
    plan.working->buffRemainTime = 0;
    *plan.mutil = 1;
    // The check inside reads the shared time, which is written back only after this call. It is
    // already 0 or less at this point, so the ended boost does not block the offer; the other one
    // still can.
    if (restartsOffer) LoopSpeedBuffAppearTime();
    *plan.shared = *plan.working;
    *plan.text = "00:00:00";
}

void MapRoot::LoopDoubleBuffTime() {
    const BuffStepPlan plan{"Double", &GameDataUtils::doubleBuff_All, &doubleBuffData, &doubleMutil, 2, &tsDouble,
                            &doubleBuffTimeStr, doubleObj.get(), &GameDataUtils::doubleVideoPause, GameDataUtils::kDoubleVideoPause};
    if (BuffStep(plan)) {
        Every("LoopDoubleBuffTime", [this] { LoopDoubleBuffTime(); });
        return;
    }
    GameDataUtils::doubleBuffPlusCount = 0;
    // Double is never on offer through this countdown, so its end leaves the offer alone.
    EndBuff(plan, false);
}

void MapRoot::LoopSpeedBuffTime() {
    const BuffStepPlan plan{"Speed", &GameDataUtils::speedBuff_All, &speedBuffData, &speedMutil, 2, &tsSpeed,
                            &speedBuffTimeStr, speedObj.get(), &GameDataUtils::offerVideoPause, GameDataUtils::kOfferVideoPause};
    if (BuffStep(plan)) {
        Every("LoopSpeedBuffTime", [this] { LoopSpeedBuffTime(); });
        return;
    }
    EndBuff(plan, true);
}

// Speed and Special share one video pause, so the end of either holds back the next offer of both.
void MapRoot::LoopSpecialBuffTime() {
    const BuffStepPlan plan{"Special", &GameDataUtils::specialBuff_All, &specialBuffData, &specialMutil, 5, &tsspecial,
                            &specialBuffTimeStr, specialObj.get(), &GameDataUtils::offerVideoPause, GameDataUtils::kOfferVideoPause};
    if (BuffStep(plan)) {
        Every("LoopSpecialBuffTime", [this] { LoopSpecialBuffTime(); });
        return;
    }
    EndBuff(plan, true);
}

void MapRoot::LoopSpeedBuffAppearTime() {
    // Returns without scheduling while either boost runs. The countdown is not lost, because
    // EndBuff calls this method again when that boost is over.
    if (GameDataUtils::speedBuff_All.buffRemainTime > 0 || GameDataUtils::specialBuff_All.buffRemainTime > 0) return;
    speedbuffTime -= 1;
    if (speedbuffTime <= 0) {
        JudgeIsHasAds();
        Cancel("LoopSpeedBuffAppearTime");
    } else {
        Every("LoopSpeedBuffAppearTime", [this] { LoopSpeedBuffAppearTime(); });
    }
}

// Tries again every second until a video is ready and the pause is over; only then is the boost
// drawn.
void MapRoot::JudgeIsHasAds() {
    if (!SDKSupervisorDemo::VideoReady() || GameDataUtils::offerVideoPause > 0) {
        Every("JudgeIsHasAds", [this] { JudgeIsHasAds(); });
        return;
    }
    randomNum = engine::Random::Range(0, 10);
    // The draw gives 0 to 9: the seven values from 3 up bring Speed, and 0, 1 and 2 bring Special.
    if (randomNum > 2) {
        SDKSupervisorDemo::GADesignEvent("SpeedUp_IconAppear");
        buffType = "Speed";
        obj->isShowSpeedBuff = true;
        Raise("AppearSpeedUpBuff", obj.get());
    } else {
        SDKSupervisorDemo::GADesignEvent("Carnival_IconAppear");
        buffType = "Special";
        obj->isShowSpecialBuff = true;
        Raise("AppearSpecialUpBuff", obj.get());
    }
    loopSpeedBuffExitTime();
    speedbuffTime = speedBuffTotalTime;
}

// The first step runs as the offer appears, so from 10 the offer is withdrawn 9 seconds later.
void MapRoot::loopSpeedBuffExitTime() {
    speedBuffExitTime -= 1;
    if (speedBuffExitTime > 0) {
        Every("loopSpeedBuffExitTime", [this] { loopSpeedBuffExitTime(); });
        return;
    }
    speedBuffExitTime = speedBuffExitTotalTime;
    LoopSpeedBuffAppearTime();
    // buffType still names the boost drawn last, so the event and flag that showed the offer also
    // hide it.
    if (buffType == "Speed") {
        obj->isShowSpeedBuff = false;
        Raise("AppearSpeedUpBuff", obj.get());
    } else if (buffType == "Special") {
        obj->isShowSpecialBuff = false;
        Raise("AppearSpecialUpBuff", obj.get());
    }
}

// Stops the visible time and refills it for the next offer. It neither hides the icon nor restarts
// the offer countdown.
void MapRoot::ClearLoopSpeedBuffExitTime() {
    speedBuffExitTime = speedBuffExitTotalTime;
    Cancel("loopSpeedBuffExitTime");
}
