#include "shell/main_frame.hpp"

#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <cfloat>

#include "document/update_hints.hpp"
#include "platform/gui/action_builders.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/dib_image.hpp"
#include "platform/gui/documents.hpp"
#include "platform/gui/wx_text.hpp"
#include "shell/about_dialog.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_host.hpp"
#include "shell/command_ids.hpp"
#include "shell/options_dialog.hpp"
#include "dialogs/texture_libraries_dialog.hpp"
#include "dialogs/object_picker.hpp"
#include "dialogs/results_table_dialog.hpp"
#include "dialogs/section_variables_dialog.hpp"
#include "shell/info_area_bar.hpp"
#include "forms/info_area.hpp"
#include "shell/menu_keys.hpp"
#include "shell/probe_window.hpp"
#include "shell/section_bar.hpp"
#include "shell/transient_bar.hpp"
#include "shell/visual_bar.hpp"
#include "shell/view_states.hpp"
#include "shell/movie_export.hpp"
#include "shell/xy_plot_frame.hpp"
#include "shell/xy_settings_dialog.hpp"
#include "common/ui/clipboard.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_nodes.hpp"
#include "document/xy_plot_nodes.hpp"
#include "views/scene/label_dialogs.hpp"
#include "views/measure/extremum_box.hpp"
#include "views/measure/measure_window.hpp"
#include "views/measure/measure_windows.hpp"
#include "objects-manager/objects_manager_frame.hpp"

namespace viewer::shell {

CMainFrame::CMainFrame(CAppObj& app)
    : gui::RoutingFrame(nullptr, wxID_ANY, gui::ToWx(gui::MainFrameTitle("Vistrane", "")), wxPoint(1, 1),
                        wxSize(520, 80), wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)),
      app_(app),
      units_at_start_(app.Units()) {
  SetStatusBar(new CStatusBar_Main(this));
  bars_ = std::make_unique<gui::BarManager>(this);
  VisualBarContext visual;
  visual.doc = &app_.Doc();
  visual.placement = app_.FrameLayout().GetVisualBarPlacement();
  visual.fog_opacity = &app_.ModelViewSettings().nFogOpacity;
  visual.scene = [this]() -> CPlot3DViewScene* {
    CFloatingFrame* model = FindFrame(FrameKind::model);
    return model != nullptr ? model->Scene() : nullptr;
  };
  visual.animation_running = [this] {
    const CFloatingFrame* model = FindFrame(FrameKind::model);
    return model != nullptr && model->StreamlineAnimationRunning();
  };
  visual.post_command = [this](int id) { wxPostEvent(this, wxCommandEvent(wxEVT_MENU, id)); };
  visual_bar_ = new CVisualBar(this, std::move(visual));
  tool_window_frame_height_ = visual_bar_->GetSize().y - visual_bar_->GetClientSize().y;
  host_ = std::make_unique<CShellCommandHost>(app_, *this);
  doc_commands_ = std::make_unique<CDocumentCommands>(app_.Doc(), *host_);
  doc_actions_ = MakeDocumentActions(*doc_commands_, *host_, [this] { ShowDocument(); });
  gui::BindActions(doc_handler_, doc_actions_, registry_);
  BuildFrameActions();
  gui::BindActions(*this, frame_actions_, registry_);
  registry_.Register(frame_actions_);
  registry_.Register(doc_actions_);
  BuildMenus();
  // The document answers only while it holds a result; the document manager (open) always.
  SetRouteTargets([this] {
    // The active view's frame first (its view's commands), then the document manager (open),
    // then the document while it holds a result.
    std::vector<wxEvtHandler*> targets;
    if (active_scene_ != nullptr) targets.push_back(active_scene_);
    targets.push_back(&app_.DocumentManager());
    if (app_.Doc().component_root) targets.push_back(&doc_handler_);
    return targets;
  });
  standard_ = new CToolBar_Main(this);
  bars_->AddBar(standard_, "Standard", "Standard");
  standard_->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, [this](wxAuiToolBarEvent& e) {
    if (!e.IsDropDownClicked() || !DropDownMenu(e.GetToolId())) e.Skip();
  });
  VariablesBarContext variables;
  variables.doc = &app_.Doc();
  variables.has_scene_view = [this] { return FindFrame(FrameKind::model) != nullptr; };
  variables.surface_variable = [this]() -> const CSVarDescriptor* {
    const CFloatingFrame* model = FindFrame(FrameKind::model);
    return model != nullptr ? model->SurfaceVariable(app_.Doc()) : nullptr;
  };
  variables.set_surface_variable = [this](const CSVarDescriptor* v) {
    if (CFloatingFrame* model = FindFrame(FrameKind::model)) model->SetSurfaceVariable(v);
  };
  variables.changed = [this] { ShowDocument(); };
  variables.focus_active_view = [this] {
    if (active_scene_ != nullptr) active_scene_->View()->SetFocus();
  };
  variables_ = new CToolBar_Variables(this, std::move(variables));
  // The Options dialog's pages change the views' look by hints (the 3D view's settings, the
  // section's, the grid and labels).
  app_.Doc().views_updated = [this](std::uint64_t h) {
    // A bar not made yet shows what it was made with until a hint would change that: the
    // section bar while no section is current, the information bar while the current section
    // has no rectangle, the transient bar until a document of two or more frames comes (which
    // shows it); the transient bar takes its list and selection from the hints it was told.
    const CPlot3DDoc& doc = app_.Doc();
    if (section_bar_ == nullptr && (h & (hints::kCurrentSection | hints::kDocument | hints::kCurrentNode)) != 0 &&
        dynamic_cast<const CObjManSection*>(doc.current_node) != nullptr)
      MakeSectionBar();
    if (section_bar_ != nullptr) section_bar_->OnDocUpdate(h);
    if (info_bar_ == nullptr && doc.GetCurrentSection() != nullptr && doc.GetCurrentSection()->rect.defined)
      MakeInfoBar();
    if (info_bar_ != nullptr)
      info_bar_->OnDocUpdate(h);
    else
      info_hinted_ = true;
    MeasureHints(h);
    if (transient_bar_ == nullptr && (h & hints::kDocument) != 0 && doc.frame_count() >= 2) MakeTransientBar();
    if (transient_bar_ != nullptr)
      transient_bar_->OnDocUpdate(h);
    else
      transient_hints_ |= h & (hints::kDocument | hints::kUnits | hints::kFrame);
    visual_bar_->OnDocUpdate(h);
    if (objects_manager_ != nullptr) objects_manager_->OnDocumentHints(h);
    if (xy_frame_ != nullptr && XyFrameHint(h)) xy_frame_->ShowPlot(app_.Doc(), app_.XyPlotViewSettings());
    // A new document, new units, a moved or changed section: the probe window shows the next
    // pointer report whatever it is.
    if ((h & hints::kDocument) != 0) pointer_u_ = pointer_v_ = DBL_MAX;
    // The current node (or the document, or the probes) changed: the window's probe follows it.
    // Not made yet, the window would only have taken a current probe's values again.
    if ((h & (hints::kCurrentNode | hints::kDocument | hints::kProbes)) != 0) {
      probe_node_told_ = true;
      if (probe_ == nullptr) CProbeWnd::TakeCurrentProbe(&app_.Doc());
    }
    if (probe_ != nullptr) {
      if ((h & (hints::kCurrentNode | hints::kDocument | hints::kProbes)) != 0) probe_->ShowCurrentNode(&app_.Doc());
      // New units: the same values in them. The plane moved or went, or its variables changed:
      // the values at the pointer's last point are taken again.
      if ((h & hints::kUnits) != 0) probe_->UnitsChanged();
      if ((h & (hints::kDocument | hints::kSections | hints::kCurrentSection | hints::kSectionMoved |
                hints::kSectionVariables | hints::kFrame)) != 0) {
        probe_->ForgetPoint();
        if (pointer_u_ != DBL_MAX) probe_->ValueAtSectionPoint(app_.Doc().GetCurrentSection(), pointer_u_, pointer_v_);
      }
    }
    // A new palette, a new document: the range view takes them again.
    if ((h & (hints::kPalette | hints::kDocument)) != 0)
      if (CFloatingFrame* palette = FindFrame(FrameKind::palette))
        palette->AttachRange(app_.Doc(), app_.Units(), app_.CurrentPalette());
    // The views' settings changed, a palette range (the range view's drag, the range buttons),
    // how a section shows (its clip of the 3D picture), or another frame (every view shows its
    // fields).
    if ((h & (hints::kSceneViewSettings | hints::kSectionViewSettings | hints::kXyLook | hints::kPaletteRange |
              hints::kRangeView | hints::kSectionDisplay | hints::kFrame)) != 0)
      ShowDocument();
  };
  bars_->AddBar(variables_, "Variables", "Variables");
  tools_ = new CToolBar_Tools(this);
  bars_->AddBar(tools_, "Tools", "Tools");
  bars_->Update();
  Resize();
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    UpdateBars();
    e.Skip();
  });
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    // The main frame's entry changes nothing: its menu is open, so it is active already.
    const std::size_t index = static_cast<std::size_t>(e.GetId() - kCmdWindowFirst - 1);
    if (e.GetId() > kCmdWindowFirst && index < frames_.ByCreation().size()) ActivateWindow(frames_.ByCreation()[index]);
  }, kCmdWindowFirst, kCmdWindowLast);
  Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
    if (e.GetMenu() == window_menu_) RebuildWindowMenu();
    e.Skip();
  });
  Bind(wxEVT_ICONIZE, [this](wxIconizeEvent& e) {
    // The floating frames go and come with the main frame.
    ShowAllFrames(!e.IsIconized(), false);
    e.Skip();
  });
  app_.SetKeyFilter([this](wxKeyEvent& key) { return KeyFilter(key); });
  // The main frame comes back where it stood (its size follows from the bars).
  if (const CWndPlacement* main = app_.FrameLayout().GetMainFramePlacement(); main->state == 0)
    Move(main->normal[0], main->normal[1]);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  gui::AcceptFileDrops(this, [this](const std::vector<std::string>& paths) { OpenDropped(paths); });
}

