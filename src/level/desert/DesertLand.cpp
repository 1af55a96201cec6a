/*
 * Builds random ground in Awake, answers where the ground is under a world x, and strews debris
 * over it in Start. BuildGround fills a curve created from a template, and the position, tangent
 * and rotation queries go through SolvePoint, which searches that curve for the fraction nearest
 * to x. The queries therefore need Awake to have run; without a built curve they return defaults.
 * StrewDebris walks the curve by fraction instead and needs no search.
 */
#include "level/desert/DesertLand.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "hazards/scenery/Debris.h"
#include "level/WeightedRandomSpawner.h"
#include "level/desert/BezierCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

namespace {
// The free box of a piece without its own.
constexpr Vector3 DEFAULT_DEBRIS_A{-1.f, 0.f, 0.f};
constexpr Vector3 DEFAULT_DEBRIS_B{1.f, 2.f, 0.f};
}  // namespace

void DesertLand::Reflect(Fields& fields) {
    fields.Field("length", length, Range::POSITIVE);
    fields.Field("steps", steps, Range{1, 100000});
    fields.Field("randomYRange", randomYRange, Range::WORLD);
    fields.Field("handleYRange", handleYRange, Range::WORLD);
    fields.Field("handleXRange", handleXRange, Range::WORLD);
    fields.Field("curve", curve);
    fields.Field("decoratorSpawner", decoratorSpawner);
    fields.Field("debrisCheckedLayers", debrisCheckedLayers);
    fields.Field("debrisDensity", debrisDensity, Range::NON_NEGATIVE);
    fields.Field("debrisStart", debrisStart, Range::RATIO);
    fields.Field("debrisEnd", debrisEnd, Range::RATIO);
    fields.Field("solveHackRatio", solveHackRatio, Range{-1, 1});
    fields.Require(randomYRange.x <= randomYRange.y, {"randomYRange"}, "min above max");
    fields.Require(handleYRange.x <= handleYRange.y, {"handleYRange"}, "min above max");
    fields.Require(handleXRange.x <= handleXRange.y, {"handleXRange"}, "min above max");
}

void DesertLand::Awake() {
    BuildGround();
}

void DesertLand::BuildGround() {
    startPosition = transform().Position();
    const Template* source = curve.Get();
    GameObject* curveObject = source ? Templates::Instantiate(*source, &transform()) : nullptr;
    BezierCurve* built = curveObject ? curveObject->GetComponent<BezierCurve>() : nullptr;
    if (!built) {
        Logger::Warning("DesertLand on \"" + gameObject().Name() +
                        "\" needs a curve template with a BezierCurve; the desert has no ground");
        return;
    }
    bezierCurve = built;
    EdgeCollider2D& collider = curveObject->AddComponent<EdgeCollider2D>();

    Random& random = Random::Shared();
    const float spacing = length / static_cast<float>(steps);
    // Anchors start at the land's x and lie length / steps apart: with 300 and 30 that is 10, so
    // the last one is at 290, one spacing short of the full length.
    for (int i = 0; i < steps; ++i) {
        float h = random.Range(randomYRange.x, randomYRange.y);
        int anchor = built->AddPointAt({startPosition.x + spacing * static_cast<float>(i),
                                        startPosition.y + h, startPosition.z});
        float handleX = random.Range(handleXRange.x, handleXRange.y);
        float handleY = random.Range(handleYRange.x, handleYRange.y);
        // The default x range is negative, so the incoming handle points back and its mirror
        // points forward, in the direction the anchors are added.
        built->SetHandle1(anchor, {handleX, handleY, 0.f});
    }
    // The anchors are local to the curve object under this transform, so the whole ground moves
    // along. With the defaults, a land that began at x = 0 ends up with anchors from -150 to 140.
    transform().Translate({-length / 2.f, 0.f, 0.f});
    built->FitCollider(collider);
}

