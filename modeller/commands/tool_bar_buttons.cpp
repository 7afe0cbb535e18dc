#include "modeller/commands/tool_bar_buttons.hpp"

#include <algorithm>
#include <map>

namespace modeller {
namespace {

constexpr int S = kBarSeparator;

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

const std::vector<ToolBarContents>& MainWindowToolBars() {
  static const std::vector<ToolBarContents> bars = {
      {59392, 0xB000, "Main", "Main",
       {57600, 57601, 57603, S, 32855, 32857, 32856, S, 32904, 32896, S, 32870, S, 32876, 32873, 33071, 33093, 32874,
        32872, S, 32903, 32880, 32879, 32939, 32882, S, 57667},
       {32856, 32882}, {}, true},
      {59429, 0xA000, "Painting", "Painting Tools",
       {32935, 32936, 32937, S, 32929, 32930, S, 32931, 32933, 32934}, {}, {}, false},
      {59428, 0xB000, "View", "View",
       {32911, 32905, 32920, S, 32897, 32919, S, 32942, 32943, S, 32908, 32907, 32906, S, 32914, 32916, S, 32912, 32915},
       {32914, 32916}, {32914, 32916, 32912, 32915}, true},
      {59427, 0xB000, "Edit", "Edit",
       {57643, 57644, S, 57635, 57634, 57637, 32788, 32786, S, 32798, 32803, S, 32806, 32804, S, 32793, S, 32833, S,
        33069, 32785, 32790, 32795, 33029, 32948, S, 32805, 32791, S, 33043},
       {32798, 32803, 32806, 32804, 32793, 32833, 32795},
       {32799, 32794, 32798, 32803, 32806, 32804, 32793, 32833}, true},
      {59431, 0xA000, "Align", "Align", {32983, 32984, 32985, 32986, 32987, 32988, 32989, 32990}, {}, {}, true},
      {59430, 0xB000, "PCB", "PCB",
       {32966, S, 32969, 33046, 32973, 32979, S, 32842, 33047, 33068, 33079, 32832, 32834, 32940, 32840, 32844, 32845,
        32823, 32830, 32836, 32837, 32838, 33008, 32922, S, 32826, 32824, 32827, 32825},
       {}, {}, true},
  };
  return bars;
}

std::string ToolBarButtonTip(int command) {
  static const std::map<int, const char*> tips = {
      {57600, "New"},
      {57601, "Open"},
      {57603, "Save"},
      {32855, "Components Mode"},
      {32857, "Build Mode"},
      {32856, "Grid Mode"},
      {32904, "Objects Manager"},
      {32896, "Control Bar"},
      {32870, "Model Check"},
      {32876, "Start/Stop"},
      {32873, "Restart/Stop"},
      {33071, "Abort Solver"},
      {33093, "Start T/Stop T"},
      {32874, "Reduce Solver priority"},
      {32872, "Output Plot File"},
      {32903, "Monitor"},
      {32880, "Vistrane"},
      {32879, "Unitra"},
      {32939, "Vantrel"},
      {32882, "Materials"},
      {57667, "Help Topics"},
      {57643, "Undo"},
      {57644, "Redo"},
      {57635, "Cut"},
      {57634, "Copy"},
      {57637, "Paste"},
      {32788, "Delete Component"},
      {32786, "Clone"},
      {32798, "Object Properties"},
      {32803, "Selected Properties"},
      {32806, "Object Color"},
      {32804, "Selected Color"},
      {32793, "Object Notes"},
      {32833, "New Object"},
      {33069, "Mate"},
      {32785, "Assemble"},
      {32790, "Disassemble"},
      {32795, "Convert To Complex Object"},
      {33029, "Convert to Resistor Model"},
      {32948, "Objects Array"},
      {32805, "Unselect All"},
      {32791, "Enable All"},
      {33043, "Measure, Distance Toolkit, or Set Reference Point"},
      {32911, "Select"},
      {32905, "Pan/Rotate"},
      {32920, "Zoom"},
      {32897, "Reset Views"},
      {32919, "Unhide All"},
      {32942, "Previous View (Alt+LeftArrow)"},
      {32943, "Next View (Alt+RightArrow)"},
      {32908, "Wireframe"},
      {32907, "Component-type colors"},
      {32906, "Custom colors/textures"},
      {32914, "Show Snap Grid"},
      {32916, "Snap to Grid"},
      {32912, "Show Anchor Lines"},
      {32915, "Snap to Anchor Lines"},
      {32966, "PCB"},
      {32969, "IC Package"},
      {33046, "LED"},
      {32973, "Thermal Via"},
      {32979, "Change Side"},
      {32842, "Solid Block"},
      {33047, "Heat Pipe"},
      {33068, "Cold Plate"},
      {33079, "PCM Block"},
      {32832, "3D Heat Source"},
      {32834, "Plate"},
      {32940, "Contact Resistance"},
      {32840, "Planar Porous Resistance"},
      {32844, "Cylinder"},
      {32845, "Prism"},
      {32823, "Cutout"},
      {32830, "Gauge"},
      {32836, "Components Array"},
      {32837, "Hollow Box"},
      {32838, "Pin/Plate/Radial Fin Heat Sink"},
      {33008, "Grid Zone"},
      {32922, "Monitor Probe"},
      {32826, "Enclosure Vent"},
      {32824, "Enclosure Fan"},
      {32827, "Enclosure Wall Patch"},
      {32825, "Enclosure Open"},
      {32983, "Align Left"},
      {32984, "Align Right"},
      {32985, "Align Top"},
      {32986, "Align Bottom"},
      {32987, "Align Vertical Centers"},
      {32988, "Align Horizontal Centers"},
      {32989, "Equispace Vertically"},
      {32990, "Equispace Horizontally"},
      {32935, "Last used colors/textures"},
      {32936, "Select color"},
      {32937, "Select texture"},
      {32929, "Apply to face"},
      {32930, "Apply to whole object"},
      {32931, "Paint"},
      {32933, "Rotate texture on face"},
      {32934, "Pick color/texture"},
  };
  const auto it = tips.find(command);
  return it != tips.end() ? it->second : "";
}

const ToolBarContents* FindToolBar(int window_id) {
  for (const ToolBarContents& bar : MainWindowToolBars())
    if (bar.window_id == window_id) return &bar;
  return nullptr;
}

ToolBarButtons::ToolBarButtons(const ToolBarContents& contents) : contents_(contents) { Reset(); }

void ToolBarButtons::Reset() {
  items_.clear();
  for (int id : contents_.buttons) {
    if (id != kBarSeparator && Contains(contents_.removed, id)) continue;
    items_.push_back({id, id == kBarSeparator, true});
  }
  recorded_ = static_cast<int>(items_.size());
  // Separators carry their own index, so that they can be told apart.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].separator) items_[i].command = static_cast<int>(i);
  for (Item& item : items_)
    if (!item.separator) item.visible = !Contains(contents_.hidden, item.command);
  TidySeparators();
}

bool ToolBarButtons::Show(int command, bool show) {
  for (Item& item : items_)
    if (!item.separator && item.command == command) {
      item.visible = show;
      return true;
    }
  return false;
}

void ToolBarButtons::TidySeparators() {
  const std::size_t n = items_.size();
  std::size_t first = 0;
  while (first < n && !IsShownButton(first)) {
    if (items_[first].separator) items_[first].visible = false;
    ++first;
  }
  if (first == n) return;
  std::size_t last = n - 1;
  while (!IsShownButton(last)) {
    if (items_[last].separator) items_[last].visible = false;
    --last;
  }
  // A run of separators keeps its first visible one only.
  for (std::size_t i = first; i <= last; ++i) {
    if (!items_[i].separator || !items_[i].visible) continue;
    std::size_t j = i + 1;
    for (; j <= last && !IsShownButton(j); ++j)
      if (items_[j].separator) items_[j].visible = false;
    i = j - 1;
  }
  // Two groups of shown buttons that the bar had apart stay apart.
  for (std::size_t i = first; i < last; ++i) {
    if (!IsShownButton(i)) continue;
    std::size_t next = i + 1;
    while (next <= last && !IsShownButton(next)) ++next;
    bool visible_between = false;
    std::size_t hidden_between = n;
    for (std::size_t k = i + 1; k < next; ++k) {
      if (!items_[k].separator) continue;
      if (items_[k].visible) visible_between = true;
      else if (hidden_between == n) hidden_between = k;
    }
    if (!visible_between && hidden_between != n) items_[hidden_between].visible = true;
    i = next - 1;
  }
}

int ToolBarButtons::CommandAt(int index) const { return InBar(index) ? items_[index].command : 0; }
bool ToolBarButtons::IsRemoved(int index) const {
  return InBar(index) && !items_[index].separator && Contains(contents_.removed, items_[index].command);
}
bool ToolBarButtons::IsSeparator(int index) const { return InBar(index) && items_[index].separator; }
bool ToolBarButtons::IsVisible(int index) const {
  return InBar(index) && !items_[index].separator && items_[index].visible;
}
bool ToolBarButtons::IsHidden(int index) const {
  return !InBar(index) || (!items_[index].separator && !items_[index].visible);
}

std::vector<int> ToolBarButtons::Shown() const {
  std::vector<int> shown;
  for (const Item& item : items_)
    if (item.visible) shown.push_back(item.separator ? kBarSeparator : item.command);
  return shown;
}

const std::vector<ToolBarDropDown>& ToolBarDropDowns() {
  static const std::vector<ToolBarDropDown> menus{
      {33043, 8, {{32944, "Distance &Measure"}, {32794, "&Distance Toolkit"}, {32799, "Set &Reference Point"}}},
      {32838, 2, {{32949, "&Plate Fin"}, {32950, "P&in Fin"}, {32951, "&Radial"}}},
  };
  return menus;
}

const ToolBarDropDown* FindToolBarDropDown(int button) {
  for (const ToolBarDropDown& menu : ToolBarDropDowns())
    if (menu.button == button) return &menu;
  return nullptr;
}

}  // namespace modeller
