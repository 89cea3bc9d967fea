// The cross-promotion panel: another game's name, description and link, as the native layer's
// record gives them, and its icon from a file of the player's data folder.
#pragma once

#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "ui/framework/BaseView.h"

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine

class UICrossExtensionPanel : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UICrossExtensionPanel")
public:
    /// Icon files larger than this are not read.
    static constexpr std::size_t kMaxIconBytes = 8u << 20;

    engine::Button* button = nullptr;        ///< "PanelInfo/Button"
    engine::Text* buttonText = nullptr;
    engine::Button* closeButton = nullptr;   ///< "PanelInfo/CloseButton"
    engine::Text* titleText = nullptr;       ///< "PanelInfo/TitleText"
    engine::Text* gameNameText = nullptr;    ///< "PanelInfo/GameTex"
    engine::Text* descriptText = nullptr;    ///< "PanelInfo/DescriptTex"
    engine::RawImage* iconImage = nullptr;   ///< "PanelInfo/Icon"
    std::string _GameEndUrl;                 ///< the promoted game's address ("ButtonAction")
    int width = 512;                         ///< size of the icon's texture
    int height = 512;
    bool isRequestAndroid = true;            ///< ask the native layer for its record when shown

    /// Fills the panel from the native layer's record; false (logged, texts untouched) when there is
    /// no record or it is no JSON object.
    bool OnShow();
    /// Fills the panel from a record text as the native layer answers it; false (logged, texts
    /// untouched) when it is empty or no JSON object.
    bool ShowRecord(const std::string& answer);
    /// Shows the picture file `_path` of the player's data folder as the icon; an unreadable file
    /// leaves the icon as it was.
    engine::Routine LoadIconImage(std::string _path);

    void Awake() override;

    void OnButtonClick();
    void OnCloseButtonClick();

private:
    std::unique_ptr<engine::Sprite> iconTexture_;  ///< the loaded icon, kept while it is shown
};
