/*
 * Splits polygons into triangles and clips polygons against convex ones, working on corner lists
 * without stored state. The sign of a cross product answers the questions asked here: which way a
 * corner turns, whether a point is in a triangle and on which side of an edge it lies. SignedArea2
 * gives the winding, and multiplying by its sign lets the same tests serve both directions.
 * Callers pass in the buffers so their memory is reused.
 */
#include "engine/desktop/triangulate.h"

#include <cmath>

namespace eng {

namespace {

// Positive when the path o, a, b turns left; its size is twice the triangle's area.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inclusive of the edges, so a vertex sitting on a candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // A point inside lies on the same side of all three edges, so mixed signs mean outside. This
  // works for either winding.
  float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0;
  bool pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

}  // namespace

float SignedArea2(std::span<const Vector2> poly) {
  float s = 0;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector2& a = poly[i];
    const Vector2& b = poly[(i + 1) % n];
    // The unit square, taken counter-clockwise, sums to 2.
    s += a.x * b.y - b.x * a.y;
  }
  return s;
}

bool IsConvex(std::span<const Vector2> poly) {
  const size_t n = poly.size();
  if (n < 4) return true;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]);
    // Nearly straight corners have no usable sign and must not decide the result.
    if (std::fabs(c) < 1e-12f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

// Appends without clearing `indices`, so a caller that wants this polygon alone clears it first.
void Triangulate(std::span<const Vector2> poly, std::vector<int>& indices, std::vector<int>& scratch) {
  const int n = static_cast<int>(poly.size());
  if (n < 3) return;
  if (IsConvex(poly)) {
    // Five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (int i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {0, i, i + 1});
    return;
  }
  const float orientation = SignedArea2(poly) >= 0 ? 1.f : -1.f;
  scratch.clear();
  for (int i = 0; i < n; ++i) scratch.push_back(i);
  // Bounds the loop for outlines that run out of ears: 5 corners allow 50 attempts.
  int guard = 2 * n * n;
  size_t i = 0;
  while (scratch.size() > 3 && guard-- > 0) {
    const size_t m = scratch.size();
    int ia = scratch[(i + m - 1) % m], ib = scratch[i % m], ic = scratch[(i + 1) % m];
    Vector2 a = poly[static_cast<size_t>(ia)], b = poly[static_cast<size_t>(ib)], c = poly[static_cast<size_t>(ic)];
    // An ear must turn the same way as the whole polygon; inward and flat corners are passed over.
    bool ear = Cross(a, b, c) * orientation > 0;
    for (size_t k = 0; ear && k < m; ++k) {
      int ik = scratch[k];
      if (ik == ia || ik == ib || ik == ic) continue;
      if (InTriangle(poly[static_cast<size_t>(ik)], a, b, c)) ear = false;
    }
    if (ear) {
      indices.insert(indices.end(), {ia, ib, ic});
      scratch.erase(scratch.begin() + static_cast<std::ptrdiff_t>(i % m));
      // Steps back because the previous corner has a new neighbour and may have become an ear.
      if (i > 0) --i;
    } else {
      ++i;
      if (i >= m) i = 0;
    }
  }
  // Left over: three corners, or a knot the clipping could not undo (not a simple polygon).
  for (size_t k = 1; k + 1 < scratch.size(); ++k) indices.insert(indices.end(), {scratch[0], scratch[k], scratch[k + 1]});
}

// Cuts the subject by one clip edge after another, each pass working on the last one's result.
// Both buffers are overwritten, so neither input may refer to them.
void ClipToConvex(std::span<const Vector2> subject, std::span<const Vector2> clip, std::vector<Vector2>& out,
                  std::vector<Vector2>& scratch) {
  out.assign(subject.begin(), subject.end());
  const size_t cn = clip.size();
  if (cn < 3) {
    out.clear();
    return;
  }
  const float orientation = SignedArea2(clip) >= 0 ? 1.f : -1.f;
  for (size_t e = 0; e < cn && !out.empty(); ++e) {
    Vector2 a = clip[e], b = clip[(e + 1) % cn];
    scratch.swap(out);
    out.clear();
    const size_t sn = scratch.size();
    for (size_t i = 0; i < sn; ++i) {
      Vector2 p = scratch[i], q = scratch[(i + 1) % sn];
      float dp = Cross(a, b, p) * orientation, dq = Cross(a, b, q) * orientation;
      bool pin = dp >= 0, qin = dq >= 0;
      if (pin) out.push_back(p);
      if (pin != qin) {
        // The signs differ, so the divisor is not zero. With dp = 3 and dq = -1, t is 0.75 and the
        // crossing lies three quarters of the way from p to q.
        float t = dp / (dp - dq);
        out.push_back(p + (q - p) * t);
      }
    }
  }
  if (out.size() < 3) out.clear();
}

}  // namespace eng
