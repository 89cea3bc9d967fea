// Panel pictures in every language and the fit report of their texts.
#include "support/PanelPictures.h"

#include <cmath>
#include <sstream>

#include <unistd.h>

#include "common/CEventMonitor.h"
#include "common/CEventObj.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/OffscreenDisplay.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ViewLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Text.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"

namespace testsupport {
namespace {

// Takes a picture of a panel in a given language and measures whether its texts fit at the scale
// they are drawn. Shoot does the work for one language: it switches, opens the panel, runs frames,
// draws, saves and then calls Check. ShootAll repeats that over the language list and restores the
// language it found, and TextsFit turns the reports into a test result. The current language and
// its texts are global state, so one running game can be in only one language at a time.
std::string PathBelow(const engine::GameObject* root, const engine::GameObject* obj) {
    std::string path = obj->name;
    while (obj != root) {
        const engine::Transform* parent = obj->transform()->parent();
        // An object that is not below `root` gets its path from the top of its hierarchy instead.
        if (!parent) break;
        obj = parent->gameObject();
        path = obj->name + "/" + path;
    }
    return path;
}

std::string Size(float w, float h) {
    std::ostringstream s;
    s << std::lround(w) << "x" << std::lround(h);
    return s.str();
}

// Panel names may hold folders ("Common/UI_Canvas"); the picture's file name does not.
std::string FileName(std::string name, const std::string& language) {
    // "Common/UI_Canvas" in "EN" becomes "Common_UI_Canvas-EN.png".
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ' ') c = '_';
    return name + "-" + language + ".png";
}

}  // namespace

std::string TextFitProblem::Describe() const {
    std::ostringstream s;
    s << path << " [" << language << "] \"" << text << "\":";
    if (overflows)
        s << " runs out of its " << Size(rect.width, rect.height) << " rectangle (picture " << Size(box.width, box.height)
          << ", glyphs " << std::lround(ink.height) << " high, at size " << fontSize << ")";
    if (overflows && !missing.empty()) s << ";";
    if (!missing.empty()) s << " no glyph for \"" << missing << "\" (drawn as boxes)";
    return s.str();
}

std::string PanelPictureReport::Describe() const {
    std::ostringstream s;
    s << panel << " [" << language << "]: ";
    if (!opened) s << "the panel did not open";
    else s << problems.size() << " of " << textsChecked << " texts do not fit";
    if (picture.empty()) s << "; the picture could not be written";
    else s << "; picture " << picture.string();
    for (const TextFitProblem& p : problems) s << "\n  " << p.Describe();
    return s.str();
}

PanelPictures::PanelPictures(int width, int height) : display_(std::make_unique<engine::OffscreenDisplay>(width, height)) {}

// Defined here because the header only declares OffscreenDisplay, and unique_ptr needs the full
// type to delete it.
PanelPictures::~PanelPictures() = default;

const std::vector<std::string>& PanelPictures::Languages() {
    static const std::vector<std::string> codes{"AR", "CN", "NED", "FR", "DE", "JP", "KR", "RU", "EN"};
    return codes;
}

bool PanelPictures::SwitchLanguage(const std::string& code) {
    // Set before the load, which takes no language argument. It keeps the new code even when the
    // load fails.
    GameDataUtils::CurrentLanguage = code;
    DBManager db;  // the texts live in the static holder, whichever manager loads them
    if (!db.LoadlanguageInfor()) {
        ADD_FAILURE() << "the language " << code << " did not load: " << db.loadError();
        return false;
    }
    // Raised only after the load, so that listeners find the new texts in place.
    CEventMonitor<CEventObj>::DisPatchEvent("ChangeLanguage_UIMain", nullptr);
    return true;
}

std::filesystem::path PanelPictures::Folder() { return std::filesystem::path(AIRPORT_BINARY_DIR) / "pictures"; }

