// The rules of the Options dialog's "Streamlines" page, without windows: what its sub-pages
// show for each streamline type, the entries of its variable list, and how the particle count,
// the rod edges and the injector type go between the controls and the streamline settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/streamtrace_settings.hpp"

namespace viewer {
class CPlot3DDoc;
}

namespace viewer::forms {

// What the appearance, animation and arrowheads sub-pages show for a type (0 line, 1 ribbon,
// 2 rod; any other as a line).
struct StreamlineLayout {
  std::string size_label;    // "Diameter:", "Width:", "Diameter:"
  bool line_diameter;        // the line's diameter slider
  bool ribbon_width;
  bool rod_diameter;         // with the edges list and its label
  std::string length_label;  // "Particle Size:", "Ribbon Length:", "Rod Length:"
  std::string count_label;   // "Number of Particles:", "Number of Ribbons:", "Number of Rods:"
  bool particle_size;        // lines; ribbons and rods show the trace length instead
  bool arrowhead_spacing;    // lines only
};
StreamlineLayout LayoutForType(int type);

// The arrowheads sub-page's enabling: the three controls follow "Show Arrowheads", the colour
// also wants "Same As Line Color" off.
struct ArrowheadsEnabling {
  bool same_colour, size, spacing, colour;
};
ArrowheadsEnabling ArrowheadsEnabled(bool show, bool same_as_line);

// "Scalar Variable:": "None (Solid Color)" first (data -1), then every scalar variable but
// those of kind 4 by caption, with data 0, 1, ... indexing the names.
class CStreamlineVariableList {
 public:
  struct Entry {
    std::string caption;
    int data;
  };
  explicit CStreamlineVariableList(const CPlot3DDoc& doc);
  const std::vector<Entry>& Entries() const { return entries_; }
  // The entry to select for the stored name: the variable's when the document has it and an
  // entry carries it, else the first.
  std::size_t EntryFor(const CPlot3DDoc& doc, const std::string& name) const;
  // The name stored for a selection (none, the first or an unknown index: empty).
  std::string NameFor(int selection) const;
  // The solid colour is chosen only while the first entry is.
  static bool SolidColourEnabled(int selection) { return selection <= 0; }

 private:
  std::vector<Entry> entries_;
  std::vector<std::string> names_;
};

// "Number of Particles": its right end (range_max) stands for unlimited and keeps the count.
int ParticlesPosition(const CStreamtraceSettings& s, int range_max);
void StoreParticles(CStreamtraceSettings& s, int position, int range_max);

// "Streamrod Edges:" lists 3, 4, 6 and 8: the entry of a count (an unlisted one the first), and
// the count of an entry's text.
inline constexpr int kRodEdgeChoices[4] = {3, 4, 6, 8};
int RodEdgesEntry(int edges);
int RodEdgesOfText(const std::string& text);

// "Injector Type:": a selection (-1 none) stores its kind; the hint the page's apply then adds
// (the injector hint when the kind changed, else 0).
std::uint64_t StoreInjector(CStreamtraceSettings& s, int selection);

// The page's apply: the streamline look, with the injector hint of the last store.
std::uint64_t StreamlinePageHints(std::uint64_t injector_hint);

}  // namespace viewer::forms
