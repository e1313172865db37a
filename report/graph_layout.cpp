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
    g.bars.push_back({px(row.x - row.xError), px(row.x + row.xError), py(row.y - row.yError),
                      py(row.y + row.yError)});
    auto same = std::find_if(g.labels.begin(), g.labels.end(), [&](const GraphLayout::Label& l) {
      return std::fabs(l.at.x - p.x) < 0.5 && std::fabs(l.at.y - p.y) < 0.5;
    });
    if (same == g.labels.end()) {
      // The line rises to the right: a point on or under it is labelled below, one above it above.
      g.labels.push_back({p, std::to_string(row.number), row.y <= r.fitSlope * row.x + 1e-12});
    } else {
      same->text += ", " + std::to_string(row.number);
    }
  }
  // L = k * x from the origin to the right edge, or to the top edge where it leaves the box.
  auto end = [&](double slope) {
    double endX = r.x.max;
    if (slope > 0 && slope * endX > r.y.max) endX = r.y.max / slope;
    return GraphPoint{px(endX), py(std::max(0.0, slope) * endX)};
  };
  g.lineEnd = end(r.fitSlope);
  g.meanEnd = end(r.mean);
  return g;
}

}  // namespace report
