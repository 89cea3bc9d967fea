// The single entry point of the panels: creates the UI canvas on first use and opens and closes
// panels by name.
#pragma once

#include <string>

#include "engine/Component.h"
#include "state/GameDataUtils.h"
#include "ui/framework/WindowSwitch.h"

namespace CommonWorkFlow::UIBase {

class PanelManager : public engine::Component {
    ENGINE_COMPONENT("PanelManager")
public:
    static constexpr const char* kCanvasTemplate = "Prefabs/UI/Common/UI_Canvas";

    /// The live manager; the first use (or the first after its canvas was destroyed) builds the canvas.
    static PanelManager* instance();
    /// The live manager without building a canvas (none before the first use).
    static PanelManager* existing() { return mInstance; }
    /// The canvas child "UI" that panels are placed under.
    engine::Transform* UITransform();
    WindowSwitch* windowSwitch() const { return windowswitch; }

    template <class T>
    T* OpenPanel(const std::string& name, const std::string& path, OpenPanelType openType, bool isNeedOcclusion = true,
                 engine::Transform* parent = nullptr, bool isdestory = false) {
        const bool wasInMain = GameDataUtils::isInUIMain;
        if (name.find("UIMain") == std::string::npos) GameDataUtils::isInUIMain = false;
        T* view = windowswitch->OpenWindow<T>(name, path, openType, isNeedOcclusion, parent, isdestory);
        // A panel that could not open leaves the map as it was.
        if (!view) GameDataUtils::isInUIMain = wasInMain;
        return view;
    }
    void CloseCurrentPanel() { windowswitch->CloseCurrentWindow(false); }
    /// Closes the panel `name` wherever it stands among the open ones.
    void ClosePanel(const std::string& name) { windowswitch->ClosePanel(name); }
    void CloseCurrentPanelWithAnim() { windowswitch->CloseWindowAnim(); }
    void CloseAllPanel() { windowswitch->CloseAllWindow(); }
    void CloseSomePanel() { windowswitch->CloseSomePanel(2); }

    void Awake() override;
    void OnDestroy() override;
    ~PanelManager() override;

private:
    static inline PanelManager* mInstance = nullptr;
    WindowSwitch* windowswitch = nullptr;
    engine::Transform* mUITransform = nullptr;
};

}  // namespace CommonWorkFlow::UIBase
