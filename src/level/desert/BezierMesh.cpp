/*
 * Turns the curve's anchors into a band of quads between the curve and a copy of it shifted by
 * depth, and hands it to the mesh filter. Start looks up both components and then calls
 * GenerateMesh, which reads the anchors as they are at that moment, so they must be added before
 * Start.
 */
#include "level/desert/BezierMesh.h"

#include "level/desert/BezierCurve.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

void BezierMesh::Reflect(Fields& fields) {
    fields.Field("depth", depth, Range::WORLD);
}

void BezierMesh::Start() {
    curve = GetComponent<BezierCurve>();
    meshFilter = GetComponent<MeshFilter>();
    if (!curve || !meshFilter) {
        Logger::Warning("BezierMesh on \"" + gameObject().Name() +
                        "\" needs a BezierCurve and a MeshFilter beside it; no ground is drawn");
        return;
    }
    meshFilter->SetMesh(GenerateMesh());
}

std::shared_ptr<Mesh> BezierMesh::GenerateMesh() {
    Log::Debug("generating new mesh");
    mesh = std::make_shared<Mesh>();
    mesh->name = MESH_NAME;
    const BezierCurve* source = curve.Get();
    // Without a curve the result is a named mesh with no vertices, not null.
    if (!source) return mesh;
    const std::vector<BezierCurve::Anchor>& anchors = source->Anchors();
    const int resolution = source->resolution;
    const Vector3 down{0.f, depth, 0.f};
    int c = 0;
    for (size_t i = 0; i + 1 < anchors.size(); ++i) {
        const BezierCurve::Anchor& first = anchors[i];
        const BezierCurve::Anchor& second = anchors[i + 1];
        // Only the first segment adds its starting pair; later segments reuse the last pair of the
        // one before, so the joints have no duplicate vertices.
        if (i == 0) {
            mesh->vertices.push_back(first.position);
            mesh->vertices.push_back(first.position + down);
            mesh->uv.push_back({0.f, 0.f});
            mesh->uv.push_back({0.f, 1.f});
        }
        for (int step = 1; step <= resolution; ++step) {
            float u = static_cast<float>(step) / static_cast<float>(resolution);
            // The anchors are kept in the curve object's space, which is this object's.
            Vector3 q = BezierCurve::GetPoint(first, second, u);
            mesh->vertices.push_back(q);
            mesh->vertices.push_back(q + down);
            // Here c is the upper vertex of the previous pair: with c = 0 the quad is 0, 2, 1 and
            // 1, 2, 3, and both triangles wind the same way.
            mesh->triangles.insert(mesh->triangles.end(), {c, c + 2, c + 1, c + 1, c + 2, c + 3});
            mesh->uv.push_back({u, 0.f});
            mesh->uv.push_back({u, 1.f});
            c += 2;
        }
    }
    return mesh;
}

}  // namespace rotavo