DesertLand::Solution DesertLand::SolvePoint(float x) const {
    Solution best;
    const BezierCurve* ground = bezierCurve.Get();
    if (!ground) return best;
    float bestDistance = std::numeric_limits<float>::max();
    // The guess treats the ground as spread evenly from -length / 2 to length / 2. With the
    // defaults and a land that began at x = 0, x = 0 gives 0.5, while its anchor is at 15 / 29,
    // about 0.517, so the walk goes on some 17 steps. It never steps back, so solveHackRatio
    // shifts where it begins.
    float t = solveHackRatio + (x + length / 2.f) / length;
    // A guess at or past LAST_FRACTION skips the loop and returns the default solution with
    // fraction 0.
    while (t < LAST_FRACTION) {
        // An x left of the land can give a negative guess, which is raised to 0.
        t = std::clamp(t, 0.f, LAST_FRACTION);
        Vector3 p = ground->GetPointAt(t);
        float d = std::abs(p.x - x);
        if (d < bestDistance) {
            best = {p, t};
            bestDistance = d;
        }
        if (d > bestDistance) break;
        t += SEARCH_STEP;
    }
    return best;
}

Vector3 DesertLand::GetPositionAt(float x) const {
    Vector3 point = SolvePoint(x).point;
    return {point.x, point.y, 0.f};
}

Vector3 DesertLand::GetTangent(float x) const {
    const BezierCurve* ground = bezierCurve.Get();
    return ground ? ground->GetDerivativeAt(SolvePoint(x).fraction) : Vector3{};
}

float DesertLand::RotationFor(Vector3 tangent) {
    if (tangent.x == 0.f && tangent.y == 0.f) return 0.f;
    // Only the direction counts, not the length: a tangent of (1, 1) or (5, 5) gives -45.
    return -std::atan2(tangent.y, tangent.x) * 180.f / std::numbers::pi_v<float>;
}

float DesertLand::GetRotationAt(Vector3 position) const {
    return RotationFor(GetTangent(position.x));
}

void DesertLand::Start() {
    if (!decorated) StrewDebris();
}

void DesertLand::StrewDebris() {
    // Set before the checks, so an attempt that stops early is not repeated.
    decorated = true;
    const BezierCurve* ground = bezierCurve.Get();
    const Template* spawnerSource = decoratorSpawner.Get();
    const WeightedRandomSpawner* spawner =
        spawnerSource ? preview_.GetComponent<WeightedRandomSpawner>(*spawnerSource) : nullptr;
    if (!ground || !spawner || spawner->items.empty()) {
        if (ground)
            Logger::Warning("DesertLand on \"" + gameObject().Name() +
                            "\" has no decoratorSpawner with debris items; no debris is strewn");
        return;
    }
    const std::string owner = "DesertLand on \"" + gameObject().Name() + "\"";
    const std::uint32_t mask = Layers::GetMask(debrisCheckedLayers, owner);
    // The stage's modules were placed this frame; let the queries see them.
    Physics2D::SyncTransforms();
    Random& random = Random::Shared();
    const int choices = static_cast<int>(spawner->items.size());
    const float landY = transform().Position().y;
    for (float t = debrisStart; t < debrisEnd; t += DEBRIS_STEP) {
        Vector3 p = ground->GetPointAt(t);
        // Dips below the land's own height get no debris, and the walk moves on by DEBRIS_STEP
        // alone.
        if (p.y < landY) continue;
        // Every item is as likely here: the weights are for the spawner's own use.
        const Template* piece = spawner->items[random.RangeExclusive(0, choices)].item.Get();
        // This comes on top of DEBRIS_STEP, so a larger debrisDensity means fewer pieces: 0.01
        // gives advances of 0.002 to 0.012. It is added even if the item turns out empty or the
        // spot is taken.
        t += random.Range(0.f, debrisDensity);
        if (!piece) continue;
        Vector3 a = DEFAULT_DEBRIS_A, b = DEFAULT_DEBRIS_B;
        if (const Debris* debris = preview_.GetComponent<Debris>(*piece)) {
            a = debris->pointA;
            b = debris->pointB;
        } else {
            Log::Debug("No Debris script found for debris {}", piece->Name());
        }
        // The two corners may come in any order. The default box at p = (10, 1) runs from (9, 1)
        // to (11, 3), so its centre is (10, 2) and its size (2, 2).
        Vector2 low{p.x + std::min(a.x, b.x), p.y + std::min(a.y, b.y)};
        Vector2 high{p.x + std::max(a.x, b.x), p.y + std::max(a.y, b.y)};
        if (Physics2D::OverlapBox((low + high) * 0.5f, high - low, 0.f, mask)) continue;
        float slope = -RotationFor(ground->GetDerivativeAt(t));
        Templates::Instantiate(*piece, {p.x, p.y, 0.f}, slope);
    }
}

}  // namespace rotavo
