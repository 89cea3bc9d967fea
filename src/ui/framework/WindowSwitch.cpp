// Opening and closing panels: the stack of covered panels, the record of every panel met, and the
// preloaded views.
#include "ui/framework/WindowSwitch.h"

#include <algorithm>

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "ui/framework/PanelManager.h"

namespace CommonWorkFlow::UIBase {

// Runs panels as a stack of names: an open finds or builds the object, pushes and hides the panel
// on top according to the open type, then shows the new one and makes it current. A close does the
// reverse, hiding the current panel and bringing back the one whose name is popped. Names are the
// link between the parts: the stack holds only names, and mPanelDic turns them back into records,
// so an object's name must match its key.
void WindowSwitch::Awake() { instance = this; }

// A newer switch may have taken `instance` over in its Awake, so only the one still registered
// clears it.
void WindowSwitch::OnDestroy() {
    if (instance == this) instance = nullptr;
}

WindowSwitch::~WindowSwitch() {
    if (instance == this) instance = nullptr;
}

engine::GameObject* WindowSwitch::PlacePanel(const std::string& name, const std::string& path, engine::Transform* parent) {
    if (!parent) parent = PanelManager::instance()->UITransform();
    for (engine::Transform* child : parent->children()) {
        engine::GameObject* obj = child->gameObject();
        // A destroyed object can still be listed among the children; reusing it would show a dying
        // panel, so the search goes on.
        if (obj->destroyed() || obj->name != name) continue;
        if (seekNeedAutoHierarchy(name)) child->SetAsLastSibling();
        return obj;
    }
    engine::Transform* made = GetUIFormPerfabPool(name, path);
    if (!made) return nullptr;
    made->SetParent(parent, false);
    // The name given here is what the child search above, the stack and mPanelDic go by on later
    // opens.
    made->gameObject()->name = name;
    if (seekNeedAutoHierarchy(name)) made->SetAsLastSibling();
    return made->gameObject();
}

engine::Transform* WindowSwitch::GetUIFormPerfabPool(const std::string& UIName, const std::string& path) {
    if (auto it = _UIPerfabPool.find(UIName); it != _UIPerfabPool.end()) {
        BaseView* view = it->second;
        // The entry goes before the view is looked at, so a null view also leaves the pool and the
        // template is loaded instead.
        _UIPerfabPool.erase(it);
        if (view) {
            if (view->rectTransformType == RectTransformType::ACTIVE) view->transform()->SetPosition({0.0f, 0.0f, 0.0f});
            view->transform()->SetParent(PanelManager::instance()->UITransform(), false);
            return view->transform();
        }
    }
    const engine::Prefab* prefab = engine::Resources::LoadTemplate(path);
    if (!prefab) {
        engine::Log::Error(" ---------------------- ui面板路径不存在 ----------------" + UIName);
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(prefab);
    return obj ? obj->transform() : nullptr;
}

void WindowSwitch::OpenWindow(engine::GameObject* obj, OpenPanelType openType, bool isDestory, BaseView* t) {
    if (!obj) return;
    // A panel is never twice among the open ones: one covered is brought forward.
    if (!curPanel || curPanel->name != obj->name) std::erase(preStack, obj->name);
    if (curPanel && curPanel->name != obj->name) {
        const auto push = [this] {
            prePanel = curPanel;
            preStack.push_back(curPanel->name);
        };
        switch (openType) {
            case OpenPanelType::Open_Mul:
                push();
                ShowPanel(curPanel->t, false, curPanel->obj);
                break;
            case OpenPanelType::Open_Single:
                push();
                ShowPanel(curPanel->t, false, curPanel->obj);
                // The panel just pushed is dropped too, unless it is BuildFuncPanel: with
                // [BuildFuncPanel, A] covered and B on top, the stack becomes [BuildFuncPanel, A,
                // B] and then [BuildFuncPanel].
                ClearStack(true);
                break;
            case OpenPanelType::Open_Single_WithFunction:
                break;
            case OpenPanelType::Open_NotDisable:
                push();
                break;
        }
    }
    // While OnEnter runs here, CurPanel() still gives the previous panel.
    ShowPanel(t, true, obj);
    curPanel = std::make_shared<PanelInfo>(PanelInfo{obj->name, obj, openType, isDestory, t});
    mPanelDic.try_emplace(obj->name, curPanel);
}

// A full open and close, so the panel's enter and exit hooks both run. With Open_Mul over A, A is
// hidden and pushed, then popped and shown again.
void WindowSwitch::PreOpenWindow(engine::GameObject* obj, OpenPanelType openType, bool isDestory, BaseView* t) {
    OpenWindow(obj, openType, isDestory, t);
    CloseCurrentWindow(false);
}

void WindowSwitch::CloseCurrentWindow(bool isAnim) {
    if (!curPanel) return;
    // This copy keeps the record alive once curPanel and the dictionary let go of it; its name is
    // still needed for the notice at the end.
    PanelInfoPtr cur = curPanel;
    if (isAnim && cur->t) cur->t->SetOnAnimEnd([this] { isOpenPanelOnce = false; });
    ShowPanel(cur->t, false, cur->obj);
    if (cur->isDestory) {
        mPanelDic.erase(cur->name);
        if (cur->obj) engine::GameObject::Destroy(cur->obj);
        curPanel.reset();
    }
    // Popping comes before looking up prePanel, so that prePanel is the panel below the returning
    // one: with [A, B] under C, B becomes current and A becomes prePanel.
    const std::string popped = PopStack();
    prePanel = GetPreObj();
    auto it = popped.empty() ? mPanelDic.end() : mPanelDic.find(popped);
    if (it == mPanelDic.end()) {
        curPanel.reset();
    } else {
        curPanel = it->second;
        ShowPanel(curPanel->t, true, curPanel->obj);
        if (curPanel->obj)
            if (auto* view = curPanel->obj->GetComponent<BaseView>()) view->OnReInit();
    }
    NotifyClosed(cur->name);
}

void WindowSwitch::ClosePanel(const std::string& name) {
    if (curPanel && curPanel->name == name) {
        CloseCurrentWindow(false);
        return;
    }
    if (std::find(preStack.begin(), preStack.end(), name) == preStack.end()) return;
    std::erase(preStack, name);
    prePanel = GetPreObj();
    if (auto it = mPanelDic.find(name); it != mPanelDic.end()) ShowPanel(it->second->t, false, it->second->obj);
    NotifyClosed(name);
}

bool WindowSwitch::IsOpen(const std::string& name) const {
    return (curPanel && curPanel->name == name) || std::find(preStack.begin(), preStack.end(), name) != preStack.end();
}

void WindowSwitch::NotifyClosed(const std::string& name) {
    if (onPanelClosed) onPanelClosed(name);
}

// The flag ignores further calls until the closing animation ends and the callback set in
// CloseCurrentWindow clears it.
void WindowSwitch::CloseWindowAnim() {
    if (isOpenPanelOnce) return;
    isOpenPanelOnce = true;
    CloseCurrentWindow(true);
}

void WindowSwitch::CloseAllWindow() {
    prePanel.reset();
    // The stack is emptied before the close so that no covered panel is popped and shown again;
    // the names are kept for the notices afterwards.
    std::vector<std::string> forgotten = std::move(preStack);
    preStack.clear();
    CloseCurrentWindow(false);
    for (const std::string& name : forgotten) NotifyClosed(name);
}

// Each close uncovers the next panel, which is the one closed in the following round: with [A, B]
// under C and a count of 2, C and B close and A stays.
void WindowSwitch::CloseSomePanel(int count) {
    for (int i = 0; i < count && curPanel; ++i) CloseCurrentWindow(false);
}

// A view decides for itself how it appears; the object is switched directly only when there is no
// view.
void WindowSwitch::ShowPanel(BaseView* t, bool isShow, engine::GameObject* obj) {
    if (t) {
        if (isShow) t->OnEnter();
        else t->OnExit();
    } else if (obj) {
        obj->SetActive(isShow);
    }
}

void WindowSwitch::ClearStack(bool saveBuilding) {
    if (!saveBuilding) {
        prePanel.reset();
        preStack.clear();
        return;
    }
    // Names are dropped from the top down to the nearest BuildFuncPanel, which stays along with
    // everything below it.
    while (!preStack.empty()) {
        const std::string& top = preStack.back();
        if (top.empty()) {
            prePanel.reset();
            preStack.clear();
            return;
        }
        if (top == "BuildFuncPanel") {
            auto it = mPanelDic.find(top);
            prePanel = it == mPanelDic.end() ? nullptr : it->second;
            return;
        }
        preStack.pop_back();
    }
}

// An empty string means the stack was empty, which CloseCurrentWindow takes as no panel to return
// to.
std::string WindowSwitch::PopStack() {
    if (preStack.empty()) return {};
    std::string top = std::move(preStack.back());
    preStack.pop_back();
    return top;
}

std::string WindowSwitch::PeekStack() const { return preStack.empty() ? std::string{} : preStack.back(); }

WindowSwitch::PanelInfoPtr WindowSwitch::GetPreObj() const {
    const std::string top = PeekStack();
    if (top.empty()) return nullptr;
    auto it = mPanelDic.find(top);
    return it == mPanelDic.end() ? nullptr : it->second;
}

// True for names that are not in the list: the list holds the exceptions.
bool WindowSwitch::seekNeedAutoHierarchy(const std::string& name) const {
    return std::find(_AutoHierarchyNameID.begin(), _AutoHierarchyNameID.end(), name) == _AutoHierarchyNameID.end();
}

}  // namespace CommonWorkFlow::UIBase
