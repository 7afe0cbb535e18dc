#include "shell/main_frame.hpp"

#include <wx/clipbrd.h>
#include <wx/imagpng.h>

#include "platform/gui/action_builders.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/dib_image.hpp"
#include "platform/gui/documents.hpp"
#include "platform/gui/wx_text.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_host.hpp"
#include "shell/command_ids.hpp"
#include "dialogs/board_table_dialog.hpp"
#include "dialogs/data_centre_dialog.hpp"
#include "shell/options_dialog.hpp"
#include "shell/visual_bar.hpp"
#include "shell/xy_plot_frame.hpp"
#include "objects-manager/objects_manager_frame.hpp"

namespace viewer::shell {

CMainFrame::CMainFrame(CAppObj& app)
    : gui::RoutingFrame(nullptr, wxID_ANY, gui::ToWx(gui::MainFrameTitle("Vistrane", "")), wxPoint(1, 1),
                        wxSize(520, 80), wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)),
      app_(app),
      keys_{*this, app_, registry_, frame_actions_, doc_actions_, [this]() -> const wxWindow* { return ObjectsManager(); },
            [this]() -> const wxWindow* { return XyPlotFrame(); }, [this](const wxWindow* top) { return HelpContextOf(top); },
            [this](bool backward) { CycleFrames(backward); }, [this] { ActivateWindow(this); },
            [this](int letter) { OpenMenuForLetter(letter); }} {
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
  section_tools_.SetToolWindowFrameHeight(visual_bar_->GetSize().y - visual_bar_->GetClientSize().y);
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
  app_.Doc().views_updated = [this](std::uint64_t h) { OnDocumentHints(h); };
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
    if (menus_.IsWindowMenu(e.GetMenu())) RebuildWindowMenu();
    e.Skip();
  });
  Bind(wxEVT_ICONIZE, [this](wxIconizeEvent& e) {
    // The floating frames go and come with the main frame.
    ShowAllFrames(!e.IsIconized(), false);
    e.Skip();
  });
  app_.SetKeyFilter([this](wxKeyEvent& key) { return keys_.Filter(key); });
  // The main frame comes back where it stood (its size follows from the bars).
  if (const CWndPlacement* main = app_.FrameLayout().GetMainFramePlacement(); main->state == 0)
    Move(main->normal[0], main->normal[1]);
  // Where it was left on a larger screen, perhaps; then the visual bar off it.
  KeepOnScreen(*this, false);
  KeepOnScreen(*visual_bar_, !app_.FrameLayout().GetVisualBarPlacement()->HasRect());
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  gui::AcceptFileDrops(this, [this](const std::vector<std::string>& paths) { OpenDropped(paths); });
}

CMainFrame::~CMainFrame() {
  app_.Doc().views_updated = nullptr;
}

void CMainFrame::OpenDropped(const std::vector<std::string>& paths) {
  // The first file only: one document at a time.
  if (paths.empty()) return;
  ActivateWindow(this);
  app_.OpenDocumentFile(paths.front());
}

void CMainFrame::ShowDocument() {
  for (CFloatingFrame* f : frames_.ByCreation()) {
    f->AttachDocument(&app_.Doc());
    f->AttachRange(app_.Doc(), app_.Units(), app_.CurrentPalette());
    f->ApplySettings(app_.ModelViewSettings(), app_.SectionViewSettings());
    f->ShowDocument(app_.Doc(), app_.CurrentPalette());
  }
  if (ObjectsManager() != nullptr) ObjectsManager()->AttachDocument(&app_.Doc(), app_.ModelViewSettings().crObjManText);
  variables_->FillLists();
  UpdateBars();
}

void CMainFrame::ForgetDocument() {
  // The tables point at the nodes that go.
  DestroyComponentTables();
  if (xy_plot_.Frame() != nullptr) xy_plot_.Frame()->Forget();
  for (CFloatingFrame* f : frames_.ByCreation()) f->ForgetDocument();
  if (ObjectsManager() != nullptr) ObjectsManager()->ForgetDocument();
  // The lists hold the variables as their entries' data.
  for (int id : {kListSectionScalar, kListSectionVector, kListSurface, kListStreamlines, kListVectorColour})
    variables_->List(id)->Clear();
}

void CMainFrame::UpdateFrameTitles(const std::string& doc_title) {
  SetTitle(gui::ToWx(gui::MainFrameTitle("Vistrane", doc_title)));
  for (CFloatingFrame* f : frames_.ByCreation()) f->Retitle(doc_title);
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

}  // namespace viewer::shell
