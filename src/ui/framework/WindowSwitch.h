// The bookkeeping behind the panel manager: the panel on top, the stack of names of the panels it
// covers, every panel met so far by name, and the pool of preloaded views.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "common/Callback.h"
#include "engine/GameObject.h"
#include "ui/framework/BaseView.h"
#include "ui/framework/OpenPanelType.h"

namespace CommonWorkFlow::UIBase {

class PanelManager;

class WindowSwitch : public engine::Component {
    ENGINE_COMPONENT("WindowSwitch")
public:
    struct PanelInfo {
        std::string name;               ///< the panel's object name and its key everywhere
        engine::GameObject* obj = nullptr;
        OpenPanelType type = OpenPanelType::Open_Mul;
        bool isDestory = false;         ///< the object is destroyed when the panel closes
        BaseView* t = nullptr;
    };
    using PanelInfoPtr = std::shared_ptr<PanelInfo>;

    static inline WindowSwitch* instance = nullptr;

    const PanelInfoPtr& CurPanel() const { return curPanel; }
    const PanelInfoPtr& PrePanel() const { return prePanel; }
    const std::vector<std::string>& AutoHierarchyNameID() const { return _AutoHierarchyNameID; }
    void SetAutoHierarchyNameID(std::vector<std::string> names) { _AutoHierarchyNameID = std::move(names); }
    void SetUIPerfabPool(std::map<std::string, BaseView*> pool) { _UIPerfabPool = std::move(pool); }

    bool isOpenPanelOnce = false;  ///< an animated close is pending
    /// Told the name of every panel that leaves the open panels, however it goes (closed on top,
    /// taken out from under another, forgotten), once the panel now on top is current.
    CommonWorkFlow::Callback<const std::string&> onPanelClosed;

    template <class T>
    T* OpenWindow(const std::string& name, const std::string& path, OpenPanelType openType, bool isNeedOcclusion,
                  engine::Transform* parent, bool isdestory) {
        (void)isNeedOcclusion;
        engine::GameObject* obj = PlacePanel(name, path, parent);
        if (!obj) return nullptr;
        T* view = ViewOf<T>(obj);
        OpenWindow(obj, openType, isdestory, view);
        if (view) view->OnReInit();
        return view;
    }
    /// Builds, places and registers a panel, then closes it again at once.
    template <class T>
    T* PerOpenWindow(const std::string& name, const std::string& path, OpenPanelType openType, engine::Transform* parent,
                     bool isDestory) {
        engine::GameObject* obj = PlacePanel(name, path, parent);
        if (!obj) return nullptr;
        T* view = ViewOf<T>(obj);
        PreOpenWindow(obj, openType, isDestory, view);
        if (view) view->OnReInit();
        return view;
    }

    /// The stack step of an open.
    void OpenWindow(engine::GameObject* obj, OpenPanelType openType, bool isDestory, BaseView* t);
    void PreOpenWindow(engine::GameObject* obj, OpenPanelType openType, bool isDestory, BaseView* t);
    void CloseCurrentWindow(bool isAnim);
    /// Closes the panel `name` wherever it stands: on top as CloseCurrentWindow(false) does; covered,
    /// taken out of the stack and hidden, the panels above it left as they are.
    void ClosePanel(const std::string& name);
    /// The panel `name` is on top or covered.
    bool IsOpen(const std::string& name) const;
    void CloseWindowAnim();
    void CloseAllWindow();
    void CloseSomePanel(int count);
    void ShowPanel(BaseView* t, bool isShow, engine::GameObject* obj);
    void ClearStack(bool saveBuilding);
    std::string PopStack();
    std::string PeekStack() const;
    PanelInfoPtr GetPreObj() const;
    engine::Transform* GetUIFormPerfabPool(const std::string& UIName, const std::string& path);
    bool seekNeedAutoHierarchy(const std::string& name) const;

    /// Names on the stack, bottom first (tests and diagnostics).
    const std::vector<std::string>& Stack() const { return preStack; }
    const std::map<std::string, PanelInfoPtr>& PanelDic() const { return mPanelDic; }

    void Awake() override;
    void OnDestroy() override;
    ~WindowSwitch() override;

private:
    template <class T> static T* ViewOf(engine::GameObject* obj) {
        T* view = obj->GetComponent<T>();
        return view ? view : obj->AddComponent<T>();
    }
    /// Steps 1-3 of an open by name: the existing child of that name, or a new one from the pool or
    /// the template, under the parent and raised to the top.
    engine::GameObject* PlacePanel(const std::string& name, const std::string& path, engine::Transform* parent);
    void NotifyClosed(const std::string& name);

    PanelInfoPtr prePanel;
    PanelInfoPtr curPanel;
    std::vector<std::string> preStack;                 ///< covered panels, most recent last
    std::map<std::string, PanelInfoPtr> mPanelDic;
    std::vector<std::string> _AutoHierarchyNameID;     ///< panels not raised when opened
    std::map<std::string, BaseView*> _UIPerfabPool;    ///< preloaded views by panel name, each served once
};

}  // namespace CommonWorkFlow::UIBase
