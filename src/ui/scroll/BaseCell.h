// The base of a cell of the recycling scroll list: its rectangle, the data index it shows, and the
// edge geometry the list lays cells out by (in the content's space, relative to the cell's anchors).
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"

namespace CommonWorkFlow {

template <class T>
class BaseController;

template <class T>
class BaseCell : public engine::Component {
public:
    engine::RectTransform* RectTransform() {
        if (!rectTransform_) rectTransform_ = rectTransform();
        return rectTransform_;
    }
    void mController(BaseController<T>* controller) { _mController = controller; }
    int32_t dataIndex = -1;  ///< the data index shown; -1 before the first fill

    /// Called just before the cell moves from one end of the list to the other.
    virtual void OnReuse() {}
    /// Shows a data item.
    virtual void UpdateContent(const T& item) = 0;

    float Left() { return RectTransform()->anchoredPosition.x + Corner().x; }
    float Right() { return RectTransform()->anchoredPosition.x + Corner().x + Corner().width; }
    float Top() { return RectTransform()->anchoredPosition.y + Corner().y + Corner().height; }
    float Bottom() { return RectTransform()->anchoredPosition.y + Corner().y; }
    void SetLeft(float v) { RectTransform()->anchoredPosition = {v - Corner().x, 0.0f}; }
    void SetRight(float v) { RectTransform()->anchoredPosition = {v - (Corner().x + Corner().width), 0.0f}; }
    void SetTop(float v) { RectTransform()->anchoredPosition = {0.0f, v - (Corner().y + Corner().height)}; }
    void SetBottom(float v) { RectTransform()->anchoredPosition = {0.0f, v - Corner().y}; }
    float Width() { return RectTransform()->sizeDelta.x; }
    float Height() { return RectTransform()->sizeDelta.y; }
    void SetWidth(float v) { RectTransform()->sizeDelta.x = v; }
    void SetHeight(float v) { RectTransform()->sizeDelta.y = v; }

    void SetAnchors(engine::Vector2 min, engine::Vector2 max) {
        RectTransform()->anchorMin = min;
        RectTransform()->anchorMax = max;
    }
    void SetOffsetVertical(float top, float bottom) {
        engine::RectTransform* rt = RectTransform();
        rt->SetOffsetMin({rt->offsetMin().x, bottom});
        rt->SetOffsetMax({rt->offsetMax().x, -top});
    }
    void SetOffsetHorizontal(float left, float right) {
        engine::RectTransform* rt = RectTransform();
        rt->SetOffsetMin({left, rt->offsetMin().y});
        rt->SetOffsetMax({-right, rt->offsetMax().y});
    }
    void SetTopWithAnim(float _value, float _detal) { TweenTop(_value, _detal); }
    void CellSelfAnim(float _value, float _detal) { TweenTop(_value, _detal); }

protected:
    BaseController<T>* _mController = nullptr;

private:
    /// The local corners of the rectangle around its pivot.
    engine::Rect Corner() { return RectTransform()->rect(); }
    void TweenTop(float value, float seconds) {
        engine::DOAnchorPos(RectTransform(), {0.0f, value - (Corner().y + Corner().height)}, seconds);
    }
    engine::RectTransform* rectTransform_ = nullptr;
};

}  // namespace CommonWorkFlow
