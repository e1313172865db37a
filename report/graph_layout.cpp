#include "report/graph_layout.h"

#include <algorithm>
#include <cmath>

namespace report {

GraphLayout LayOutGraph(const LabReport& r, double left, double top, double width, double height) {
  GraphLayout g;
  g.left = left;
  g.top = top;
  g.width = width;
  g.height = height;
  auto px = [&](double x) { return left + width * std::clamp(x / r.x.max, 0.0, 1.0); };
  auto py = [&](double y) { return top + height * (1 - std::clamp(y / r.y.max, 0.0, 1.0)); };
  for (double t : r.x.ticks) g.xTicks.push_back(px(t));
  for (double t : r.y.ticks) g.yTicks.push_back(py(t));
  for (const auto& row : r.rows) {
    const GraphPoint p{px(row.x), py(row.y)};
    g.points.push_back(p);
    auto same = std::find_if(g.labels.begin(), g.labels.end(), [&](const GraphLayout::Label& l) {
      return std::fabs(l.at.x - p.x) < 0.5 && std::fabs(l.at.y - p.y) < 0.5;
    });
    if (same == g.labels.end()) {
      // The line rises to the right: a point on or under it is labelled below, one above it above.
      g.labels.push_back({p, std::to_string(row.number), row.y <= r.mean * row.x + 1e-12});
    } else {
      same->text += ", " + std::to_string(row.number);
    }
  }
  // L = a * x from the origin to the right edge, or to the top edge where it leaves the box.
  double endX = r.x.max;
  if (r.mean > 0 && r.mean * endX > r.y.max) endX = r.y.max / r.mean;
  g.lineEnd = {px(endX), py(std::max(0.0, r.mean) * endX)};
  return g;
}

}  // namespace report
