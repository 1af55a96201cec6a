/*
 * Draws the mesh held by the object's MeshFilter as one draw list item. Submit first drops meshes
 * that are missing, empty, faulty or out of view, then picks a texture, and finally copies
 * vertices and triangles into the list.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"

namespace rotavo::platform {

void MeshRenderer::Reflect(Fields& fields) {
    Renderer::Reflect(fields);
    fields.Field("sprite", sprite);
}

void MeshRenderer::Submit(DrawList& list) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->GetMesh().get() : nullptr;
    if (!mesh || mesh->triangles.empty()) return;
    // This must come before vertices[0] is read: there are triangles, so indices that are all in
    // range prove at least one vertex.
    if (std::string problem = mesh->Problem(); !problem.empty()) {
        // Warns once while the same faulty mesh stays set, not on each call.
        if (reportedMesh_ != mesh)
            Logger::Warning("Mesh \"" + mesh->name + "\" on \"" + gameObject().Name() +
                            "\" is not drawn: " + problem);
        reportedMesh_ = mesh;
        return;
    }
    const Affine2D& toWorld = transform().LocalToWorld();
    Vector2 low = mesh->vertices[0].XY(), high = low;
    for (const Vector3& v : mesh->vertices) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y)};
    }
    // All four corners are transformed, since under rotation any of them may become the outermost.
    Vector2 box[4] = {toWorld.Apply(low), toWorld.Apply({high.x, low.y}), toWorld.Apply(high),
                      toWorld.Apply({low.x, high.y})};
    if (!list.Visible(WorldBox::Around(box, 4))) return;

    SpriteImage image;  // none: flat
    // The material's texture wins over the sprite.
    if (const auto& main = SharedMaterial().mainTexture)
        image.texture = main->Bind(list.Device());
    else if (const auto& picture = sprite.Get())
        image = list.Device().SpriteTexture(*picture, 1.f, false);
    Color tint = MaterialTint();
    list.BeginItem(Key(), image);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        Color c = mesh->colors.empty() ? tint : Modulate(tint, mesh->colors[i]);
        Vector2 uv = mesh->uv.empty() ? Vector2{} : mesh->uv[i];
        // Mesh v runs up from the bottom and the list's down from the top, so 0.25 becomes 0.75.
        list.Vertex(toWorld.Apply(mesh->vertices[i].XY()), Color32::From(c), {uv.x, 1.f - uv.y});
    }
    // Vertices were added in mesh order to a new item, so mesh indices serve unchanged.
    for (size_t i = 0; i < mesh->triangles.size(); i += 3)
        list.Triangle(mesh->triangles[i], mesh->triangles[i + 1], mesh->triangles[i + 2]);
}

}  // namespace rotavo::platform
