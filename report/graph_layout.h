// Where the graph's parts stand in a plot box of a writer's own units (y grows downwards),
// so that the PDF and the SVG draw the same graph.
#pragma once

#include <string>
#include <vector>

#include "report/lab_report.h"

namespace report {

struct GraphPoint {
  double x = 0, y = 0;
};

struct GraphLayout {
  double left = 0, top = 0, width = 0, height = 0;  // the plot box; the origin is bottom left
  std::vector<double> xTicks, yTicks;               // positions of the ticks along each axis
  std::vector<GraphPoint> points;                   // one per experiment, inside the box
  // Each point's error bars: from left to right at the point's height, from bottom to top at
  // its x (clipped to the box).
  struct Bars {
    double left = 0, right = 0, bottom = 0, top = 0;
  };
  std::vector<Bars> bars;
  GraphPoint lineEnd;  // the fitted line from the origin to here
  GraphPoint meanEnd;  // the mean's line, dashed, from the origin to here
  // The experiments' numbers beside their points; points in one place share one label.
  struct Label {
    GraphPoint at;
    std::string text;   // "3", or "1, 2, 3" for points that coincide
    bool below = true;  // beside the point on the side away from the line: below it, or above
  };
  std::vector<Label> labels;
};

GraphLayout LayOutGraph(const LabReport& r, double left, double top, double width, double height);

}  // namespace report
