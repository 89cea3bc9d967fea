// The cross-promotion panel: the native layer's record, its link and its icon file.
#include "ui/panels/UICrossExtensionPanel.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/ImageFile.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "ui/panels/PanelPart.h"

namespace {

// A file directly in the data folder: the record's name may not reach anywhere else.
bool PlainFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".." as well as hidden files.
    if (name.empty() || name.front() == '.' || name.size() > 255) return false;
    // Without separators the name cannot leave the folder. The cast matters where char is signed:
    // bytes of UTF-8 letters would be negative there and be taken for control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// A member that is absent or not a string reads as empty, so a number under "Title" gives a blank
// title and no exception.
std::string Member(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Parts that are missing stay null and are skipped later, so the panel can open with only some of
// them.
void UICrossExtensionPanel::Awake() {
    button = PanelPart<engine::Button>(*this, "PanelInfo/Button");
    buttonText = PanelPart<engine::Text>(*this, "PanelInfo/Button/Text");
    closeButton = PanelPart<engine::Button>(*this, "PanelInfo/CloseButton");
    titleText = PanelPart<engine::Text>(*this, "PanelInfo/TitleText");
    gameNameText = PanelPart<engine::Text>(*this, "PanelInfo/GameTex");
    descriptText = PanelPart<engine::Text>(*this, "PanelInfo/DescriptTex");
    iconImage = PanelPart<engine::RawImage>(*this, "PanelInfo/Icon");
    if (button) button->onClick.AddListener([this] { OnButtonClick(); });
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseButtonClick(); });
}

// Without isRequestAndroid the panel opens with whatever it already holds. Otherwise the result is
// that of ShowRecord, and a missing bridge counts as an empty answer, which gives false.
bool UICrossExtensionPanel::OnShow() {
    if (!isRequestAndroid) return true;
    return ShowRecord(SDKSupervisorDemo::_ins ? SDKSupervisorDemo::_ins->CallCrossExtension() : std::string());
}

bool UICrossExtensionPanel::ShowRecord(const std::string& answer) {
    if (answer.empty()) {
        engine::Log::Error("the native layer has no cross-promotion record: the panel shows nothing");
        return false;
    }
    // With exceptions turned off, broken text yields a discarded value, which is no object either,
    // so the one check below covers both bad syntax and a wrong type.
    const nlohmann::json record = nlohmann::json::parse(answer, nullptr, false);
    if (!record.is_object()) {
        engine::Log::Error("the cross-promotion record is no JSON object: the panel shows nothing: " + answer.substr(0, 200));
        return false;
    }
    // Each text is overwritten even when its member is missing, so nothing from an earlier record
    // stays visible.
    if (titleText) titleText->text = Member(record, "Title");
    if (gameNameText) gameNameText->text = Member(record, "GameName");
    if (descriptText) descriptText->text = Member(record, "Descript");
    // Kept for OnButtonClick, which opens it.
    _GameEndUrl = Member(record, "ButtonAction");
    if (buttonText) buttonText->text = GameDataUtils::GetUnitLanguageStr("CrossPlay");
    // The record may name an icon file the native layer left in the data folder.
    if (const std::string icon = Member(record, "Icon"); !icon.empty()) StartCoroutine(LoadIconImage(icon));
    return true;
}

// Takes the name by value because the coroutine resumes after ShowRecord's local string is gone; a
// reference would dangle.
engine::Routine UICrossExtensionPanel::LoadIconImage(std::string _path) {
    engine::Log::Error("路径: " + _path);
    const std::string path = engine::Application::persistentDataPath() + "/" + _path;
    engine::Log::Error("路径: " + path);
    // Puts the file work off to the next frame, so ShowRecord returns without waiting for it.
    co_await engine::NextFrame{};
    std::string bytes;
    bool read = false;
    if (PlainFileName(_path)) {
        // Opened at the end so that tellg gives the size before anything is read. A failed tellg
        // returns -1, which becomes a huge unsigned number and fails the limit too.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (in && static_cast<std::size_t>(in.tellg()) <= kMaxIconBytes) {
            // Back to the start, since the stream was opened at its end and would otherwise
            // deliver no bytes.
            in.seekg(0);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            read = static_cast<bool>(in) || in.eof();
        }
    }
    // A refused name, an oversized file and bytes that are no readable image all end here, leaving
    // the icon shown so far untouched.
    if (!read || !engine::DecodedImageSize(bytes)) {
        engine::Log::Error("路径错误: " + path);
        co_return;
    }
    auto texture = std::make_unique<engine::Sprite>();
    texture->name = _path;
    texture->file = path;
    texture->pixelSize = {static_cast<float>(width), static_cast<float>(height)};
    // The image gets the new sprite before iconTexture_ takes ownership. The move frees the
    // previous sprite, so in the opposite order the image would briefly point at freed memory.
    if (iconImage) iconImage->texture = texture.get();
    iconTexture_ = std::move(texture);
    engine::Log::Error("路径正确: " + path);
}

void UICrossExtensionPanel::OnButtonClick() { engine::UrlOpener::Open(_GameEndUrl); }

void UICrossExtensionPanel::OnCloseButtonClick() {
    // Closes this panel through the controller; without one the click does nothing.
    if (GameController* gc = GameController::_instance) gc->ClosePanel(this);
}
