// Canvas text alpha styles; red, green and blue stay as they are.
#include "ui/widgets/LumoTweenTextAlpha.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"

// Fades a canvas text through its alpha channel. Captures and SetAlpha reach the text through
// text(), which repeats the lookup while nothing is found, so a text added after DoAwake is still
// picked up. Each failed lookup logs an error. Both directions meet in SetAlpha, and RunStyle
// sequences the steps.
engine::Text* LumoTweenTextAlpha::text() {
    if (!_text) {
        _text = GetComponent<engine::Text>();
        if (!_text) engine::Log::Error("当前游戏对象不存在 Text 请检查");
    }
    return _text;
}

// Reads the stored pointer without a lookup or a log, so it gives 0 until text() has succeeded.
float LumoTweenTextAlpha::GetAlpha() const { return _text ? _text->color.a : 0.0f; }

void LumoTweenTextAlpha::DoAwake() { text(); }

void LumoTweenTextAlpha::PlayForward() {
    Forward = true;
    SetAlpha(StartAlpha, EndAlpha, durtion, style);
}

void LumoTweenTextAlpha::PlayReverse() {
    Forward = false;
    SetAlpha(EndAlpha, StartAlpha, durtion, style);
}

void LumoTweenTextAlpha::StartValue() {
    if (!text()) {
        engine::Log::Error("如果 刚才添加不是 TextMesh Alahp 请 检查 组件的透明设置");
        return;
    }
    // Both ends take the current alpha, so EndValue has to come after this call to set a different
    // end.
    StartAlpha = EndAlpha = _text->color.a;
}

void LumoTweenTextAlpha::EndValue() {
    if (text()) EndAlpha = _text->color.a;
}

void LumoTweenTextAlpha::SetAlpha(float startalpha, float alpha, float animTime, Style s) {
    engine::Text* t = text();
    if (!t) return;
    StyleSteps<float> steps{
        [t](float a) { t->color.a = a; },
        [t, animTime](float a) { return engine::DOFade(t, a, animTime); },
        [this, animTime](float f, float to, Style st) { SetAlpha(f, to, animTime, st); },
    };
    RunStyle<float>(s, startalpha, alpha, EndAlpha, startalpha, startalpha, steps);
}

void LumoTweenTextAlpha::Configure(const engine::Settings& s) {
    DoTweener::Configure(s);
    StartAlpha = engine::ReadFloat(s, "StartAlpha", StartAlpha);
    EndAlpha = engine::ReadFloat(s, "EndAlpha", EndAlpha);
    durtion = engine::ReadFloat(s, "durtion", durtion);
}