CMainFrame::~CMainFrame() { app_.Doc().views_updated = nullptr; }

void CMainFrame::OpenDropped(const std::vector<std::string>& paths) {
  // The first file only: one document at a time.
  if (paths.empty()) return;
  ActivateWindow(this);
  app_.OpenDocumentFile(paths.front());
}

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
  t.Add(Action(command::kSaveImageAs, "Save &Image As").Tip("Save Image As").EnabledWhen([this] {
    return active_scene_ != nullptr;
  }).Does([this] { app_.SaveImageAs(); }));
  t.Add(Action(command::kTimeStepMovie, "Time Step animation to &AVI file").EnabledWhen([this] {
    return FindFrame(FrameKind::model) != nullptr && app_.Doc().frame_count() > 1;
  }).Does([this] { ExportTimeStepMovie(app_); }));
  t.Add(Action(command::kStreamlineMovie, "&Streamline animation to AVI file").Tip("Export to AVI file").EnabledWhen([this] {
    return FindFrame(FrameKind::model) != nullptr && app_.Doc().streamlines != nullptr &&
           app_.Doc().streamlines->CountLeaves() > 0;
  }).Does([this] { ExportStreamlineMovie(app_); }));
  t.Add(Action(command::kLoadImageIntoPaint, "&Load Image into Paint Program").EnabledWhen([this] {
    return active_scene_ != nullptr;
  }).Does([this] { app_.LoadImageIntoPaint(); }));
  // The settings file needs a result to take the state from or give it to.
  t.Add(Action(command::kOpenSettingsFile, "Open &Configuration File...").EnabledWhen([this] {
    return app_.HasResult();
  }).Does([this] { app_.ChooseSettingsFileToOpen(); }));
  t.Add(Action(command::kSaveSettingsFile, "Save &Configuration File...").Tip("Save").EnabledWhen([this] {
    return app_.HasResult();
  }).Does([this] { app_.ChooseSettingsFileToSave(); }));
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
  // Playing time steps needs at least two of them.
  t.Add(Action(command::kTransientBar, "&Transient Bar")
            .Key("T")
            .Tip("Transient")
            .EnabledWhen([this] { return app_.Doc().frame_count() >= 2; })
            .CheckedWhen([this] {
              return app_.Doc().frame_count() >= 2 && transient_bar_ != nullptr && transient_bar_->IsShown();
            })
            .Does([this] { TransientBar()->Show(!TransientBar()->IsShown()); }));
  // The section bar toggles from its button, and from its key taking the focus too.
  const auto section_bar_shown = [this] { return section_bar_ != nullptr && section_bar_->IsShown(); };
  t.Add(Action(command::kSectionBarButton).Tip("Section Bar").CheckedWhen(section_bar_shown).Does([this] {
    SectionBar()->Show(!SectionBar()->IsShown());
  }));
  t.Add(Action(command::kSectionBar, "Section Bar")
            .Key("C")
            .Tip("Section Bar")
            .CheckedWhen(section_bar_shown)
            .Does([this] {
              CSectionInfoBar* bar = SectionBar();
              bar->Show(!bar->IsShown());
              if (bar->IsShown()) bar->SetFocus();
            }));
  t.Add(Action(command::kVisualBar, "&Visualization Bar").Key("V").Tip("Visualization")
            .CheckedWhen([this] { return visual_bar_->IsShown(); })
            .Does([this] {
              visual_bar_->Show(!visual_bar_->IsShown());
              SetFocus();
            }));
  t.Add(Action(command::kSectionMovie).EnabledWhen([this] {
    return app_.Doc().GetCurrentSection() != nullptr && app_.Doc().GetAnimationTimeCount() > 0 &&
           (active_scene_ != nullptr || FindFrame(FrameKind::model) != nullptr);
  }).Does([this] { ExportSectionMovie(app_); }));
  // The current XY plot's dialogs.
  // Their settings are a single graph's; several graphs drawn together keep their own.
  const auto has_xy_plot = [this] { return app_.Doc().GetCurrentSingleGraph() != nullptr; };
  const auto tell = [this](const std::string& text) { app_.MessageBox(text, gui::Buttons::ok, gui::Icon::warning); };
  const auto xy_owner = [this]() -> wxWindow* {
    return xy_frame_ != nullptr && xy_frame_->IsShown() ? static_cast<wxWindow*>(xy_frame_) : this;
  };
  t.Add(Action(command::kXyIntermediatePoints, "&Intermediate Points...").EnabledWhen(has_xy_plot).Does([this, tell, xy_owner] {
    RunXyIntermediateDialog(xy_owner(), app_.Doc(), tell);
  }));
  for (const auto& [id, label, tab] : {std::tuple{command::kXyLineStyle, "&Line Style Options...", kXyStyleTab},
                                       std::tuple{command::kXyHorizontalScale, "&Horizontal Scale Options...", kXyXAxisTab},
                                       std::tuple{command::kXyVerticalScale, "&Vertical Scale Options...", kXyYAxisTab}}) {
    const int page = tab;
    t.Add(Action(id, label).EnabledWhen(has_xy_plot).Does([this, tell, xy_owner, page] {
      RunXyOptionsDialog(xy_owner(), app_.Doc(), app_.Units(), tell, page);
    }));
  }
  t.Add(Action(command::kMeasure, "&Measure")
            .Key("M")
            .Tip("Measure (M)")
            .CheckedWhen([this] { return IsMeasureWindowVisible(); })
            .Does([this] { ToggleMeasureWindow(); }));
  t.Add(Action(command::kProbe, "Pro&be Bar")
            .Key("P")
            .Tip("Probe")
            .CheckedWhen([this] { return probe_ != nullptr && probe_->IsShown(); })
            .Does([this] {
              ShowProbeWindow(probe_ == nullptr || !probe_->IsShown());
              SetFocus();
            }));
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
  t.Add(Action(command::kPaletteSelection, "&Palette...").EnabledWhen(has(FrameKind::model)).Does([this] {
    ToggleOptionsDialog(kPagePalette, -1);
  }));
  t.Add(Action(command::kViewOptions3D, "Viewing &Options...").EnabledWhen(has(FrameKind::model)).Does([this] {
    ToggleOptionsDialog(kPage3DView, -1);
  }));
  t.Add(Action(command::kViewOptionsSection, "Viewing &Options...").EnabledWhen(has(FrameKind::section)).Does([this] {
    ToggleOptionsDialog(kPageSectionView, -1);
  }));
  t.Add(Action(command::kStreamlineOptions, "Streamline &Properties...").EnabledWhen(has(FrameKind::model)).Does([this] {
    app_.Doc().streamline_settings.nLastCommand = command::kStreamlineOptions;
    ToggleOptionsDialog(kPageStreamlines, -1);
  }));
  for (const auto& [id, text] : {std::pair{command::kCracTable, "&CRAC(s) Information"}, std::pair{command::kRackTable, "&Rack(s) Information"},
                                 std::pair{command::kTileTable, "&Tile(s) Information"}})
    t.Add(Action(id, text)
              .EnabledWhen([this] { return app_.HasResult() && data_centre_table_ == nullptr; })
              .CheckedWhen([this] { return data_centre_table_ != nullptr; })
              .Does([this, id = id] { OpenDataCentreTable(id); }));
  t.Add(Action(command::kInformationArea, "Create Information &Area")
            .Key("I")
            .Tip("Create Information Area (I)")
            .CheckedWhen([this] { return info_bar_ != nullptr && info_bar_->IsShown(); })
            .Does([this] { UpdateInfoBarForSection(info_bar_ == nullptr || !info_bar_->IsShown()); }));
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
  t.Add(Action(command::kAnimationOptions, "&Animation Options...").EnabledWhen(has(FrameKind::model)).Does([this] {
    ToggleOptionsDialog(kPageStreamlines, 1);
  }));
  t.Add(Action(command::kObjectsManager, "&Objects Manager").Key("B").Tip("Objects Manager (B)")
            .EnabledWhen([this] { return app_.HasResult(); })
            .CheckedWhen([this] { return objects_manager_ != nullptr; })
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
  // "Vector Properties": the Section View page of the Options.
  t.Add(Action(command::kVectorProperties).Tip("Vector Properties").EnabledWhen(has(FrameKind::section)).Does([this] {
    ToggleOptionsDialog(kPageSectionView, -1);
  }));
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

void CMainFrame::BuildMenus() {
  using gui::kSeparator;
  auto* file = gui::BuildMenu(registry_, {command::kOpen, kSeparator, command::kSaveImageAs, command::kLoadImageIntoPaint,
                                          command::kStreamlineMovie, command::kTimeStepMovie, kSeparator, command::kExit});
  app_.DocumentManager().History().UseMenu(file);
  app_.DocumentManager().History().AddFilesToMenu(file);
  auto* edit = gui::BuildMenu(registry_, {command::kUndo, command::kRedo});
  auto* view = gui::BuildMenu(registry_, {command::kStandardBar, command::kToolsBar, command::kVariablesBar,
                                          command::kTransientBar, command::kSectionBar, command::kVisualBar, command::kMeasure, command::kProbe,
                                          command::kObjectsManager, kSeparator,
                                          command::kUnits, command::kOptions, command::kPaletteSelection,
                                          command::kStreamlineOptions, command::kAnimationOptions, command::kTextureLibraries});
  auto* sections = gui::BuildMenu(registry_, {command::kCreateSection, command::kXNormal, command::kYNormal,
                                              command::kZNormal, kSeparator, command::kSectionVariables,
                                              command::kInformationArea, command::kSectionRange});
  auto* display = gui::BuildMenu(registry_, {command::kWireframe, command::kComponentTypeColour, command::kCustomColour,
                                             command::kVariableColour, command::kVariableMaxColour, kSeparator,
                                             command::kFog, kSeparator, command::kUnhideFirst});
  auto* window = gui::BuildMenu(registry_, {command::kMinimizeAll, command::kRestoreAll, command::kResetAll, kSeparator});
  window_menu_ = window;
  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(edit, "&Edit");
  bar->Append(view, "&View");
  bar->Append(sections, "&Section");
  bar->Append(display, "&Components");
  bar->Append(gui::BuildMenu(registry_, {command::kPcbReport, command::kCracTable, command::kRackTable, command::kTileTable,
                                         kSeparator, command::kProjectReport, command::kFindObjects}),
              "&Results");
  bar->Append(window, "&Window");
  bar->Append(gui::BuildMenu(registry_, {command::kHelpTopics, kSeparator, command::kAbout}), "&Help");
  SetMenuBar(bar);
  Resize();
}

wxSize CMainFrame::SizeFromBars() const {
  const wxSize bars = bars_ ? bars_->ShownBarsSize() : wxSize(0, 0);
  int width = bars.x;
  if (width <= 0 && GetMenuBar() != nullptr) {
    // No bar shows: the menu's items, each with a margin of the menu bar's height.
    wxMenuBar* menu = GetMenuBar();
    const int height = menu->GetSize().y > 0 ? menu->GetSize().y : GetCharHeight() + 8;
    for (std::size_t i = 0; i < menu->GetMenuCount(); ++i)
      width += GetTextExtent(wxMenuItem::GetLabelText(menu->GetMenuLabel(i))).x + height;
  }
  const int status = GetStatusBar() != nullptr && GetStatusBar()->IsShown() ? GetStatusBar()->GetSize().y : 0;
  return {width + 7, bars.y + status};
}

void CMainFrame::Resize() {
  const wxSize inner = SizeFromBars();
  // The frame is as wide as its bars and only as high as they are; the client area stays empty.
  const int chrome = GetSize().y - GetClientSize().y;
  SetSize(wxSize(inner.x, chrome + inner.y));
}

bool CMainFrame::DropDownMenu(int button) {
  struct Item {
    int id;
    const char* text;
  };
  std::vector<Item> items;
  switch (button) {
    case kCmdVisualizeFlow:
      items = {{kCmdAnimateParticles, "&Particles"}, {kCmdAnimateRibbons, "R&ibbons"}, {kCmdAnimateRods, "&Rods"}};
      break;
    case wxID_OPEN:
      items = {{wxID_OPEN, "&Open..."}, {kCmdOpenSettingsFile, "Open &Configuration File..."}};
      break;
    case kCmdSaveImageAs:
      items = {{kCmdSaveImageAs, "&Save Image As..."}, {kCmdLoadImageIntoPaint, "&Load Image into Paint Program"}};
      break;
    default:
      return false;
  }
  wxMenu menu;
  // Only the streamline command used last carries a check mark (its id in the resources' range).
  const int last = Wx(app_.Doc().streamline_settings.nLastCommand);
  for (const Item& item : items) {
    menu.AppendCheckItem(item.id, item.text);
    menu.Check(item.id, item.id == last);
  }
  const wxRect rect = standard_->GetToolRect(button);
  const wxPoint at = ScreenToClient(standard_->ClientToScreen(rect.GetBottomLeft())) + wxPoint(4, 4);
  const int chosen = app_.GetPrompt().ChooseMenuItem(this, menu, at);
  if (chosen != -1) {
    wxCommandEvent command(wxEVT_MENU, chosen);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
  }
  return true;
}

void CMainFrame::ToggleOptionsDialog(int page, int sub_page) {
  if (options_ != nullptr && options_->IsShown()) {
    options_->Hide();
    return;
  }
  if (options_ == nullptr) options_ = new COptionsDlg(this, app_, page);
  options_->ShowAt(page, sub_page);
}

bool CMainFrame::CreateResultFrames() {
  const std::string title = app_.File().Title();
  for (FrameKind kind : {FrameKind::model, FrameKind::section, FrameKind::palette}) {
    // The 3D frame comes with the visual bar.
    if (kind == FrameKind::model) visual_bar_->Show();
    if (FindFrame(kind) != nullptr) continue;
    auto* frame = new CFloatingFrame(this, this, kind, title);
    registry_.Register(frame->ViewActions());
    frame->on_document_changed = [this] { ShowDocument(); };
    // Files dropped on any frame open as if dropped on the main frame.
    gui::AcceptFileDrops(frame->View(), [this](const std::vector<std::string>& paths) { OpenDropped(paths); });
    ConnectUndo(*frame);
    if (CPlot3DViewScene* scene = frame->Scene()) scene->on_document_changed = [this] { ShowDocument(); };
    ConnectSceneMeasure(*frame);
    ConnectSectionProbe(*frame);
    if (!AddFloatingFrame(frame)) return false;
  }
  // After an open the 3D view is the active one.
  if (CFloatingFrame* model = FindFrame(FrameKind::model)) ActivateWindow(model);
  return true;
}

void CMainFrame::ConnectUndo(CFloatingFrame& frame) {
  if (frame.UndoView() == nullptr) return;
  const int kind = frame.UndoStepKind();
  app_.Doc().SetUndoableView(kind, frame.UndoView());
  // Each turn, zoom or pan the user makes is one step of the document's history.
  const auto record = [this, kind](std::vector<std::uint8_t> before) {
    app_.Doc().RecordViewStateChange(kind, std::move(before));
    UpdateBars();
  };
  if (CPlot3DViewScene* scene = frame.Scene())
    scene->on_view_changed = [record](const CSceneViewState& before) { record(SceneStateBytes(before)); };
  // Each view's settings copy is the program's record of its kind: a restored copy (undo, a
  // settings file) is the record again, and the views take it with the hints the document
  // sends once the whole state is back.
  if (auto* scene = dynamic_cast<CSceneUndoView*>(frame.UndoView()))
    scene->settings = [this] { return &app_.ModelViewSettings(); };
  if (auto* section = dynamic_cast<CSectionUndoView*>(frame.UndoView()))
    section->settings = [this] { return &app_.SectionViewSettings(); };
  if (CPlot3DViewSection* section = frame.Section())
    section->on_view_changed = [record](const CSectionViewState& before) { record(SectionStateBytes(before)); };
}

bool CMainFrame::IsMeasureWindowVisible() const { return measure_ != nullptr && measure_->IsShown(); }

CDistanceMeasureDlg* CMainFrame::MeasureWindow() {
  if (measure_ != nullptr) return measure_;
  // It stands between the section bar and the transient bar.
  measure_ = new CDistanceMeasureDlg(this, app_.Units(), app_.Prompter());
  RestoreWindowPlace(*measure_, app_.FrameLayout().GetMeasurePlacement());
  // Esc keeps where the window stood for the next show and the next session.
  measure_->on_closing = [this] { KeepWindowPlace(app_.FrameLayout().GetMeasurePlacement(), measure_->GetRect()); };
  measure_->on_measure_changed = [this] { app_.Doc().UpdateViews(hints::kMeasure); };
  if (measure_attached_)
    measure_->SetMeasure(&measure_data_, measure_domain_min_, measure_domain_max_);
  else
    measure_->SetMeasure(nullptr, {}, {});
  // The 3D views made before it pick vertices while it shows.
  for (CFloatingFrame* frame : frames_.ByCreation())
    if (CPlot3DViewScene* scene = frame->Scene()) FollowMeasureWindow(*scene, *measure_);
  return measure_;
}

CExtremumInfoDlg* CMainFrame::ExtremumBox() {
  if (extremum_ == nullptr) {
    extremum_ = new CExtremumInfoDlg(this, app_.Units());
    extremum_->on_units_changed = [this] { app_.Doc().UpdateViews(hints::kUnits); };
  }
  return extremum_;
}

CMainFrame::UnmadeToolWindowsUnits::UnmadeToolWindowsUnits(CMainFrame& frame) : frame_(frame) {
  common::RegisterUnitListener(this);
}

CMainFrame::UnmadeToolWindowsUnits::~UnmadeToolWindowsUnits() { common::UnregisterUnitListener(this); }

void CMainFrame::UnmadeToolWindowsUnits::OnUnitsChanging() {
  // The window's fields would show the base point in the old unit, read back before the change
  // (and clamped into the domain): it is made now to do just that. A window made here hears of
  // the change itself.
  if (frame_.measure_ == nullptr && frame_.measure_attached_) frame_.MeasureWindow()->OnUnitsChanging();
}

void CMainFrame::UnmadeToolWindowsUnits::OnUnitsChanged() {
  // The extremum box and the bars each tell the views of new units; for those not made one hint
  // does, as the views show the same after it as after several.
  const bool unmade = frame_.extremum_ == nullptr || frame_.section_bar_ == nullptr || frame_.info_bar_ == nullptr ||
                      frame_.transient_bar_ == nullptr;
  if (frame_.measure_ == nullptr) frame_.app_.Doc().UpdateViews(hints::kMeasure);
  if (unmade) frame_.app_.Doc().UpdateViews(hints::kUnits);
}

void CMainFrame::ToggleMeasureWindow() {
  CDistanceMeasureDlg* window = MeasureWindow();
  if (window->IsShown()) {
    window->HideTip();
    window->Hide();
  } else {
    window->Show();
    window->Raise();
  }
  // The views redraw their measure marks.
  app_.Doc().UpdateViews(hints::kMeasure);
}

void CMainFrame::MeasureHints(std::uint64_t h) {
  if ((h & hints::kDocument) != 0) {
    // A new (or emptied) document starts with an empty measure inside its domain.
    if (measure_ != nullptr) {
      measure_->HideTip();
      measure_->Hide();
    }
    measure_data_ = CDistanceMeasure();
    const CPlot3DDoc& doc = app_.Doc();
    measure_attached_ = doc.main_grid != nullptr;
    measure_domain_min_ = measure_attached_ ? doc.extent_min : Point3{};
    measure_domain_max_ = measure_attached_ ? doc.extent_max : Point3{};
    if (measure_ == nullptr) return;
    if (measure_attached_)
      measure_->SetMeasure(&measure_data_, measure_domain_min_, measure_domain_max_);
    else
      measure_->SetMeasure(nullptr, {}, {});
  } else if ((h & (hints::kUnits | hints::kMeasure)) != 0 && measure_ != nullptr) {
    measure_->ShowMeasure();
  }
}

void CMainFrame::ConnectSceneMeasure(CFloatingFrame& frame) {
  CPlot3DViewScene* scene = frame.Scene();
  if (scene == nullptr) return;
  ConnectMeasure(
      *scene, [this] { return measure_; }, measure_data_, [this](int item) { return PathOfSceneItem(item); },
      [this] { return ExtremumBox(); },
      [this]() -> const CSVarDescriptor* {
        const CFloatingFrame* model = FindFrame(FrameKind::model);
        return model != nullptr ? model->SurfaceVariable(app_.Doc()) : nullptr;
      });
  // A picked vertex is a change of the measure: every view and the window show it.
  auto shown = scene->on_vertex_picked;
  scene->on_vertex_picked = [this, shown](const Point3& at) {
    if (shown) shown(at);
    app_.Doc().UpdateViews(hints::kMeasure);
  };
}

void CMainFrame::MakeSectionBar() {
  SectionBarContext section;
  section.doc = &app_.Doc();
  section.units = &app_.Units();
  section.placement = app_.FrameLayout().GetSectionBarPlacement();
  section.post_command = [this](int id) { wxPostEvent(this, wxCommandEvent(wxEVT_MENU, id)); };
  // "...": the object picker in single mode, the object aligned with now preselected.
  section.choose_object = [this](CObjManNode* current) -> CObjManNode* {
    if (!app_.Doc().component_root) return nullptr;
    dialogs::CSelectObjectDlg picker(section_bar_, *app_.Doc().component_root, false, current);
    if (picker.ShowModal() != wxID_OK) return nullptr;
    return const_cast<CObjManNode*>(picker.ChosenNode());
  };
  section.range_variable = [this]() -> const CSVarDescriptor* {
    const CFloatingFrame* model = FindFrame(FrameKind::model);
    return model != nullptr ? model->SurfaceVariable(app_.Doc()) : nullptr;
  };
  section_bar_ = units_at_start_.With([&] { return new CSectionInfoBar(this, std::move(section)); });
  if (section_place_) section_bar_->Move(*section_place_);
  section_bar_->Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    if (e.IsShown()) section_bar_shown_ = true;
    e.Skip();
  });
}

