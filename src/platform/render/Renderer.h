#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"

namespace rotavo::platform {

class DrawList;
struct SortKey;

// Base of everything drawn in the world: sprites, meshes, lines, trails, particles. Drawn by
// every camera whose culling mask holds the object's layer, while the component is enabled on
// an active object, in the order of sorting layer, then sortingOrder.
class Renderer : public Component {
public:
    SortingLayer sortingLayer;
    int sortingOrder = 0;

    Renderer();
    ~Renderer() override;

    void Reflect(Fields& fields) override;

    // This renderer's own material, copied from the shared one on first use, as game code
    // expects when it flashes one object and not every object drawn the same way.
    Material& GetMaterial();
    const Material& SharedMaterial() const;
    // Several renderers may share one material (a backdrop shown on several objects).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Renderer side: all renderers that exist, in no particular order.
    static const std::vector<Renderer*>& All();
    // Adds this renderer's triangles for the camera the list is drawing for.
    virtual void Submit(DrawList& list) const = 0;

protected:
    SortKey Key() const;
    // The material's colour times its "_TintColor": what every renderer multiplies its own by.
    Color MaterialTint() const;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    std::uint64_t sequence_;
    size_t registryIndex_;
};

}  // namespace rotavo::platform