std::vector<TextFitProblem> PanelPictures::Check(engine::GameObject* root, const std::string& language, int* textsChecked) const {
    std::vector<TextFitProblem> problems;
    int checked = 0;
    if (root) {
        // The same viewport and letterbox setting as the display's renderer, so the measured scale
        // matches the picture.
        const engine::PixelRect vp =
            engine::ViewLayout::Viewport(display_->width(), display_->height(), display_->frameRenderer().letterbox);
        for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(false)) {
            if (!t->enabled() || t->text.empty() || !t->rectTransform()) continue;
            engine::Canvas* canvas = nullptr;
            engine::Affine2D canvasFromLocal;
            if (!engine::CanvasFromLocal(*t->gameObject(), canvas, canvasFromLocal) || !canvas) continue;  // never drawn
            // The scale the painter draws this text at: output pixels per local unit.
            const engine::Affine2D m = engine::PlaceCanvas(*canvas, vp.w, vp.h).screenFromCanvas * canvasFromLocal;
            // The length of a transformed unit vector is the scale along that axis, even for a
            // rotated text. An unrotated, unscaled text on a canvas shown at half size gives 0.5
            // for both.
            const float sx = m.ApplyVector({1.0f, 0.0f}).Magnitude(), sy = m.ApplyVector({0.0f, 1.0f}).Magnitude();
            // Counted after the skips above, so the total covers only texts that were really
            // measured.
            ++checked;
            const engine::TextFit fit = t->Fit(sx, sy);
            if (!fit.overflows && !fit.HasMissingGlyphs()) continue;
            TextFitProblem p;
            p.path = PathBelow(root, t->gameObject());
            p.language = language;
            p.text = t->text;
            p.overflows = fit.overflows;
            p.missing = fit.MissingText();
            p.fontSize = fit.fontSize;
            p.rect = fit.rect;
            p.box = fit.box;
            p.ink = fit.ink;
            problems.push_back(std::move(p));
        }
    }
    // Also written for a null `root`, as 0.
    if (textsChecked) *textsChecked = checked;
    return problems;
}

PanelPictureReport PanelPictures::Shoot(const std::string& name, const std::string& language, const Opener& open, int frames) {
    PanelPictureReport report;
    report.panel = name;
    report.language = language;
    // The report goes back with `opened` false and no picture, so its ok() is false.
    if (!SwitchLanguage(language)) return report;
    // Called after the switch, so a panel that sets its texts on opening takes them in the new
    // language.
    engine::GameObject* panel = open ? open() : nullptr;
    report.opened = panel != nullptr;
    // Runs even when no panel opened; the picture then shows what was on screen instead.
    for (int i = 0; i < frames; ++i) engine::Application::RunFrame(1.0f / 60.0f);
    // With an error code the file calls do not throw on a file system error; a failed write shows
    // up as an empty `picture` in the report.
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    const std::filesystem::path file = Folder() / FileName(name, language);
    display_->DrawNow();
    // Written aside and renamed, so a test running in parallel never reads half a picture.
    const std::filesystem::path part = file.string() + ".part" + std::to_string(::getpid());
    if (display_->ok() && display_->SaveScreenshot(part.string())) {
        // Both names are in the same folder, so the rename replaces an older picture in one step.
        // If it fails, the partial file is removed.
        std::filesystem::rename(part, file, ec);
        if (!ec) report.picture = file;
        else std::filesystem::remove(part, ec);
    }
    // Measured after the frames have run, so the texts are in the state the picture shows.
    report.problems = Check(panel, language, &report.textsChecked);
    return report;
}

PanelPictureReport PanelPictures::Shoot(engine::GameObject* panel, const std::string& name, const std::string& language, int frames) {
    return Shoot(name, language, [panel] { return panel; }, frames);
}

std::vector<PanelPictureReport> PanelPictures::ShootAll(const std::string& name, const Opener& open, int frames) {
    // A copy, because each switch below overwrites the global.
    const std::string before = GameDataUtils::CurrentLanguage;
    std::vector<PanelPictureReport> reports;
    for (const std::string& code : Languages()) reports.push_back(Shoot(name, code, open, frames));
    SwitchLanguage(before);
    return reports;
}

std::vector<PanelPictureReport> PanelPictures::ShootAll(engine::GameObject* panel, const std::string& name, int frames) {
    return ShootAll(name, [panel] { return panel; }, frames);
}

::testing::AssertionResult TextsFit(const PanelPictureReport& report) { return TextsFit(std::vector<PanelPictureReport>{report}); }

::testing::AssertionResult TextsFit(const std::vector<PanelPictureReport>& reports) {
    // An empty list fails, so a test cannot pass without having taken a picture.
    bool ok = !reports.empty();
    std::ostringstream s;
    if (reports.empty()) s << "no pictures were taken";
    for (const PanelPictureReport& r : reports) {
        if (r.ok()) continue;
        ok = false;
        // Each failing report starts on a new line, with its problems indented below it; reports
        // that are ok are left out.
        s << "\n" << r.Describe();
    }
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "texts that do not fit:" << s.str();
}

}  // namespace testsupport