int CMainFrame::SectionBarHeight() {
  if (section_bar_ != nullptr && section_bar_shown_) return section_bar_->GetSize().y;
  std::optional<int> client =
      section_bar_ != nullptr ? section_bar_->GetClientSize().y
                              : units_at_start_.With([&] { return CSectionInfoBar::MadeClientHeight(app_.Units()); });
  if (!client) {
    MakeSectionBar();
    client = section_bar_->GetClientSize().y;
  }
  return *client + tool_window_frame_height_;
}

CSectionInfoBar* CMainFrame::SectionBar() {
  // Not made yet, it stands as made: no hint so far had a section current.
  if (section_bar_ == nullptr) MakeSectionBar();
  return section_bar_;
}

void CMainFrame::MakeInfoBar() {
  info_bar_ = units_at_start_.With(
      [&] { return new CInfoBar(this, app_.Doc(), app_.Units(), app_.FrameLayout().GetInfoBarPlacement()); });
}

CInfoBar* CMainFrame::InfoBar() {
  if (info_bar_ == nullptr) {
    MakeInfoBar();
    // What every hint so far would have left: the rectangle's texts cleared, the labels' units
    // taken again.
    if (info_hinted_) info_bar_->OnDocUpdate(0);
  }
  return info_bar_;
}

