// The main window's stored layout: the same text given as every entry of the "Layout" section
// leaves panel types and a layout the window has, and a layout that writes and reads back as it
// was.
#include "fuzz_harness.hpp"

#include <string>

#include "modeller/app/frame_layout.hpp"

namespace fuzz::frame_layout {

namespace {

bool Same(const modeller::WindowPlacementRecord& a, const modeller::WindowPlacementRecord& b) {
  return modeller::WindowPlacementText(a) == modeller::WindowPlacementText(b) && a.IsSet() == b.IsSet();
}

}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  modeller::MemoryProfileStore store;
  for (const char* suffix : {"-Flags", "-Frame", "-ObjMgr", "-Monitor", "-STLImportWindow", "-Vantrel", "-PanelTypes",
                             "-DefaultPanelTypes", "-PanelLayoutIds", "-ScreenSize", "-ControlBar"})
    store.WriteText("Layout", std::string("Layout") + suffix, text);
  const std::array<int, 2> screen{1280, 1024};
  modeller::FrameLayoutSettings layout;
  layout.Load(store, "Layout", "Layout", screen);
  for (std::size_t i = 0; i < 4; ++i)
    if (layout.panel_types[i] < 0 || layout.panel_types[i] > 6 || layout.default_panel_types[i] < 0 ||
        layout.default_panel_types[i] > 6)
      __builtin_trap();
  if (layout.panel_layout < 0 || layout.panel_layout > 4 || layout.monitor_shown != 0) __builtin_trap();
  modeller::MemoryProfileStore out;
  layout.Save(out, "Layout", "Layout", screen);
  modeller::FrameLayoutSettings back;
  back.Load(out, "Layout", "Layout", screen);
  if (!Same(back.frame, layout.frame) || !Same(back.objects_manager, layout.objects_manager) ||
      back.panel_types != layout.panel_types || back.panel_layout != layout.panel_layout ||
      back.objects_manager_shown != layout.objects_manager_shown || back.control_bar_shown != layout.control_bar_shown)
    __builtin_trap();
  return 0;
}

}  // namespace fuzz::frame_layout
