#include "modeller/app/frame_layout.hpp"

#include <climits>
#include <cstdio>
#include <sstream>
#include <vector>

namespace modeller {
namespace {

std::vector<long long> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<long long> numbers;
  long long n = 0;
  while (numbers.size() <= 12 && in >> n) numbers.push_back(n);
  // Anything that is not a number spoils the list.
  if (!in.eof()) numbers.push_back(0), numbers.resize(13);
  return numbers;
}

std::int32_t Clamp32(long long v) {
  return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

std::string Pair(std::int32_t a, std::int32_t b) { return std::to_string(a) + " " + std::to_string(b); }

void ReadPair(const IProfileStore& store, const std::string& section, const std::string& name, std::int32_t& a,
              std::int32_t& b) {
  const std::vector<long long> n = Numbers(store.ReadText(section, name).value_or("0 0"));
  a = n.size() > 0 && n.size() <= 12 ? Clamp32(n[0]) : 0;
  b = n.size() > 1 && n.size() <= 12 ? Clamp32(n[1]) : 0;
}

std::string List(const std::array<std::int32_t, 4>& values) {
  std::string text;
  for (std::int32_t v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text;
}

void ReadList(const IProfileStore& store, const std::string& section, const std::string& name,
              std::array<std::int32_t, 4>& values) {
  const std::vector<long long> n = Numbers(store.ReadText(section, name).value_or(""));
  if (n.size() > 12) return;
  for (std::size_t i = 0; i < n.size() && i < values.size(); ++i) values[i] = Clamp32(n[i]);
}

}  // namespace

std::string WindowPlacementText(const WindowPlacementRecord& r) {
  char text[160];
  std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d %d %d %d %d", r.length == 44 ? 44 : 0, r.flags, r.show,
                r.max_x, r.max_y, r.min_x, r.min_y, r.left, r.top, r.right, r.bottom);
  return text;
}

std::optional<WindowPlacementRecord> ParseWindowPlacement(const std::string& text) {
  const std::vector<long long> n = Numbers(text);
  if (n.size() != 11) return std::nullopt;
  WindowPlacementRecord r;
  std::int32_t* fields[] = {&r.length, &r.flags, &r.show, &r.max_x, &r.max_y, &r.min_x,
                            &r.min_y,  &r.left,  &r.top,  &r.right, &r.bottom};
  for (std::size_t i = 0; i < 11; ++i) *fields[i] = Clamp32(n[i]);
  return r;
}

void FrameLayoutSettings::Load(const IProfileStore& store, const std::string& section, const std::string& prefix,
                               std::array<int, 2> screen) {
  const auto placement = [&](const char* suffix, WindowPlacementRecord& record) {
    record = ParseWindowPlacement(store.ReadText(section, prefix + suffix).value_or("")).value_or(WindowPlacementRecord{});
  };
  ReadPair(store, section, prefix + "-Flags", objects_manager_shown, monitor_shown);
  placement("-Frame", frame);
  placement("-ObjMgr", objects_manager);
  splitter_position = store.ReadInt(section, prefix + "-ObjMgrSplitterPos").value_or(-1);
  placement("-Monitor", monitor);
  placement("-STLImportWindow", import_window);
  placement("-Vantrel", optimisation_centre);
  ReadList(store, section, prefix + "-PanelTypes", panel_types);
  ReadList(store, section, prefix + "-DefaultPanelTypes", default_panel_types);
  ReadPair(store, section, prefix + "-PanelLayoutIds", panel_layout, second_panel_layout);
  // The monitor never opens by itself at start-up.
  monitor_shown = 0;
  // A panel type or layout the window does not have takes its default: no panel stays empty.
  const FrameLayoutSettings defaults;
  for (std::size_t i = 0; i < panel_types.size(); ++i) {
    if (panel_types[i] < 0 || panel_types[i] > 6) panel_types[i] = defaults.panel_types[i];
    if (default_panel_types[i] < 0 || default_panel_types[i] > 6) default_panel_types[i] = defaults.default_panel_types[i];
  }
  if (panel_layout < 0 || panel_layout > 4) panel_layout = 0;
  std::int32_t width = -1, height = -1;
  if (store.ReadText(section, prefix + "-ScreenSize")) ReadPair(store, section, prefix + "-ScreenSize", width, height);
  if (width != screen[0] || height != screen[1]) {
    for (WindowPlacementRecord* r : {&frame, &objects_manager, &monitor, &import_window, &optimisation_centre})
      *r = WindowPlacementRecord{};
    objects_manager_shown = 1;
  }
  const std::vector<long long> bar = Numbers(store.ReadText(section, prefix + "-ControlBar").value_or("1"));
  control_bar_shown = bar.size() == 1 ? Clamp32(bar[0]) : 1;
  tool_bars = store.ReadText(section, prefix + "-ToolBars").value_or("");
}

void FrameLayoutSettings::Save(IProfileStore& store, const std::string& section, const std::string& prefix,
                               std::array<int, 2> screen) const {
  store.WriteText(section, prefix + "-Flags", Pair(objects_manager_shown, monitor_shown));
  store.WriteText(section, prefix + "-Frame", WindowPlacementText(frame));
  store.WriteText(section, prefix + "-ObjMgr", WindowPlacementText(objects_manager));
  store.WriteInt(section, prefix + "-ObjMgrSplitterPos", splitter_position);
  store.WriteText(section, prefix + "-Monitor", WindowPlacementText(monitor));
  store.WriteText(section, prefix + "-STLImportWindow", WindowPlacementText(import_window));
  store.WriteText(section, prefix + "-Vantrel", WindowPlacementText(optimisation_centre));
  store.WriteText(section, prefix + "-PanelTypes", List(panel_types));
  store.WriteText(section, prefix + "-DefaultPanelTypes", List(default_panel_types));
  store.WriteText(section, prefix + "-PanelLayoutIds", Pair(panel_layout, second_panel_layout));
  store.WriteText(section, prefix + "-ScreenSize", Pair(screen[0], screen[1]));
  store.WriteText(section, prefix + "-ControlBar", std::to_string(control_bar_shown));
  store.WriteText(section, prefix + "-ToolBars", tool_bars);
}

}  // namespace modeller