void CMainFrame::MakeTransientBar() {
  TransientBarContext transient;
  transient.doc = &app_.Doc();
  transient.units = &app_.Units();
  transient.placement = app_.FrameLayout().GetTransientBarPlacement();
  transient.movie_frame_rate = &app_.MiscSettings().avi.time_step_frame_rate;
  transient.post_command = [this](int id) { wxPostEvent(this, wxCommandEvent(wxEVT_MENU, id)); };
  transient_bar_ = units_at_start_.With([&] { return new CTransientInfoBar(this, std::move(transient)); });
  if (transient_place_) transient_bar_->Move(*transient_place_);
}

CTransientInfoBar* CMainFrame::TransientBar() {
  if (transient_bar_ == nullptr) {
    MakeTransientBar();
    // The list and the selection as the hints so far left them (none showed the bar).
    const int list = (transient_hints_ & (hints::kDocument | hints::kUnits)) != 0 ? 1 : 0;
    const int selection = (transient_hints_ & hints::kFrame) != 0 ? 2 : 0;
    transient_bar_->Update(list | selection);
  }
  return transient_bar_;
}

CProbeWnd* CMainFrame::ProbeWindow() {
  if (probe_ != nullptr) return probe_;
  probe_ = new CProbeWnd(this, app_.Units());
  probe_->on_copy = [](const std::string& text) { common::CopyTextToClipboard(text); };
  probe_->on_add_probe = [this] {
    // In the middle of the section view's visible area.
    CFloatingFrame* section = FindFrame(FrameKind::section);
    if (section == nullptr || section->Section()->PlaceProbe(DBL_MAX, DBL_MAX, true) == nullptr) return;
    ShowDocument();
  };
  if (probe_place_) probe_->Move(*probe_place_);
  // As a window made with the frame would stand after the hints so far.
  if (probe_node_told_) probe_->ShowCurrentNode(&app_.Doc());
  return probe_;
}

