#include "forms/streamline_options.hpp"

#include <cstdlib>

#include "document/plot_document.hpp"
#include "document/update_hints.hpp"

namespace viewer::forms {

namespace {
const char* Line(const char* const lines[3], int type) { return lines[type >= 0 && type < 3 ? type : 0]; }
}  // namespace

StreamlineLayout LayoutForType(int type) {
  static const char* const kSize[3] = {"Diameter:", "Width:", "Diameter:"};
  static const char* const kLength[3] = {"Particle Size:", "Ribbon Length:", "Rod Length:"};
  static const char* const kCount[3] = {"Number of Particles:", "Number of Ribbons:", "Number of Rods:"};
  const int t = type == 1 || type == 2 ? type : 0;
  return {Line(kSize, t), t == 0, t == 1, t == 2, Line(kLength, t), Line(kCount, t), t == 0, t == 0};
}

ArrowheadsEnabling ArrowheadsEnabled(bool show, bool same_as_line) { return {show, show, show, show && !same_as_line}; }

CStreamlineVariableList::CStreamlineVariableList(const CPlot3DDoc& doc) {
  entries_.push_back({"None (Solid Color)", -1});
  for (const auto& v : doc.scalars) {
    if (v->kind() == 4) continue;
    entries_.push_back({v->caption(), static_cast<int>(names_.size())});
    names_.push_back(v->name());
  }
}

std::size_t CStreamlineVariableList::EntryFor(const CPlot3DDoc& doc, const std::string& name) const {
  if (name.empty() || !doc.FindVariable(name)) return 0;
  for (std::size_t i = 1; i < entries_.size(); ++i)
    if (names_[static_cast<std::size_t>(entries_[i].data)] == name) return i;
  return 0;
}

std::string CStreamlineVariableList::NameFor(int selection) const {
  if (selection <= 0 || static_cast<std::size_t>(selection) >= entries_.size()) return {};
  const int data = entries_[static_cast<std::size_t>(selection)].data;
  return data >= 0 && static_cast<std::size_t>(data) < names_.size() ? names_[static_cast<std::size_t>(data)] : std::string();
}

int ParticlesPosition(const CStreamtraceSettings& s, int range_max) {
  return s.bUnlimitedParticles != 0 ? range_max : s.nParticles;
}

void StoreParticles(CStreamtraceSettings& s, int position, int range_max) {
  s.bUnlimitedParticles = position == range_max ? 1 : 0;
  if (position != range_max) s.nParticles = position;
}

int RodEdgesEntry(int edges) {
  for (int i = 0; i < 4; ++i)
    if (kRodEdgeChoices[i] == edges) return i;
  return 0;
}

int RodEdgesOfText(const std::string& text) { return std::atoi(text.c_str()); }

std::uint64_t StoreInjector(CStreamtraceSettings& s, int selection) {
  if (selection < 0) return 0;
  const bool changed = selection != s.nInjectorType;
  s.nInjectorType = selection;
  return changed ? hints::kInjectorType : 0;
}

std::uint64_t StreamlinePageHints(std::uint64_t injector_hint) { return hints::kStreamlineLook | injector_hint; }

}  // namespace viewer::forms
