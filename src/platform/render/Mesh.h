#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace rotavo::platform {

// Triangles built at run time (terrain, wipes): vertices in the object's local space,
// three vertex indices a triangle, and optionally a texture coordinate and a colour per vertex.
// Texture coordinates run from (0, 0) at the texture's bottom-left to (1, 1) at its top-right.
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    std::vector<Color> colors;

    void Clear();
    // What makes the mesh undrawable (an index out of range, a count that does not fit), or "".
    std::string Problem() const;
};

}  // namespace rotavo::platform
