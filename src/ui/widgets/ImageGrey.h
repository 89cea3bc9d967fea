// Greys out images, texts, sprites and renderers by giving them shared grey materials. Undoing it
// is the caller's business (clear the material, or put back a saved one).
#pragma once

#include <memory>
#include <queue>
#include <string>

#include "engine/Material.h"

namespace engine {
class Image;
class Text;
class SpriteRenderer;
class Renderer;
}  // namespace engine

class mTextOutline;

class ImageGrey {
public:
    /// A shader as the host draws it: found by name; greyscale or not.
    struct Shader {
        std::string name;
        bool grey = false;
    };

    static inline std::queue<std::shared_ptr<engine::Material>> materialQueue;
    static inline std::shared_ptr<engine::Material> _mat;         ///< images and sprites
    static inline std::shared_ptr<engine::Material> _texMat;      ///< texts
    static inline std::shared_ptr<engine::Material> textMesh_mat;  ///< text-mesh renderers
    static inline const Shader* ShaderGrey = nullptr;
    static inline const Shader* TextGrey = nullptr;
    static inline const Shader* testMeshShaderGrey = nullptr;
    static inline const Shader* _TextOutlineShader = nullptr;
    static inline std::shared_ptr<engine::Material> _mtextOutlineMat;

    /// One of the host's shaders by name; none (and an error) for a name it does not have.
    static const Shader* FindShader(const std::string& name);

    static void OnImageGrey(engine::Image* image);
    static void OnTextGrey(engine::Text* text);
    static void OnTextOutlineGrey(mTextOutline* mtextPro);
    static void OnSpriteGrey(engine::SpriteRenderer* spriteRenderer);
    /// Any renderer (sprite, line, trail, mesh).
    static void OnRendererGrey(engine::Renderer* renderer);
    /// A world text.
    static void OnTextMeshRendererGrey(engine::Renderer* textMeshrenderer);

    static std::shared_ptr<engine::Material> GetMaterial();
    static std::shared_ptr<engine::Material> GetTextMaterial();
    static std::shared_ptr<engine::Material> GetTextMeshMaterial();
    static const Shader* TextOutlineShader();
    static std::shared_ptr<engine::Material> MtextOutlineMat();
    /// Kept for its callers; it has no effect.
    static void SetMaterial(std::shared_ptr<engine::Material> mat);
};
