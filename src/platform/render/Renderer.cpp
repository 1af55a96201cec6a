/*
 * Keeps a list of all living renderers and gives each a material and a sort key. A renderer shares
 * its material until GetMaterial is called, which makes a private copy.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"

namespace rotavo::platform {

namespace {

// Built on first use, so it exists whenever a renderer is constructed.
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

std::uint64_t nextSequence = 0;

const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>();
    return material;
}

}  // namespace

// Registered for the whole of its life, so enabling and disabling need no bookkeeping; the
// cameras skip what is not active.
Renderer::Renderer()
    : material_(DefaultMaterial()), sequence_(nextSequence++), registryIndex_(registry().size()) {
    registry().push_back(this);
}

// The last renderer moves into the freed slot and learns its new index, so removal needs no search
// but changes the list's order.
Renderer::~Renderer() {
    auto& all = registry();
    all[registryIndex_] = all.back();
    all[registryIndex_]->registryIndex_ = registryIndex_;
    all.pop_back();
}

void Renderer::Reflect(Fields& fields) {
    fields.Field("sortingLayer", sortingLayer);
    fields.Field("sortingOrder", sortingOrder);
}

Material& Renderer::GetMaterial() {
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return *material_;
}

const Material& Renderer::SharedMaterial() const {
    return *material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Null restores the default material. The next GetMaterial copies again, leaving the shared
    // one untouched.
    material_ = material ? std::move(material) : DefaultMaterial();
    ownsMaterial_ = false;
}

const std::vector<Renderer*>& Renderer::All() {
    return registry();
}

Color Renderer::MaterialTint() const {
    return Modulate(material_->color, material_->GetColor(Material::TINT_COLOR, Color::White()));
}

SortKey Renderer::Key() const {
    // The sequence number is unique, so renderers equal in layer, order and depth still differ.
    return {sortingLayer.Index(), sortingOrder, transform().Position().z, sequence_};
}

}  // namespace rotavo::platform
