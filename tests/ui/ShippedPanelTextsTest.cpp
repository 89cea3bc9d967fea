// Every panel template the game ships, opened in the running game and shot in all nine languages:
// no text runs out of its rectangle or shows boxes. Pictures land in <build dir>/pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/PanelPictures.h"
#include "ui/framework/BaseView.h"
#include "ui/framework/PanelManager.h"
#include "world/WorldFixture.h"

namespace {

using CommonWorkFlow::UIBase::BaseView;
using CommonWorkFlow::UIBase::OpenPanelType;
using CommonWorkFlow::UIBase::PanelManager;

class ShippedPanelTextsTest : public worldtest::WorldFixture {
protected:
    /// Names of the panel templates, "Prefabs/UI/<name>/<name>"; the canvas's folder is not a panel.
    static std::vector<std::string> PanelNames() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(AIRPORT_SOURCE_DATA_DIR) / "Prefabs" / "UI")) {
            const std::string name = entry.path().filename().string();
            if (name != "Common" && entry.is_directory() && std::filesystem::exists(entry.path() / (name + ".json")))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ShippedPanelTextsTest, EveryPanelsTextsFitInEveryLanguage) {
    testsupport::PanelPictures pictures;
    StartGame();
    Run(1.0f);
    PanelManager* pm = PanelManager::instance();
    ASSERT_NE(pm, nullptr);
    const std::vector<std::string> names = PanelNames();
    ASSERT_NE(std::find(names.begin(), names.end(), "UIMain_Airport"), names.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The main screen is up from the start; any other panel opens the way the game opens panels.
        engine::Transform* placed = pm->UITransform()->Find(name);
        const bool opened = !placed || !placed->gameObject()->activeInHierarchy();
        if (opened) {
            BaseView* view = pm->OpenPanel<BaseView>(name, "Prefabs/UI/" + name + "/" + name, OpenPanelType::Open_NotDisable);
            ASSERT_NE(view, nullptr);
            placed = view->transform();
        }
        Frames(2);
        EXPECT_TEXTS_FIT(pictures.ShootAll(placed->gameObject(), name));
        if (opened) pm->CloseCurrentPanel();
        Frames(2);
    }
}

}  // namespace