void CMainFrame::ShowProbeWindow(bool show) {
  if (show) {
    CProbeWnd* probe = ProbeWindow();
    probe->ForgetPoint();
    probe->Show();
    probe->Raise();
    probe->ShowCurrentNode(&app_.Doc());
  } else if (probe_ != nullptr) {
    probe_->Hide();
  }
}

void CMainFrame::UpdateInfoBarForSection(bool show) {
  // Hiding a bar not made (so never shown) only switches the section's area off.
  if (show || info_bar_ != nullptr)
    InfoBar()->ShowForSection(show);
  else
    forms::SwitchInfoArea(app_.Doc(), false);
}

void CMainFrame::ConnectSectionProbe(CFloatingFrame& frame) {
  CPlot3DViewSection* view = frame.Section();
  if (view == nullptr) return;
  // A rectangle drawn on the section: the bar shows its values.
  view->on_info_rectangle = [this] { UpdateInfoBarForSection(true); };
  view->on_show_probe_window = [this] { ShowProbeWindow(true); };
  // The pointer's section point goes to the probe window too (the frame shows it in its status bar).
  auto status = view->on_pointer_moved;
  view->on_pointer_moved = [this, view, status](double u, double v, const Point3& at) {
    if (status) status(u, v, at);
    pointer_u_ = u, pointer_v_ = v;
    // A window not made is hidden: it takes no report.
    if (probe_ != nullptr) probe_->ValueAtSectionPoint(view->section(), u, v);
  };
  frame.Bind(wxEVT_MENU, [view](wxCommandEvent&) { view->Move(); }, kCmdSectionMove);
  view->on_context_menu = [this, view, frame_ptr = &frame](const wxPoint& at) {
    wxMenu menu;
    menu.Append(kCmdSectionMove, "&Move");
    const int chosen = app_.GetPrompt().ChooseMenuItem(view, menu, at);
    if (chosen == wxID_NONE || chosen == -1) return;
    wxCommandEvent command(wxEVT_MENU, chosen);
    command.SetEventObject(frame_ptr);
    frame_ptr->ProcessWindowEvent(command);
  };
}

bool CMainFrame::HasProperties(const CObjManNode* node) {
  if (node == nullptr) return false;
  if (dynamic_cast<const CObjManLabel*>(node) != nullptr || dynamic_cast<const CObjManSection*>(node) != nullptr ||
      dynamic_cast<const CObjManStreamtrace*>(node) != nullptr || dynamic_cast<const CObjManTable*>(node) != nullptr)
    return true;
  if (const auto* board = dynamic_cast<const CObjManGroupComp*>(node)) return board->circuit_board;
  const auto* group = dynamic_cast<const CObjManGroupStreamtrace*>(node);
  return group != nullptr && group->CountLeaves() > 0;
}

