// Camera size by screen: the long phones see a little more of the map.
#include "ui/widgets/UICanvasAdptiveCom.h"

#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

float UICanvasAdptiveCom::OrthographicSizeFor(int w, int h, float current) {
    struct Entry {
        int w, h;
        float size;
    };
    static constexpr Entry kSizes[] = {
        {720, 1344, 6.0f},  {720, 1384, 6.0f},  {720, 1396, 6.0f},  {1080, 2160, 6.0f}, {1080, 2280, 6.0f},
        {1440, 2880, 6.0f}, {720, 1520, 6.3f},  {1080, 2248, 6.3f}, {1080, 2316, 6.3f}, {1125, 2436, 6.3f},
        {1440, 2560, 5.2f},
    };
    for (const auto& e : kSizes)
        if (e.w == w && e.h == h) return e.size;
    return current;  // 720 x 1280, 750 x 1366, 1080 x 1920 and every other size keep the scene's
}

void UICanvasAdptiveCom::Awake() {
    scaler = GetComponent<engine::Canvas>();
    mainCamera = engine::Camera::main();
}

void UICanvasAdptiveCom::Start() {
    if (!mainCamera) return;
    mainCamera->orthographicSize =
        OrthographicSizeFor(engine::Screen::width(), engine::Screen::height(), mainCamera->orthographicSize);
}
