#pragma once

#include <string>
#include <vector>

#include "level/TemplatePreview.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

class BezierCurve;

// The desert's hilly ground: a random Bezier curve built when the scene is created, with an edge
// collider and a filled mesh, debris strewn along it on the first frame. It tells the level
// where the ground is under an x and how it slopes there, so modules stand on it.
class DesertLand : public platform::Component {
public:
    // The search walks the curve in steps of this fraction, up to LAST_FRACTION.
    static constexpr float SEARCH_STEP = 0.001f;
    static constexpr float LAST_FRACTION = 0.99f;
    static constexpr float DEBRIS_STEP = 0.002f;

    float length = 300.f;
    int steps = 30;
    platform::Vector2 randomYRange{0.f, 3.f};
    platform::Vector2 handleYRange{-1.f, 1.f};
    platform::Vector2 handleXRange{-4.f, -2.f};
    platform::TemplateRef curve;  // carries the BezierCurve, its BezierMesh and renderer
    // Carries a WeightedRandomSpawner whose items are the debris templates.
    platform::TemplateRef decoratorSpawner;
    std::vector<std::string> debrisCheckedLayers;  // colliders there keep debris away
    float debrisDensity = 0.01f;
    float debrisStart = 0.f;
    float debrisEnd = 1.f;
    float solveHackRatio = 0.f;

    platform::Vector3 startPosition;
    platform::Ref<BezierCurve> bezierCurve;
    bool decorated = false;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;

    // The ground point whose x is nearest to `x`, at depth 0.
    platform::Vector3 GetPositionAt(float x) const;
    // The curve's derivative there.
    platform::Vector3 GetTangent(float x) const;
    // The z angle in degrees that lines an object up with the ground at `position.x`: the
    // ground's slope angle, negated.
    float GetRotationAt(platform::Vector3 position) const;
    // The same angle for a derivative of the curve.
    static float RotationFor(platform::Vector3 tangent);

private:
    struct Solution {
        platform::Vector3 point;
        float fraction = 0.f;
    };
    // Walks forward from a first guess until the distance in x starts to grow.
    Solution SolvePoint(float x) const;
    void BuildGround();
    void StrewDebris();

    TemplatePreview preview_;
};

}  // namespace rotavo