bool CMainFrame::EditNodeProperties(CObjManNode& node) {
  if (!HasProperties(&node)) return false;
  const auto command = [this](int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(this);
    ProcessWindowEvent(e);
  };
  if (auto* label = dynamic_cast<CObjManLabel*>(&node)) {
    // The dialog previews in the 3D view while it is open.
    CFloatingFrame* model = FindFrame(FrameKind::model);
    const auto repaint = [model] {
      if (model != nullptr) model->Scene()->Refresh(true);
    };
    if (EditLabelProperties(*label, this, repaint)) app_.Doc().UpdateViews(hints::kLabels);
    ShowDocument();
  } else if (auto* table = dynamic_cast<CObjManTable*>(&node)) {
    // The table's dialog edits it in place: one undoable change on OK, none on Cancel.
    CPlot3DDoc& doc = app_.Doc();
    doc.BeginViewChange(kUndoTables);
    dialogs::CAddTableDlg dialog(this, doc, *table);
    if (on_table_dialog) on_table_dialog(dialog);
    if (dialog.ShowModal() == wxID_OK) {
      doc.UpdateViews(hints::kTables);
      doc.EndViewChange();
    } else {
      doc.EndViewChangeNoUndo();
    }
  } else if (dynamic_cast<CObjManSection*>(&node) != nullptr) {
    command(kCmdSectionBar);
  } else if (auto* board = dynamic_cast<CObjManGroupComp*>(&node)) {
    OpenBoardTable(board);
  } else {
    command(kCmdStreamlineProperties);
  }
  return true;
}

std::string CMainFrame::PathOfSceneItem(int item) const {
  // The scene's items run over the components tree in the order SceneItemsOf walks it.
  const CPlot3DDoc& doc = app_.Doc();
  if (item < 0 || !doc.component_root) return {};
  int index = 0;
  for (auto it = CObjManIterator::Begin(*doc.component_root), end = CObjManIterator::End(*doc.component_root); !(it == end);
       ++it) {
    const auto* node = dynamic_cast<const CObjManComp*>(*it);
    if (node == nullptr) continue;
    const int count = static_cast<int>(node->components.size());
    if (item < index + count) return GetPathName(*node);
    index += count;
  }
  return {};
}

CWndPlacement* CMainFrame::PlacementFor(FrameKind kind) {
  CFrameLayout& layout = app_.FrameLayout();
  switch (kind) {
    case FrameKind::model:
      return layout.GetScenePlacement();
    case FrameKind::section:
      return layout.NextSectionPlacement();
    case FrameKind::palette:
      return layout.GetPalettePlacement();
  }
  return nullptr;
}

bool CMainFrame::AddFloatingFrame(CFloatingFrame* frame) {
  frames_.Add(frame);
  CWndPlacement* record = PlacementFor(frame->Kind());
  const gui::Placement stored = record->ToPlacement();
  if (!gui::ApplyPlacement(*frame, stored)) PlaceByDefault(*frame, static_cast<int>(frames_.ByCreation().size()));
  frame->ShowPlaced();
  // Only now the frame records its moves: the placing above is not the user's.
  placements_[frame] = {record, std::make_unique<gui::Placement>(stored)};
  frame->Track(placements_[frame].second.get());
  return true;
}

void CMainFrame::StorePlacements() {
  for (auto& [frame, p] : placements_) p.first->FromPlacement(*p.second);
  StoreObjectsManagerPlacement();
  CWndPlacement* main = app_.FrameLayout().GetMainFramePlacement();
  main->state = 0;
  const wxRect r = GetRect();
  main->normal = {r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
  // A tool window shown at the end keeps where it stands (a hidden one stored it as it hid).
  for (auto [window, record] : {std::pair<wxWindow*, CWndPlacement*>{transient_bar_, app_.FrameLayout().GetTransientBarPlacement()},
                                std::pair<wxWindow*, CWndPlacement*>{section_bar_, app_.FrameLayout().GetSectionBarPlacement()},
                                std::pair<wxWindow*, CWndPlacement*>{visual_bar_, app_.FrameLayout().GetVisualBarPlacement()}})
    if (window != nullptr && window->IsShown()) KeepWindowPlace(record, window->GetRect());
  if (xy_frame_ != nullptr) {
    CWndPlacement* xy = app_.FrameLayout().GetXyPlotPlacement();
    const wxRect x = xy_frame_->GetRect();
    xy->state = 0;
    xy->normal = {x.GetLeft(), x.GetTop(), x.GetRight() + 1, x.GetBottom() + 1};
  }
}

void CMainFrame::PlaceByDefault(CFloatingFrame& frame, int n) {
  // The first frame opens under the main frame, each further one at the top-right corner of
  // the frame made before it.
  wxPoint corner;
  if (n <= 1) {
    corner = wxPoint(GetRect().GetLeft(), GetRect().GetBottom() + 1);
  } else {
    const wxRect before = frames_.ByCreation()[static_cast<std::size_t>(n - 2)]->GetRect();
    corner = wxPoint(before.GetRight() + 1, before.GetTop());
  }
  frame.Move(corner);
  if (frame.Kind() == FrameKind::palette) ArrangeToolWindows(frame.GetRect());
}

void CMainFrame::ArrangeToolWindows(const wxRect& palette) {
  // The probe window under the palette frame, the other tool windows in a column beside it.
  probe_place_ = wxPoint(palette.GetLeft() + 3, palette.GetBottom() + 1 + 6);
  if (probe_ != nullptr) probe_->Move(*probe_place_);
  const int x = palette.GetLeft() + palette.GetWidth() + 12;
  if (x >= wxDisplay(0u).GetGeometry().GetWidth()) return;
  // The section bar, the visual bar, then the transient bar, each 10 pixels under the one before.
  int y = palette.GetTop() + 6;
  section_place_ = wxPoint(x, y);
  y += SectionBarHeight() + 10;
  if (section_bar_ != nullptr) section_bar_->Move(*section_place_);
  visual_bar_->Move(x, y);
  y += visual_bar_->GetSize().y + 10;
  transient_place_ = wxPoint(x, y);
  if (transient_bar_ != nullptr) transient_bar_->Move(*transient_place_);
}

void CMainFrame::ActivateWindow(wxTopLevelWindow* window) {
  if (window->IsIconized()) window->Iconize(false);
  window->Show();
  window->Raise();
  window->SetFocus();
  // The window manager tells activations late or, on a bare display, never: the lists follow
  // the request at once.
  if (window == this) {
    frames_.MainActivated();
  } else {
    OnFrameActivated(*static_cast<CFloatingFrame*>(window));
  }
}

void CMainFrame::CycleFrames(bool backward) {
  CFloatingFrame* next = frames_.Cycle(backward);
  ActivateWindow(next != nullptr ? static_cast<wxTopLevelWindow*>(next) : this);
}

void CMainFrame::ShowAllFrames(bool show, bool restore) {
  if (!show) {
    for (CFloatingFrame* f : frames_.ByCreation()) f->Hide();
    return;
  }
  const std::vector<CFloatingFrame*> order = frames_.ByActivation();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    CFloatingFrame* f = *it;
    if (f->IsIconized()) {
      if (restore) f->Iconize(false);
    } else {
      f->Show();
      f->Raise();
    }
  }
  if (restore) {
    // Restoring activates frames; the list keeps the order it had.
    for (auto it = order.rbegin(); it != order.rend(); ++it) frames_.Activated(*it);
    ActivateWindow(this);
  }
}

void CMainFrame::MinimizeAll() {
  const std::vector<CFloatingFrame*> order = frames_.ByActivation();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (!(*it)->IsIconized()) (*it)->Iconize(true);
  Raise();
}

void CMainFrame::RebuildWindowMenu() {
  for (int i = static_cast<int>(window_menu_->GetMenuItemCount()) - 1; i >= 0; --i) {
    wxMenuItem* item = window_menu_->FindItemByPosition(static_cast<std::size_t>(i));
    if (item->GetId() >= kCmdWindowFirst && item->GetId() <= kCmdWindowLast) window_menu_->Destroy(item);
  }
  window_menu_->Append(kCmdWindowFirst, wxString::Format("&0 %s \tAlt+0", GetTitle()));
  int number = 1;
  for (CFloatingFrame* f : frames_.ByCreation()) {
    if (kCmdWindowFirst + number > kCmdWindowLast) break;
    window_menu_->Append(kCmdWindowFirst + number, wxString::Format("&%d %s", number, f->GetTitle()));
    ++number;
  }
}

