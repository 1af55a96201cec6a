#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo::platform {

class LineRenderer;
class Material;
class RopeSegment2D;
class Template;

// How a rope is held and drawn.
struct RopeSettings {
    bool lockFirstSegment = false;  // the segment at A is held in place
    bool lockLastSegment = false;   // the segment at B is held in place
    bool connectToA = false;        // what stands at A hangs on the rope (and the other way)
    bool connectToB = false;
    bool hideEndSegments = false;  // the end segments sit inside whatever holds them
    bool drawAsLine = false;       // one band through the segments instead of their sprites
    std::shared_ptr<Material> lineMaterial;
    float lineWidth = 0.1f;
};

// A rope of hinged segments strung from point A to point B, living under a container object.
// Segments are laid along the line, slightly overlapping so no gap shows when it sags. A
// connected end ties the body at that point to the end segment with the point's distance joint
// (the point gets a kinematic body if it has none). Segments carry the tag "rope2D"; breaking
// one lets go of everything it held, so whatever hangs below it falls.
class Rope2D : public Component {
public:
    static constexpr const char* SEGMENT_TAG = "rope2D";
    // Neighbours overlap by this share of a segment's length.
    static constexpr float SEGMENT_OVERLAP = 0.05f;

    void Reflect(Fields& fields) override;
    void LateUpdate() override;

    // Builds the rope under `container`; null (with a warning) when the segment template has no
    // length or the points coincide.
    static Rope2D* Create(GameObject& container, const Template& segment, Transform& pointA,
                          Transform& pointB, const RopeSettings& settings);

    int SegmentCount() const { return static_cast<int>(segments_.size()); }
    RopeSegment2D* Segment(int index) const;
    // Runs of segments still joined to each other, as the line is drawn (hidden ends left out).
    std::vector<std::vector<RopeSegment2D*>> IntactRuns() const;
    // Segments' length along the rope, from the template's drawn width (or its box).
    static float SegmentLength(const GameObject& segment);

private:
    friend class RopeSegment2D;

    void Build(const Template& segment, Transform& pointA, Transform& pointB);
    void Connect(Transform& point, RopeSegment2D& end, Vector2 endPoint);
    void Break(RopeSegment2D& segment);
    void UpdateLines();

    RopeSettings settings_;
    std::vector<Ref<RopeSegment2D>> segments_;
    std::vector<Ref<GameObject>> points_;  // A and B, where connected
    std::vector<Ref<LineRenderer>> lines_;
};

}  // namespace rotavo::platform
