/*
 * Builds a textured ribbon along a line of points. AddStrip drops repeated points, closes the ring
 * if asked, measures the length up to each point and stops before emitting anything when the strip
 * is out of view. Each point left becomes two vertices, one on either side, and each pair is
 * joined to the one before by two triangles.
 */
#include "platform/render/StripGeometry.h"

#include <algorithm>

namespace rotavo::platform {

namespace {

// Beyond this the mitre of a sharp turn would shoot far out: it is cut to this many half-widths.
constexpr float MITRE_LIMIT = 2.f;

Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}

}  // namespace

void AddStrip(DrawList& list, const SortKey& key, const SpriteImage& image,
              const std::vector<StripPoint>& points, bool closed) {
    // Points on top of each other give no direction: skip repeats.
    std::vector<const StripPoint*> path;
    path.reserve(points.size() + 1);
    for (const StripPoint& p : points)
        if (path.empty() || (p.position - path.back()->position).SqrLength() > 1e-10f)
            path.push_back(&p);
    if (closed && path.size() > 2 &&
        (path.front()->position - path.back()->position).SqrLength() <= 1e-10f)
        path.pop_back();
    size_t count = path.size();
    if (count < 2) return;
    // The first point returns as a vertex pair of its own, since it needs u = 0 at the start and u
    // = 1 at the end.
    if (closed && count > 2) path.push_back(path.front());
    size_t last = path.size() - 1;

    std::vector<Vector2> boxPoints;
    float total = 0.f;
    std::vector<float> along(path.size(), 0.f);
    for (size_t i = 1; i < path.size(); ++i) {
        total += Vector2::Distance(path[i - 1]->position, path[i]->position);
        along[i] = total;
    }
    float widest = 0.f;
    for (const StripPoint* p : path) {
        widest = std::max(widest, p->width);
        boxPoints.push_back(p->position);
    }
    // A vertex lies at most MITRE_LIMIT half-widths from its point, which is one full width, so
    // growing by the widest covers them; a higher limit needs more here.
    if (!list.Visible(
            WorldBox::Around(boxPoints.data(), static_cast<int>(boxPoints.size())).Grown(widest)))
        return;

    bool loops = closed && count > 2;
    list.BeginItem(key, image);
    for (size_t i = 0; i < path.size(); ++i) {
        Vector2 here = path[i]->position;
        Vector2 in, out;
        if (i > 0)
            in = (here - path[i - 1]->position).Normalized();
        else if (loops)
            in = (here - path[last - 1]->position).Normalized();
        if (i < last)
            out = (path[i + 1]->position - here).Normalized();
        else if (loops)
            out = (path[1]->position - here).Normalized();
        if (in.SqrLength() == 0.f) in = out;
        if (out.SqrLength() == 0.f) out = in;
        Vector2 normal = Perpendicular((in + out).Normalized());
        if (normal.SqrLength() == 0.f) normal = Perpendicular(out);  // a full turn back
        float mitre = Vector2::Dot(normal, Perpendicular(out));
        // `mitre` is the cosine of half the turn. At width 2, a 90 degree turn gives 1 / 0.707 =
        // 1.41; at 150 degrees 0.26 is raised to 0.5, and the reach stops at 2.
        float reach = path[i]->width / 2.f / std::max(mitre, 1.f / MITRE_LIMIT);
        float u = total > 0.f ? along[i] / total : 0.f;
        Color32 color = Color32::From(path[i]->color);
        list.Vertex(here + normal * reach, color, {u, 0.f});
        list.Vertex(here - normal * reach, color, {u, 1.f});
        if (i > 0) {
            int a = static_cast<int>(2 * (i - 1));
            list.Triangle(a, a + 1, a + 2);
            list.Triangle(a + 1, a + 3, a + 2);
        }
    }
}

}  // namespace rotavo::platform