namespace {

// A modeless tool window of the main frame (the probe bar and the other bars): its keys are the
// main frame's as a floating frame's are. Modal dialogs keep theirs.
bool IsToolWindowOf(const wxWindow* top, const wxWindow* main) {
  const auto* dialog = dynamic_cast<const wxDialog*>(top);
  if (dialog == nullptr || dialog->IsModal()) return false;
  for (const wxWindow* w = dialog->GetParent(); w != nullptr; w = w->GetParent())
    if (w == main) return true;
  return false;
}

// Keys a view moves or edits by (the 3D view's node keys, the palette's range keys, the section's
// arrows): they stay with the window that has the focus even where an action of the main frame
// has them.
bool IsViewKey(const wxKeyEvent& key) {
  switch (key.GetKeyCode()) {
    case WXK_LEFT: case WXK_RIGHT: case WXK_UP: case WXK_DOWN: case WXK_PAGEUP: case WXK_PAGEDOWN: case WXK_HOME:
    case WXK_END: case WXK_TAB: case WXK_ESCAPE: case WXK_INSERT: case WXK_DELETE: case WXK_SPACE: case WXK_RETURN:
    case WXK_NUMPAD_ENTER: case WXK_BACK:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CMainFrame::KeyFilter(wxKeyEvent& key) {
  auto* target = dynamic_cast<wxWindow*>(key.GetEventObject());
  wxWindow* top = target != nullptr ? wxGetTopLevelParent(target) : nullptr;
  const bool ours = top == this || dynamic_cast<CFloatingFrame*>(top) != nullptr || IsToolWindowOf(top, this);
  if (key.GetKeyCode() == WXK_F1 && key.GetModifiers() == wxMOD_NONE &&
      (ours || (top != nullptr && (top == objects_manager_ || top == xy_frame_)))) {
    app_.ShowHelp(HelpContextOf(top));  // the page of the window it was pressed in
    return true;
  }
  if (!ours) return false;
  if (key.GetKeyCode() == WXK_TAB && key.ControlDown() && !key.AltDown()) {
    CycleFrames(key.ShiftDown());
    return true;
  }
  if (key.GetKeyCode() == WXK_F4 && key.GetModifiers() == wxMOD_ALT && top != this) {
    // The program closes from any of its windows.
    CallAfter([this] { Close(); });
    return true;
  }
  // A key of the program's actions typed in a floating frame or a tool window is the main
  // frame's command, as its menus' keys are: with Ctrl or Alt any table's (the frames hand on
  // what they do not handle); a plain one the main frame's and the document's, but for the keys
  // the views move and edit by (and letters typed into a text field, which ActionIdForKey leaves).
  // A disabled command takes the key and does nothing, as a greyed menu item would.
  if (top != this) {
    const bool plain = (key.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT)) == 0;
    const int id = !plain ? gui::ActionIdForKey(registry_, key)
                   : IsViewKey(key) ? 0
                                    : gui::ActionIdForKey(registry_, {&frame_actions_, &doc_actions_}, key);
    if (id != 0) {
      if (gui::QueryCommand(*this, id).enabled) {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(this);
        ProcessWindowEvent(command);
      }
      return true;
    }
  }
  if (top != this && dynamic_cast<wxDialog*>(top) == nullptr && key.GetModifiers() == wxMOD_ALT && key.GetKeyCode() >= 'A' &&
      key.GetKeyCode() <= 'Z') {
    // The main menu's letters work from every frame: the main frame becomes active and opens
    // the menu (a letter no menu carries only activates it). The tool windows keep theirs for
    // their own controls.
    ActivateWindow(this);
    const int letter = key.GetKeyCode();
    CallAfter([this, letter] { OpenMenuForLetter(letter); });
    return true;
  }
  if (key.GetKeyCode() == 'P' && key.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
    // The user's own crash report: it ends the program.
    if (app_.MessageBox("Click Yes to create Crash Report and to terminate Vistrane.", gui::Buttons::yes_no,
                        gui::Icon::error) == gui::Answer::yes)
      gui::ForceCrashReport();
    return true;
  }
  return false;
}

void CMainFrame::OpenMenuForLetter(int letter) {
  wxMenuBar* bar = GetMenuBar();
  const int index = bar != nullptr ? MenuIndexForLetter(*bar, letter) : -1;
  if (index < 0) return;
  // Its states as the menu bar would show them, then under its title.
  wxMenu* shown = bar->GetMenu(static_cast<std::size_t>(index));
  UpdateWindowUI(wxUPDATE_UI_RECURSE);
  shown->UpdateUI(this);
  const std::unique_ptr<wxMenu> menu = CopyMenu(*shown);
  const int height = bar->GetSize().y > 0 ? bar->GetSize().y : GetCharHeight() + 8;
  int x = 0;
  for (int i = 0; i < index; ++i) x += GetTextExtent(wxMenuItem::GetLabelText(bar->GetMenuLabel(static_cast<std::size_t>(i)))).x + height;
  const int chosen = app_.GetPrompt().ChooseMenuItem(this, *menu, wxPoint(x, 0));
  if (chosen <= 0) return;
  wxCommandEvent command(wxEVT_MENU, chosen);
  command.SetEventObject(this);
  ProcessWindowEvent(command);
}

CFloatingFrame* CMainFrame::FindFrame(FrameKind kind) const {
  for (CFloatingFrame* f : frames_.ByCreation())
    if (f->Kind() == kind) return f;
  return nullptr;
}

void CMainFrame::ShowDocument() {
  for (CFloatingFrame* f : frames_.ByCreation()) {
    f->AttachDocument(&app_.Doc());
    f->AttachRange(app_.Doc(), app_.Units(), app_.CurrentPalette());
    f->ApplySettings(app_.ModelViewSettings(), app_.SectionViewSettings());
    f->ShowDocument(app_.Doc(), app_.CurrentPalette());
  }
  if (objects_manager_ != nullptr) objects_manager_->AttachDocument(&app_.Doc(), app_.ModelViewSettings().crObjManText);
  variables_->FillLists();
  UpdateBars();
}

void CMainFrame::OpenXyPlotWindow() {
  if (xy_frame_ == nullptr) {
    xy_frame_ = new CXyPlotFrame(this, app_.Units());
    ConnectXyTable(*xy_frame_->Table());
    xy_frame_->Bar()->on_variable_chosen = [this](const CSVarDescriptor* v) {
      app_.Doc().SetXyPlotVariable(app_.Doc().GetCurrentSingleGraph(), v);
    };
    xy_frame_->Bar()->on_plot_chosen = [this](CXyPlotNode* plot) { app_.Doc().SetCurrentXyPlot(plot); };
    // Where the user last left it, else centred.
    if (const CWndPlacement* stored = app_.FrameLayout().GetXyPlotPlacement();
        stored->HasRect())
      xy_frame_->SetSize(stored->normal[0], stored->normal[1], stored->normal[2] - stored->normal[0],
                         stored->normal[3] - stored->normal[1]);
  }
  xy_frame_->ShowPlot(app_.Doc(), app_.XyPlotViewSettings());
  xy_frame_->Show();
  xy_frame_->Raise();
}

void CMainFrame::ConnectXyTable(CXyPlotViewTable& table) {
  table.AttachPlot(&app_.XyTableLayout().widths);
  table.on_widths_changed = [this, &table] { app_.XyTableLayout().widths = table.ColumnWidthsTwips(); };
  table.on_refused = [this](const std::string& text) { app_.MessageBox(text, gui::Buttons::ok, gui::Icon::warning); };
  table.on_copy = [](const std::string& text) { common::CopyTextToClipboard(text); };
  table.clipboard_text = [] { return common::PasteTextFromClipboard().value_or(std::string()); };
  table.on_point_edited = [this](std::size_t index, const Point3& at) {
    CXyPlotSingleGraph* plot = app_.Doc().GetCurrentSingleGraph();
    if (plot == nullptr || index >= plot->children.size()) return;
    app_.Doc().MoveXyPlotPoint(static_cast<CXyPlotPoint*>(plot->children[index].get()), at);
  };
  table.on_point_dragged = [this](std::size_t from, std::size_t to) {
    app_.Doc().MoveXyPlotPointTo(app_.Doc().GetCurrentSingleGraph(), static_cast<long>(from), static_cast<long>(to));
  };
  table.on_points_pasted = [this](const std::vector<Point3>& points) {
    app_.Doc().SetXyPlotUserPoints(app_.Doc().GetCurrentSingleGraph(), points);
  };
}

void CMainFrame::ForgetDocument() {
  // The tables point at the nodes that go.
  DestroyComponentTables();
  if (xy_frame_ != nullptr) xy_frame_->Forget();
  for (CFloatingFrame* f : frames_.ByCreation()) f->ForgetDocument();
  if (objects_manager_ != nullptr) objects_manager_->ForgetDocument();
  // The lists hold the variables as their entries' data.
  for (int id : {kListSectionScalar, kListSectionVector, kListSurface, kListStreamlines, kListVectorColour})
    variables_->List(id)->Clear();
}

void CMainFrame::UpdateBars() {
  // As a command no one answers for: a button without a handler is disabled.
  gui::UpdateToolBar(*standard_, *this);
  gui::UpdateToolBar(*tools_, *this);
  // The palette frame's range buttons.
  if (CFloatingFrame* palette = FindFrame(FrameKind::palette); palette != nullptr && palette->GetToolBar() != nullptr) {
    wxToolBar* bar = palette->GetToolBar();
    for (std::size_t i = 0; i < bar->GetToolsCount(); ++i) {
      const int id = bar->GetToolByPos(static_cast<int>(i))->GetId();
      const gui::CommandState state = gui::QueryCommand(*this, id);
      if (bar->GetToolEnabled(id) != (state.handled && state.enabled)) bar->EnableTool(id, state.handled && state.enabled);
    }
  }
  variables_->UpdateEnabling();
}

void CMainFrame::UpdateFrameTitles(const std::string& doc_title) {
  SetTitle(gui::ToWx(gui::MainFrameTitle("Vistrane", doc_title)));
  for (CFloatingFrame* f : frames_.ByCreation()) f->Retitle(doc_title);
}

void CMainFrame::CloseFloatingFrames() {
  if (objects_manager_ != nullptr) {
    objects_manager_->Hide();
    objects_manager_->Close();
  }
  // Copied: each destruction takes the frame off the lists.
  const std::vector<CFloatingFrame*> frames = frames_.ByCreation();
  for (CFloatingFrame* f : frames) {
    // Off the lists at once (the toolkit destroys the window later, when idle): a frame made
    // meanwhile is never mistaken for it.
    f->Hide();
    OnFrameDestroyed(*f);
    f->Destroy();
  }
}

void CMainFrame::OnFrameActivated(gui::FloatingFrame& frame) {
  auto* f = static_cast<CFloatingFrame*>(&frame);
  if (frames_.IndexOf(f) < 0) return;
  if (f->HasSceneView()) active_scene_ = f;
  frames_.Activated(static_cast<CFloatingFrame*>(&frame));
  // The lists show what the now active view shows.
  variables_->SyncSelection();
}

void CMainFrame::OnFrameDestroyed(gui::FloatingFrame& frame) {
  // Told once: closing every frame takes them off the lists before their windows go.
  if (frames_.IndexOf(static_cast<CFloatingFrame*>(&frame)) < 0) return;
  registry_.Unregister(static_cast<CFloatingFrame*>(&frame)->ViewActions());
  if (auto it = placements_.find(static_cast<CFloatingFrame*>(&frame)); it != placements_.end()) {
    it->second.first->FromPlacement(*it->second.second);
    // A section frame's place goes to the next section frame.
    if (it->first->Kind() == FrameKind::section) app_.FrameLayout().ReleaseSectionPlacement(it->second.first);
    placements_.erase(it);
  }
  if (active_scene_ == &frame) active_scene_ = nullptr;
  // Its steps stay in the history and are passed over while no such view is open.
  if (auto* f = static_cast<CFloatingFrame*>(&frame); f->UndoView() != nullptr)
    app_.Doc().SetUndoableView(f->UndoStepKind(), nullptr);
  frames_.Destroyed(static_cast<CFloatingFrame*>(&frame));
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  if (!app_.CanClose() && event.CanVeto()) {
    event.Veto();
    return;
  }
  app_.SetKeyFilter(nullptr);
  StorePlacements();
  CloseFloatingFrames();
  // The hidden owner frame is a top-level window too: while it stands the program's event loop
  // never ends.
  app_.DestroyOwnerFrame();
  app_.MainFrameClosing();
  Destroy();
}

bool CMainFrame::CopyActiveViewToClipboard() {
  if (active_scene_ == nullptr) return false;
  const wxSize size = active_scene_->View()->GetClientSize();
  gui::TDIBMem dib;
  if (size.x <= 0 || size.y <= 0 || !dib.Create(size.x, size.y, 24, 0) || !active_scene_->RenderImage(dib)) return false;
  wxImage image(size.x, size.y, false);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const gui::RgbQuad p = dib.Pixel(x, y);
      image.SetRGB(x, y, p.red, p.green, p.blue);
    }
  // The desktop's clipboard carries pictures as PNG.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxClipboardLocker lock;
  return !!lock && wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
}

void CMainFrame::ToggleObjectsManager() {
  using objects_manager::CObjectsManagerFrame;
  if (objects_manager_ != nullptr) {
    objects_manager_->Close();
    return;
  }
  CWndPlacement* record = app_.FrameLayout().GetObjectsManagerPlacement();
  auto* frame = new CObjectsManagerFrame(this, app_.File().Title(), &record->pane_size, registry_, app_.GetPrompt(), app_.Units());
  objects_manager_ = frame;
  registry_.Register(frame->Actions());
  frame->on_document_changed = [this] { ShowDocument(); };
  frame->on_closing = [this, frame] {
    registry_.Unregister(frame->Actions());
    StoreObjectsManagerPlacement();
    objects_manager_ = nullptr;
    objects_manager_placement_.reset();
  };
  const gui::Placement stored = record->ToPlacement();
  // Without a stored place the frame opens in the middle of the screen.
  if (!gui::ApplyPlacement(*frame, stored)) frame->Centre();
  frame->ShowPlaced();
  objects_manager_placement_ = std::make_unique<gui::Placement>(stored);
  frame->Track(objects_manager_placement_.get());
  frame->AttachDocument(&app_.Doc(), app_.ModelViewSettings().crObjManText);
  frame->Raise();
}

void CMainFrame::StoreObjectsManagerPlacement() {
  if (objects_manager_ != nullptr && objects_manager_placement_ != nullptr)
    app_.FrameLayout().GetObjectsManagerPlacement()->FromPlacement(*objects_manager_placement_);
}

void CMainFrame::ResetAll() {
  // Without a palette frame one is made first (a result's frames are made with it).
  if (FindFrame(FrameKind::palette) == nullptr && app_.HasResult()) CreateResultFrames();
  Move(1, 1);
  int n = 0;
  for (CFloatingFrame* f : frames_.ByCreation()) {
    if (f->IsIconized()) f->Iconize(false);
    // Each frame its own default size (the palette frame's is narrow), then the places.
    f->SetSize(f->OwnDefaultSize());
    PlaceByDefault(*f, ++n);
    f->Show();
  }
}

}  // namespace viewer::shell
