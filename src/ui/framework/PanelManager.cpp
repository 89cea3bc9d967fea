// The UI canvas and the panel manager on it.
#include "ui/framework/PanelManager.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace CommonWorkFlow::UIBase {

namespace {

// A canvas with its "UI" child, for a data folder that lacks the template: the game stays playable.
engine::GameObject* BuildFallbackCanvas() {
    engine::GameObject* canvas = engine::GameObject::Create("UI_Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* ui = engine::GameObject::Create("UI", canvas->transform(), true);
    // Anchors at 0 and 1 with a zero size delta stretch the child over the whole canvas.
    auto* rt = ui->rectTransform();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->sizeDelta = {0.0f, 0.0f};
    return canvas;
}

}  // namespace

PanelManager* PanelManager::instance() {
    // While a manager lives, the canvas is not built again. Awake sets mInstance, and OnDestroy
    // clears it so that the next call builds a new canvas.
    if (mInstance) return mInstance;
    engine::GameObject* canvasObj = nullptr;
    if (const engine::Prefab* prefab = engine::Resources::LoadTemplate(kCanvasTemplate)) canvasObj = engine::Instantiate(prefab);
    if (!canvasObj) {
        engine::Log::Error(std::string("the UI canvas template is missing: ") + kCanvasTemplate);
        canvasObj = BuildFallbackCanvas();
    }
    canvasObj->transform()->SetAsLastSibling();
    canvasObj->name = "UI_Canvas";
    if (auto* canvas = canvasObj->GetComponent<engine::Canvas>()) {
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = engine::Camera::main();
        canvas->sortingLayerName = "UI";
    }
    // A template that carries its own PanelManager may have set mInstance through Awake during
    // Instantiate, and a second manager is then not added. Otherwise the Awake of the one added
    // here sets the pointer returned below.
    if (!mInstance) canvasObj->AddComponent<PanelManager>();
    return mInstance;
}

engine::Transform* PanelManager::UITransform() {
    // The result is cached, and so is the fallback to the canvas itself: the error is logged once,
    // and a "UI" child added later is not picked up.
    if (!mUITransform) mUITransform = transform()->Find("UI");
    if (!mUITransform) {
        engine::Log::Error("the UI canvas has no child 'UI': panels go on the canvas itself");
        mUITransform = transform();
    }
    return mUITransform;
}

void PanelManager::Awake() {
    mInstance = this;
    // A WindowSwitch already on the canvas is reused. The open and close calls use this pointer
    // without a check, so they rely on Awake having run.
    windowswitch = GetComponent<WindowSwitch>();
    if (!windowswitch) windowswitch = gameObject()->AddComponent<WindowSwitch>();
}

void PanelManager::OnDestroy() {
    // The comparison keeps an old manager that goes away late from clearing the pointer to a newer
    // one.
    if (mInstance == this) mInstance = nullptr;
}

PanelManager::~PanelManager() {
    // Repeats the release for a manager that is deleted without OnDestroy, so mInstance does not
    // dangle.
    if (mInstance == this) mInstance = nullptr;
}

}  // namespace CommonWorkFlow::UIBase
