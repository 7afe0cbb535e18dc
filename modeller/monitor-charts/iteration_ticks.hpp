// The iteration axis of both charts: every iteration labelled in a short range, else minor and
// labelled major steps chosen by the visible span (and, above a thousand, by the label height).
#pragma once

#include "modeller/monitor-charts/chart_picture.hpp"

namespace modeller {

void AddIterationTicks(const ChartNavigation& nav, const ChartTextMetrics& metrics, ChartPicture& pic);

}  // namespace modeller
