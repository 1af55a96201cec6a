/*
 * Draws a flickering zigzag by spacing points evenly along a straight line and pushing them off it
 * at random. Update recomputes the straight points from the transform in each frame it is on, but
 * only Jitter hands points to the line renderer, so the drawn shape follows a moving object in
 * steps of frequence. Other code switches the bolt through state, which is read anew each frame.
 */
#include "hazards/environment/Lightning.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"

namespace rotavo {

using namespace platform;

void Lightning::Reflect(Fields& fields) {
    fields.Field("state", state);
    fields.Field("angles", angles, Range{2.0, 256.0});
    fields.Field("frequence", frequence, Range::SECONDS);
    fields.Field("start", start);
    fields.Field("end", end);
    fields.Field("minRange", minRange);
    fields.Field("maxRange", maxRange);
    fields.Field("sortingLayerName", sortingLayerName);
}

void Lightning::Start() {
    neutralPositions.assign(static_cast<size_t>(angles), Vector3{});
    line = GetComponent<LineRenderer>();
    if (LineRenderer* bolt = line.Get()) {
        if (!sortingLayerName.empty()) bolt->sortingLayer.SetName(sortingLayerName);
        bolt->useWorldSpace = true;
        bolt->SetPositionCount(angles);
    }
}

void Lightning::Update() {
    LineRenderer* bolt = line.Get();
    if (!bolt) return;
    if (state == LightningState::OFF) {
        // Needed on turning off, since the toggle at the end of Update may have left the bolt
        // showing.
        bolt->SetEnabled(false);
        return;
    }
    timer += Time::DeltaTime();
    // angles can change after Start, so the stored points and the renderer are resized together
    // before either is indexed.
    if (static_cast<int>(neutralPositions.size()) != angles) {
        neutralPositions.assign(static_cast<size_t>(angles), Vector3{});
        bolt->SetPositionCount(angles);
    }
    PlaceNeutralPositions();
    if (timer >= frequence) {
        Jitter();
        timer = 0.f;
    }
    bolt->SetEnabled(!bolt->Enabled());
}

void Lightning::PlaceNeutralPositions() {
    // Evenly spaced from start towards end; the last point stops one step short of it.
    Vector3 from = transform().Position() + start;
    Vector3 span = end - start;
    // With the defaults, 8 points over a height of 2 sit 0.25 apart, from 0 to 1.75.
    float step = 1.f / static_cast<float>(angles);
    for (int j = 0; j < angles; ++j)
        neutralPositions[static_cast<size_t>(j)] = from + span * (step * static_cast<float>(j));
}

void Lightning::Jitter() {
    // Relies on Update, the one caller, having returned already when there is no renderer.
    LineRenderer& bolt = *line;
    Random& random = Random::Shared();
    for (int j = 0; j < angles && j < bolt.PositionCount(); ++j) {
        Vector3 point = neutralPositions[static_cast<size_t>(j)];
        // The root stays on the emitter.
        if (j > 0) {
            point.x += random.Range(minRange, maxRange);
            point.y += random.Range(minRange, maxRange);
        }
        bolt.SetPosition(j, point);
    }
}

}  // namespace rotavo
