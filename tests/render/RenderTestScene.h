// Helpers of the drawing tests: SVG pictures written on the fly, sprites for them, an offscreen
// display with a camera, and pixel checks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/OffscreenDisplay.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"

namespace rendertest {

/// A square (or rectangle) SVG of one colour, `w` x `h` pixels.
inline std::filesystem::path WriteSvg(const std::filesystem::path& dir, const std::string& name, int w, int h,
                                      const std::string& fill) {
    std::filesystem::path file = dir / (name + ".svg");
    std::ofstream out(file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
        << " " << h << "\"><rect x=\"0\" y=\"0\" width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill
        << "\"/></svg>";
    return file;
}

inline bool Near(engine::Color c, engine::Color want, float tol = 0.06f) {
    return std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol;
}

inline std::string Describe(engine::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

/// A fresh world drawn offscreen at 540 x 960 with a camera of orthographic size 5 at the origin:
/// 96 pixels to the world unit, world (0, 0) at pixel (270, 480).
class RenderFixture : public testsupport::EngineFixture {
protected:
    static constexpr int kW = 540, kH = 960;
    static constexpr float kPpu = 96.0f;
    static inline const engine::Color kBackground{0.2f, 0.2f, 0.2f, 1.0f};

    void SetUp() override {
        EngineFixture::SetUp();
        display_ = std::make_unique<engine::OffscreenDisplay>(kW, kH);
        ASSERT_TRUE(display_->ok());
        engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform()->SetPosition({0, 0, -10});
        camera_ = camObj->AddComponent<engine::Camera>();
        camera_->backgroundColor = kBackground;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        display_.reset();
    }

    /// A sprite of a fresh single-colour SVG; `px` pixels square is px/100 world units.
    const engine::Sprite* MakeSprite(const std::string& fill, int px = 100, int pyx = 0) {
        int h = pyx > 0 ? pyx : px;
        auto s = std::make_unique<engine::Sprite>();
        s->name = "s" + std::to_string(sprites_.size());
        s->file = WriteSvg(TempDir(), s->name, px, h, fill).string();
        s->pixelSize = {static_cast<float>(px), static_cast<float>(h)};
        sprites_.push_back(std::move(s));
        return sprites_.back().get();
    }

    /// World point to the output pixel the camera puts it on.
    static std::pair<int, int> PixelOf(float wx, float wy) {
        return {static_cast<int>(std::lround(kW / 2.0f + wx * kPpu)), static_cast<int>(std::lround(kH / 2.0f - wy * kPpu))};
    }

    engine::Color Draw(float wx, float wy) {
        display_->DrawNow();
        return At(wx, wy);
    }
    engine::Color At(float wx, float wy) const {
        auto [x, y] = PixelOf(wx, wy);
        return display_->PixelAt(x, y);
    }
    /// Pixels in a rectangle of output pixels that differ from the background.
    int CountNonBackground(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!Near(display_->PixelAt(x, y), kBackground, 0.02f)) ++n;
        return n;
    }

    /// A root canvas of the reference size 1080 x 1920 (half scale on this display).
    engine::Canvas* MakeCanvas() {
        engine::GameObject* obj = engine::GameObject::Create("UI_Canvas", nullptr, true);
        return obj->AddComponent<engine::Canvas>();
    }
    /// A canvas element centred at canvas point (x, y) (origin at the canvas centre) of size w x h.
    static engine::GameObject* Element(const std::string& name, engine::Transform* parent, float x, float y, float w, float h) {
        engine::GameObject* obj = engine::GameObject::Create(name, parent, true);
        auto* rt = obj->rectTransform();
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return obj;
    }
    /// Canvas point (origin at the centre, reference units) to output pixels on this display.
    static std::pair<int, int> CanvasPixel(float cx, float cy) {
        return {static_cast<int>(std::lround(kW / 2.0f + cx * 0.5f)), static_cast<int>(std::lround(kH / 2.0f - cy * 0.5f))};
    }
    engine::Color CanvasAt(float cx, float cy) const {
        auto [x, y] = CanvasPixel(cx, cy);
        return display_->PixelAt(x, y);
    }

    std::unique_ptr<engine::OffscreenDisplay> display_;
    engine::Camera* camera_ = nullptr;
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

}  // namespace rendertest
