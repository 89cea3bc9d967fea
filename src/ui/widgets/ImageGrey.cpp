// Shared grey materials, each created on first use from its shader.
#include "ui/widgets/ImageGrey.h"

#include <array>

#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/mTextOutline.h"

namespace {

// Greys things by handing out shared materials, one per kind, so a change to such a material
// reaches everything that uses it. A getter finds its shader by name in this fixed table, keeps
// the pointer in a static slot and builds the material on the first call. The methods that apply a
// material ignore a null target.
const std::array<ImageGrey::Shader, 4>& HostShaders() {
    static const std::array<ImageGrey::Shader, 4> shaders{{
        {"Sprites/ImageGrey", true},
        {"Sprites/TextGrey", true},
        {"Sprites/TextMeshRendererGrey", true},
        {"mTextPro/mTextOutline", false},
    }};
    return shaders;
}

// A null shader still gives a usable material: it carries the fallback name and is not grey.
std::shared_ptr<engine::Material> FromShader(const ImageGrey::Shader* shader, const char* fallbackName) {
    auto mat = std::make_shared<engine::Material>();
    mat->name = shader ? shader->name : fallbackName;
    mat->grey = shader ? shader->grey : false;
    return mat;
}

void EnsureShader(const ImageGrey::Shader*& slot, const char* name) {
    // A failed lookup leaves the slot null, so the next call searches again and logs the error
    // again.
    if (!slot) slot = ImageGrey::FindShader(name);
}

}  // namespace

const ImageGrey::Shader* ImageGrey::FindShader(const std::string& name) {
    // The loop must go by reference: the returned address points into the static table and stays
    // valid for the rest of the run, while that of a copy would dangle.
    for (const auto& s : HostShaders())
        if (s.name == name) return &s;
    engine::Log::Error("shader not found: " + name);
    return nullptr;
}

std::shared_ptr<engine::Material> ImageGrey::GetMaterial() {
    EnsureShader(ShaderGrey, "Sprites/ImageGrey");
    // The material outlives later changes to the shader slot; it is rebuilt only if _mat itself is
    // cleared.
    if (!_mat) _mat = FromShader(ShaderGrey, "Sprites/ImageGrey");
    return _mat;
}

std::shared_ptr<engine::Material> ImageGrey::GetTextMaterial() {
    EnsureShader(TextGrey, "Sprites/TextGrey");
    if (!_texMat) _texMat = FromShader(TextGrey, "Sprites/TextGrey");
    return _texMat;
}

std::shared_ptr<engine::Material> ImageGrey::GetTextMeshMaterial() {
    EnsureShader(testMeshShaderGrey, "Sprites/TextMeshRendererGrey");
    if (!textMesh_mat) textMesh_mat = FromShader(testMeshShaderGrey, "Sprites/TextMeshRendererGrey");
    return textMesh_mat;
}

const ImageGrey::Shader* ImageGrey::TextOutlineShader() {
    EnsureShader(_TextOutlineShader, "mTextPro/mTextOutline");
    return _TextOutlineShader;
}

std::shared_ptr<engine::Material> ImageGrey::MtextOutlineMat() {
    // The shader is looked up only while the material is being built, so later calls skip the
    // search.
    if (!_mtextOutlineMat) _mtextOutlineMat = FromShader(TextOutlineShader(), "mTextPro/mTextOutline");
    return _mtextOutlineMat;
}

void ImageGrey::SetMaterial(std::shared_ptr<engine::Material> /*mat*/) {}

void ImageGrey::OnImageGrey(engine::Image* image) {
    // This replaces the image's material without saving it, so a caller who wants the old one back
    // must keep it beforehand.
    if (image) image->material = GetMaterial();
}

void ImageGrey::OnTextGrey(engine::Text* text) {
    if (text) text->material = GetTextMaterial();
}

void ImageGrey::OnTextOutlineGrey(mTextOutline* mtextPro) {
    // An outlined text gets the plain text grey, not the outline material, and takes it through
    // its own setter.
    if (mtextPro) mtextPro->SetTextMat(GetTextMaterial());
}

void ImageGrey::OnSpriteGrey(engine::SpriteRenderer* spriteRenderer) {
    if (spriteRenderer) spriteRenderer->material = GetMaterial();
}

void ImageGrey::OnRendererGrey(engine::Renderer* renderer) {
    if (renderer) renderer->material = GetMaterial();
}

void ImageGrey::OnTextMeshRendererGrey(engine::Renderer* textMeshrenderer) {
    if (textMeshrenderer) textMeshrenderer->material = GetTextMeshMaterial();
}
