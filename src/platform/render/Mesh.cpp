/*
 * Empties a mesh and checks that its arrays fit together, so that a renderer can index them
 * without checks of its own.
 */
#include "platform/render/Mesh.h"

namespace rotavo::platform {

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    colors.clear();
}

// Returns the first problem found. Empty uv or colors pass as left out; otherwise each needs one
// entry per vertex, because MeshRenderer reads them by vertex index. A mesh with no triangles
// passes too.
std::string Mesh::Problem() const {
    if (triangles.size() % 3 != 0)
        return std::to_string(triangles.size()) + " triangle indices, not a multiple of 3";
    if (!uv.empty() && uv.size() != vertices.size())
        return std::to_string(uv.size()) + " texture coordinates for " +
               std::to_string(vertices.size()) + " vertices";
    if (!colors.empty() && colors.size() != vertices.size())
        return std::to_string(colors.size()) + " colours for " + std::to_string(vertices.size()) +
               " vertices";
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size())
            return "triangle index " + std::to_string(i) + " is " + std::to_string(triangles[i]) +
                   ", outside the " + std::to_string(vertices.size()) + " vertices";
    return {};
}

}  // namespace rotavo::platform
