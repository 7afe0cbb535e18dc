#include "resultfile/result_data.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace viewer {

namespace {
void StampOf(const struct stat& st, FileStamp& out) {
  out.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  out.size = static_cast<std::uint64_t>(st.st_size);
  out.inode = static_cast<std::uint64_t>(st.st_ino);
}
}  // namespace

bool TakeFileStamp(const std::string& path, FileStamp& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  StampOf(st, out);
  return true;
}

bool TakeFileStamp(int fd, FileStamp& out) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  StampOf(st, out);
  return true;
}

void MonitorHistory::InsertSample(long index, const MonitorSample& s) {
  if (index < 0) index = 0;
  if (static_cast<std::size_t>(index) >= samples.size())
    samples.push_back(s);
  else
    samples.insert(samples.begin() + index, s);
}

const FrameRecord* PlotResultData::GetFrame(int index) const {
  if (index < 0 || index >= frame_count()) return nullptr;
  return &frames[static_cast<std::size_t>(index)];
}

CSVarDescriptor* PlotResultData::FindVariable(const std::string& name) const {
  for (const auto& v : scalars)
    if (v->name() == name) return v.get();
  return nullptr;
}

CVVarDescriptor* PlotResultData::FindVectorVariable(const std::string& name) const {
  for (const auto& v : vectors)
    if (v->name() == name) return v.get();
  return nullptr;
}

void PlotResultData::AddMagnitudeVariables() {
  for (const auto& v : vectors) {
    const std::string name = "| " + v->name() + " |";
    CSVarDescriptor* m = FindVariable(name);
    if (!m) {  // a second read of the file updates the one made before
      scalars.push_back(std::make_unique<CSVarDescriptor>());
      m = scalars.back().get();
    }
    m->SetName(name, GetPlotFileVersion());
    m->set_caption(v->caption() + " Magnitude");
    m->set_unit_category(v->unit_category());
    m->set_kind(v->kind());
    v->magnitude = m;
  }
}

void PlotResultData::BuildMagnitudeFields(CScalarFieldContainer& f) const {
  for (const auto& v : vectors) f.BuildMagnitudeField(*v, v->magnitude);
}

void PlotResultData::BuildMagnitudeComponentValues() {
  for (const auto& v : vectors)
    if (v->magnitude)
      for (const auto& c : components) c->AddMagnitudeValues(*v, v->magnitude);
}

void PlotResultData::ComputeComponentRanges() {
  for (const auto& c : components)
    for (const auto& v : scalars) c->ComputeSummary(v.get(), fields.get());
}

void PlotResultData::ComputeVariableRange(bool first_load) {
  const bool reset = first_load && current_frame == 0 && frame_count() == 1;
  for (const auto& v : scalars) {
    // The overall range starts with the first frame of a load.
    if (reset) v->ResetOverallRange();
    ComputeVariableRange(v.get(), reset);
  }
  for (const auto& v : vectors)
    if (v->magnitude) {
      v->min = v->magnitude->frame_range().min;
      v->max = v->magnitude->frame_range().max;
    }
}

void PlotResultData::ComputeVariableRange(CSVarDescriptor* v, bool reset) {
  double min = DBL_MAX, max = -DBL_MAX;
  Point3 min_at, max_at;
  if (const CScalarField* f = fields ? fields->FindField(v) : nullptr; f && f->has_valid()) {
    min = f->min();
    min_at = f->min_at();
    max = f->max();
    max_at = f->max_at();
  }
  for (const auto& c : components)
    if (const ComponentSummary* s = c->FindSummary(v)) {
      if (s->min < min) {
        min = s->min;
        min_at = s->min_at;
      }
      if (s->max > max) {
        max = s->max;
        max_at = s->max_at;
      }
    }
  if (v->name() == "T" && GetPlotFileVersion() > 9) {
    // The solver's own extremes of the temperature, over every cell, hold over the nodes'.
    const auto param = [&](const char* name, double& out) {
      for (const auto& p : parameters)
        if (const auto* s = dynamic_cast<const CScalarModelParam*>(p.get()); s && s->name() == name) {
          out = s->value;
          return;
        }
    };
    param("x Min Temperature", min_at.x);
    param("y Min Temperature", min_at.y);
    param("z Min Temperature", min_at.z);
    param("x Max Temperature", max_at.x);
    param("y Max Temperature", max_at.y);
    param("z Max Temperature", max_at.z);
    param("Min Temperature", min);
    param("Max Temperature", max);
  }
  v->SetRawRange(min, max);
  if (max == -DBL_MAX) {
    if (min == DBL_MAX) {
      min = -1;
      max = 1;
      min_at = max_at = Point3{};
    } else {
      max = 0;
    }
  }
  // A range too narrow to colour is widened around its values.
  const double m = std::max(std::fabs(min), std::fabs(max));
  if (m <= 1e-5) {
    min = -0.01;
    max = 0.01;
  } else if (max - min <= m * 1e-5) {
    min -= m * 0.01;
    max += m * 0.01;
  }
  v->SetFrameRange(min, min_at, max, max_at);
  if (reset) {
    v->domain_min = v->palette_min = v->overall_range().min;
    v->domain_max = v->palette_max = v->overall_range().max;
  }
}

void PlotResultData::TakeOverallRanges() {
  for (const auto& v : scalars) {
    const ValueRange& all = v->overall_range();
    if (!all.IsSet()) continue;
    v->domain_min = v->palette_min = all.min;
    v->domain_max = v->palette_max = all.max;
  }
}

void PlotResultData::Clear() {
  // Components and fields point into the grids and variables; the grids go last.
  fields.reset();
  parameters.clear();
  file_parameter_count = 0;
  components.clear();
  link_map.clear();
  component_block.clear();
  vectors.clear();
  scalars.clear();
  monitors.clear();
  vertices.reset();
  header.reset();
  frames.clear();
  current_frame = -1;
  report.reset();
  main_grid.reset();
}

}  // namespace viewer
