#include "run/component_summary.hpp"

#include <cstdio>
#include <string>

#include "codes/code_word.hpp"
#include "elements/mass_sources.hpp"
#include "results/component_table.hpp"
#include "results/frame_results.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

constexpr double kKelvin = 273.15;

template <typename T>
const T* slot(const BlockTable<std::vector<T>>& table, std::int32_t ib, std::int32_t n) {
  if (!table.contains(ib)) return nullptr;
  const auto& v = table[ib];
  return n >= 0 && static_cast<std::size_t>(n) < v.size() ? &v[static_cast<std::size_t>(n)] : nullptr;
}

// The word a face kind is shown by; nothing for kinds the air does not cross.
const char* face_word(std::int32_t kind) {
  switch (kind) {
    case kFaceFan: return "fan";
    case kFaceOpen: return "opening";
    case kFaceVent: return "vent";
    default: return nullptr;
  }
}

// The side of a flow source's face the room lies on (+1 beyond its plane, -1 before it), so its
// face's flows, counted along the axis, read as flows into the room.
double into_room(const Component& c) {
  return mass_sources().Side_MSRC(c.elem, c.block) < 0 ? -1.0 : 1.0;
}

// One line: what the figures are, then the component's name in quotes (names hold spaces).
void line(std::ostream& out, const char* word, const char* figures, const std::string& name) {
  out << kSummaryPrefix << word << ' ' << figures << " \"" << name << "\"\n";
}

}  // namespace

void Write_ComponentSummary(std::ostream& out) {
  const ComponentTable& table = component_table();
  if (table.list.empty()) return;
  const FrameResults& R = frame_results();
  // What goes into the air: the heat sources' power and the heat the flow sources' laws carry
  // (a unit's supply brings back what its inlets took, warmer or colder), so that the openings'
  // heat balances it.
  double power = 0.0;
  for (const Component& c : table.list) {
    if (c.source == CompSource::Hsrc) power += Heat_Source_Watts(c.elem, c.block);
    if (c.source == CompSource::Face && c.kind == kFaceMsrc)
      if (const FaceResults* f = slot(R.face, c.block, c.entry)) power += into_room(c) * f->HeatFlow;
  }
  char text[128];
  std::snprintf(text, sizeof text, "power %.6g W, air c_p %.6g J/kg K, passes %d", power, task().Cp_GAS,
                static_cast<int>(run_state().RunPass));
  out << kSummaryPrefix << text << '\n';
  for (const Component& c : table.list) {
    if (c.source == CompSource::Solid) {
      const BodyResults* b = slot(R.solid, c.block, c.elem);
      if (b == nullptr) continue;
      std::snprintf(text, sizeof text, "mean %.3f C max %.3f C", b->TempAvg - kKelvin, b->TempMax - kKelvin);
      line(out, "solid", text, c.name);
    } else if (c.source == CompSource::Face && c.kind == kFaceMsrc) {
      const FaceResults* f = slot(R.face, c.block, c.entry);
      if (f == nullptr) continue;
      const double side = into_room(c);
      std::snprintf(text, sizeof text, "mass flow %.6g kg/s mean %.3f C heat %.6g W", side * f->MassFlow,
                    f->TempAvg - kKelvin, side * f->HeatFlow);
      line(out, "flow source", text, c.name);
    } else if (c.source == CompSource::Face && c.kind == kFaceWall) {
      // What a wall's film or flux lets out of the room (in, below zero): with the openings'
      // and the power, the rest of the heat balance.
      const FaceResults* f = slot(R.face, c.block, c.entry);
      if (f == nullptr) continue;
      std::snprintf(text, sizeof text, "mean %.3f C heat %.6g W", f->TempAvg - kKelvin, f->HeatFlow);
      line(out, "wall", text, c.name);
    } else if (c.source == CompSource::Face) {
      const char* word = face_word(c.kind);
      const FaceResults* f = slot(R.face, c.block, c.entry);
      if (word == nullptr || f == nullptr) continue;
      std::snprintf(text, sizeof text, "mass flow %.6g kg/s mean %.3f C heat %.6g W", f->MassFlow,
                    f->TempAvg - kKelvin, f->HeatFlow);
      line(out, word, text, c.name);
    }
  }
}

}  // namespace solver
