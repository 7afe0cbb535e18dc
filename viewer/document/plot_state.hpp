// A saved plotting state: the undo snapshot and the object of the settings file. It holds, by
// undo flag, clones of the top-level groups, the components' node states, the streamline
// settings and the variables' ranges.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/plot_nodes.hpp"
#include "fields/plot_context.hpp"
#include "document/streamtrace_settings.hpp"

namespace viewer {

class CPlot3DState : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 11;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // The parts in a fixed order: sections, streamlines with their settings, node states,
  // variable ranges, the views' states, the views' settings copies (from schema 10 on), XY
  // plots, probes, mark-ups, tables.
  void serialize(common::Archive& ar) override;

  struct VariableState {
    std::string name;
    double domain_min = 0, domain_max = 0, palette_min = 0, palette_max = 0;
  };

  std::uint32_t parts = 0;
  std::unique_ptr<CObjManGroupSection> sections;
  std::unique_ptr<CObjManGroupStreamtrace> streamlines;
  // The streamline settings; states before schema 11 kept only the colouring variable's name
  // (whole false), and restoring them leaves the other settings as they are.
  CStreamtraceSettings streamline_settings;
  bool streamline_settings_whole = true;
  std::vector<CObjManNodeState> node_states;
  std::vector<VariableState> variables;
  std::string scene_variable;
  std::unique_ptr<CXyPlotContainer> xy_plots;
  std::unique_ptr<CObjManGroupProbe> probes;
  std::unique_ptr<CObjManGroupLabel> labels;
  std::unique_ptr<CObjManGroupTable> tables;
  // The 3D and section views' own states as their views give them (empty: no such view).
  std::vector<std::uint8_t> scene_view, section_view;
  // Their settings copies as the views give them (empty: none kept).
  std::vector<std::uint8_t> scene_settings, section_settings;
  static constexpr std::uint32_t kMaxViewStateBytes = 4096;

  // Adds the parts of `other` this state has not got.
  void Merge(CPlot3DState&& other);
};

// The bytes of a state as an archive, and back (the archive's context answers names and
// ranges); loading throws common::ArchiveError on damaged bytes.
std::vector<std::uint8_t> SaveState(CPlot3DState& state, const IPlotArchiveContext* context);
std::unique_ptr<CPlot3DState> LoadState(std::span<const std::uint8_t> bytes, const IPlotArchiveContext* context);

// The settings file: the state's archive followed by a footer ("PCF1" and a CRC-32 of the
// archive bytes), so that damage anywhere is found before anything is applied. Files without
// the footer (other writers) are still read: the archive alone, which must end with the file.
std::vector<std::uint8_t> WithFooter(std::vector<std::uint8_t> archive);
// The archive bytes of a file (the whole file when it has no footer); false when the footer is
// missing or does not match.
bool StripFooter(std::span<const std::uint8_t> file, std::span<const std::uint8_t>& archive, bool& had_footer);

}  // namespace viewer
