// Canvas text alpha styles; red, green and blue stay as they are.
#include "ui/widgets/LumoTweenTextAlpha.h"

#include "engine/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"

// Fades a canvas text found by a lookup that is kept once it succeeds. Until then each call
// searches again and logs an error, so a text added later is still picked up.
engine::Text* LumoTweenTextAlpha::text() {
    if (!_text) {
        _text = GetComponent<engine::Text>();
        if (!_text) engine::Log::Error("当前游戏对象不存在 Text 请检查");
    }
    return _text;
}

// Does no lookup of its own, so 0 can also mean no text was found yet.
float LumoTweenTextAlpha::GetAlpha() const { return _text ? _text->color.a : 0.0f; }

void LumoTweenTextAlpha::DoAwake() { text(); }

void LumoTweenTextAlpha::StartValue() {
    if (!text()) {
        engine::Log::Error("如果 刚才添加不是 TextMesh Alahp 请 检查 组件的透明设置");
        return;
    }
    StartAlpha = EndAlpha = _text->color.a;
}

float LumoTweenTextAlpha::Value() { return _text->color.a; }

void LumoTweenTextAlpha::Put(float a) { _text->color.a = a; }

engine::Tweener LumoTweenTextAlpha::TweenTo(float a, float seconds) { return engine::DOFade(_text, a, seconds); }
