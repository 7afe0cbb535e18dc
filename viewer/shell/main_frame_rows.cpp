// The main frame's own command rows (files, bars, tool windows, options, tables, windows, help)
// and the program's action registry.
#include "shell/main_frame.hpp"

#include "shell/about_dialog.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "shell/info_area_bar.hpp"
#include "shell/options_dialog.hpp"
#include "shell/picture_file_rows.hpp"
#include "shell/probe_window.hpp"
#include "shell/section_bar.hpp"
#include "shell/transient_bar.hpp"
#include "shell/visual_bar.hpp"
#include "dialogs/section_variables_dialog.hpp"
#include "dialogs/texture_libraries_dialog.hpp"
#include "document/component_nodes.hpp"
#include "views/measure/measure_window.hpp"

namespace viewer::shell {

actions::ActionRegistry ViewerActionRegistry() {
  actions::ActionRegistry registry(command::kToolkitOffset);
  for (const auto& [id, toolkit] : {std::pair{command::kOpen, static_cast<int>(wxID_OPEN)},
                                    std::pair{command::kExit, static_cast<int>(wxID_EXIT)},
                                    std::pair{command::kUndo, static_cast<int>(wxID_UNDO)},
                                    std::pair{command::kRedo, static_cast<int>(wxID_REDO)},
                                    std::pair{command::kHelpTopics, static_cast<int>(wxID_HELP)},
                                    std::pair{command::kAbout, static_cast<int>(wxID_ABOUT)}})
    registry.MapToolkitId(id, toolkit);
  return registry;
}

void CMainFrame::BuildFrameActions() {
  using actions::Action;
  actions::ActionTable& t = frame_actions_;
  const auto has = [this](FrameKind kind) { return [this, kind] { return FindFrame(kind) != nullptr; }; };
  // Opening is the document manager's (the routing's first handler); the record gives its text.
  t.Add(Action(command::kOpen, "&Open...").Key("Ctrl+O").Tip("Open (Ctrl+O)"));
  t.Add(Action(command::kExit, "E&xit").Does([this] { Close(); }));
  AddPictureFileRows(t, {app_, [this] { return active_scene_ != nullptr; }, [this] { return FindFrame(FrameKind::model) != nullptr; }});
  // The bars show and hide from the View menu; the frame keeps their width.
  for (const auto& [id, label, name] : {std::tuple{command::kStandardBar, "&Standard Bar", "Standard"},
                                        std::tuple{command::kToolsBar, "&Tools Bar", "Tools"},
                                        std::tuple{command::kVariablesBar, "V&ariables Bar", "Variables"}}) {
    const std::string bar = name;
    t.Add(Action(id, label).CheckedWhen([this, bar] { return bars_->IsBarShown(bar); }).Does([this, bar] {
      bars_->ShowBar(bar, !bars_->IsBarShown(bar));
      bars_->Update();
      Resize();
    }));
  }
  section_tools_.AddRows(t);
  t.Add(Action(command::kVisualBar, "&Visualization Bar").Key("V").Tip("Visualization")
            .CheckedWhen([this] { return visual_bar_->IsShown(); })
            .Does([this] {
              visual_bar_->Show(!visual_bar_->IsShown());
              SetFocus();
            }));
  options_.AddRows(t, has(FrameKind::model), has(FrameKind::section));
  // The current XY plot's dialogs.
  xy_plot_.AddRows(t);
  t.Add(Action(command::kMeasure, "&Measure")
            .Key("M")
            .Tip("Measure (M)")
            .CheckedWhen([this] { return IsMeasureWindowVisible(); })
            .Does([this] { ToggleMeasureWindow(); }));
  t.Add(Action(command::kPaletteBar, "&Palette Bar").Tip("Palette")
            .EnabledWhen(has(FrameKind::palette))
            .CheckedWhen([this] {
              const CFloatingFrame* palette = FindFrame(FrameKind::palette);
              return palette != nullptr && palette->IsShown();
            })
            .Does([this] {
              if (CFloatingFrame* palette = FindFrame(FrameKind::palette)) palette->Show(!palette->IsShown());
            }));
  t.Add(Action(command::kUnits, "&Units").Key("U").Tip("Units")
            .CheckedWhen([this] { return app_.EditingUnits(); })
            .Does([this] { app_.EditUnits(); }));
  for (const auto& [id, text] : {std::pair{command::kCracTable, "&CRAC(s) Information"}, std::pair{command::kRackTable, "&Rack(s) Information"},
                                 std::pair{command::kTileTable, "&Tile(s) Information"}})
    t.Add(Action(id, text)
              .EnabledWhen([this] { return app_.HasResult() && DataCentreTable() == nullptr; })
              .CheckedWhen([this] { return DataCentreTable() != nullptr; })
              .Does([this, id = id] { OpenDataCentreTable(id); }));
  t.Add(Action(command::kSectionVariables, "Section &Variables...").Key("Ctrl+I")
            .EnabledWhen([this] { return app_.HasResult(); })
            .Does([this] {
              dialogs::CSelectVariableDialog dialog(this, app_.Doc());
              if (on_section_variables_dialog) on_section_variables_dialog(dialog);
              dialog.ShowModal();
            }));
  t.Add(Action(command::kTextureLibraries, "&Texture Libraries...").Does([this] {
    dialogs::CTexLibsDlg dialog(this, app_.Textures(), app_.Prompter());
    if (on_texture_dialog) on_texture_dialog(dialog);
    dialog.ShowModal();
  }));
  t.Add(Action(command::kFitObject, "Fi&t Object in Window")
            .EnabledWhen([this] {
              const CObjManNode* n = app_.Doc().current_node;
              return FindFrame(FrameKind::model) != nullptr &&
                     (dynamic_cast<const CObjManComp*>(n) != nullptr || dynamic_cast<const CObjManGroupComp*>(n) != nullptr);
            })
            .Does([this] { FindFrame(FrameKind::model)->Scene()->ZoomToObject(app_.Doc().current_node); }));
  t.Add(Action(command::kObjectsManager, "&Objects Manager").Key("B").Tip("Objects Manager (B)")
            .EnabledWhen([this] { return app_.HasResult(); })
            .CheckedWhen([this] { return ObjectsManager() != nullptr; })
            .Does([this] { ToggleObjectsManager(); }));
  t.Add(Action(command::kProperties, "&Properties")
            .EnabledWhen([this] { return HasProperties(app_.Doc().current_node); })
            .Does([this] {
              if (CObjManNode* node = app_.Doc().current_node) EditNodeProperties(*node);
            }));
  // "Make Screenshot": the active view's picture on the clipboard.
  t.Add(Action(command::kScreenshot).Tip("Make Screenshot (E)").EnabledWhen([this] {
    return active_scene_ != nullptr;
  }).Does([this] { CopyActiveViewToClipboard(); }));
  t.Add(Action(command::kResetAll, "Re&set All").Does([this] { ResetAll(); }));
  t.Add(Action(command::kMinimizeAll, "&Minimize All").EnabledWhen([this] {
    for (CFloatingFrame* f : frames_.ByActivation())
      if (!f->IsIconized()) return true;
    return false;
  }).Does([this] { MinimizeAll(); }));
  t.Add(Action(command::kRestoreAll, "&Restore All").EnabledWhen([this] {
    for (CFloatingFrame* f : frames_.ByActivation())
      if (f->IsIconized()) return true;
    return false;
  }).Does([this] { ShowAllFrames(true, true); }));
  t.Add(Action(command::kActivateMain).Key("Alt+0").Does([this] { ActivateWindow(this); }));
  t.Add(Action(command::kHelpTopics, "&Help Topics").Key("F1").Tip("Help").Does([this] { app_.ShowHelp(); }));
  t.Add(Action(command::kAbout, "&About Vistrane...").Does([this] {
    CAboutDlg about(this);
    about.ShowModal();
  }));
}

}  // namespace viewer::shell
