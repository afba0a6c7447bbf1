#pragma once
// Polygon helpers for the shape drawing: orientation, convexity and ear-clipping
// triangulation of simple polygons (either winding, concave allowed).
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// Twice the signed area: positive for counter-clockwise corners.
float SignedArea2(std::span<const Vector2> poly);
bool IsConvex(std::span<const Vector2> poly);

// Appends index triples (into poly) covering the polygon. Convex polygons become a fan;
// others are ear-clipped. A polygon that is not simple still gets triangles (the clipping
// falls back to a fan for what is left), never an endless loop. `scratch` is reused between
// calls so a frame does not allocate.
void Triangulate(std::span<const Vector2> poly, std::vector<int>& indices, std::vector<int>& scratch);

// Clips a convex or concave subject against a convex clip polygon (Sutherland-Hodgman).
// `out` receives the clipped polygon (empty when nothing is left).
void ClipToConvex(std::span<const Vector2> subject, std::span<const Vector2> convexClip, std::vector<Vector2>& out,
                  std::vector<Vector2>& scratch);

}  // namespace eng
