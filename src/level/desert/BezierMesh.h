#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class Mesh;
class MeshFilter;
}  // namespace platform

class BezierCurve;

// Fills the ground under the curve on the same object: a strip hanging `depth` below it, built
// on the first frame once the curve has its anchors.
class BezierMesh : public platform::Component {
public:
    static constexpr const char* MESH_NAME = "Ground";

    platform::Ref<BezierCurve> curve;
    std::shared_ptr<platform::Mesh> mesh;
    platform::Ref<platform::MeshFilter> meshFilter;
    float depth = -5.f;  // the ground's thickness, downward

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    // U runs along each segment, V from 0 on the curve to 1 at the strip's lower edge.
    std::shared_ptr<platform::Mesh> GenerateMesh();
};

}  // namespace rotavo
