#include "shell/main_frame.hpp"

#include <wx/menu.h>

#include "platform/gui/app.hpp"
#include "platform/gui/documents.hpp"
#include "platform/gui/wx_text.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"

namespace viewer::shell {

CMainFrame::CMainFrame(CAppObj& app)
    : gui::RoutingFrame(nullptr, wxID_ANY, gui::ToWx(gui::MainFrameTitle("Vistrane", "")), wxPoint(1, 1),
                        wxSize(520, 80), wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)),
      app_(app) {
  BuildMenus();
  CreateStatusBar();
  bars_ = std::make_unique<gui::BarManager>(this);
  transient_bar_ = new gui::ToolWindow(this, "Transient");
  SetRouteTargets([this] { return std::vector<wxEvtHandler*>{&app_.DocumentManager()}; });

  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    // Playing time steps needs at least two of them.
    const bool steps = app_.Doc().frame_count() >= 2;
    e.Enable(steps);
    e.Check(steps && transient_bar_->IsShown());
  }, kCmdTransientBar);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (app_.Doc().frame_count() < 2) return;
    transient_bar_->Show(!transient_bar_->IsShown());
  }, kCmdTransientBar);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  gui::AcceptFileDrops(this, [this](const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    Raise();
    app_.OpenDocumentFile(paths.front());
  });
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::BuildMenus() {
  auto* file = new wxMenu;
  file->Append(wxID_OPEN, "&Open...\tCtrl+O");
  file->AppendSeparator();
  file->Append(kCmdSaveImageAs, "Save &Image As");
  file->AppendSeparator();
  file->Append(wxID_EXIT, "E&xit");
  app_.DocumentManager().History().UseMenu(file);
  app_.DocumentManager().History().AddFilesToMenu(file);
  auto* view = new wxMenu;
  view->AppendCheckItem(kCmdTransientBar, "&Transient Bar\tT");
  auto* window = new wxMenu;
  window->Append(kCmdMinimizeAll, "&Minimize All");
  window->Append(kCmdRestoreAll, "&Restore All");
  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(view, "&View");
  bar->Append(window, "&Window");
  SetMenuBar(bar);
}

bool CMainFrame::CreateResultFrames() {
  const std::string title = app_.File().Title();
  for (FrameKind kind : {FrameKind::model, FrameKind::section, FrameKind::palette}) {
    if (FindFrame(kind) != nullptr) continue;
    if (!AddFloatingFrame(new CFloatingFrame(this, this, kind, title))) return false;
  }
  return true;
}

bool CMainFrame::AddFloatingFrame(CFloatingFrame* frame) {
  frames_.Add(frame);
  frame->Show();
  return true;
}

CFloatingFrame* CMainFrame::FindFrame(FrameKind kind) const {
  for (CFloatingFrame* f : frames_.ByCreation())
    if (f->Kind() == kind) return f;
  return nullptr;
}

void CMainFrame::UpdateFrameTitles(const std::string& doc_title) {
  SetTitle(gui::ToWx(gui::MainFrameTitle("Vistrane", doc_title)));
  for (CFloatingFrame* f : frames_.ByCreation()) f->Retitle(doc_title);
}

void CMainFrame::CloseFloatingFrames() {
  // Copied: each destruction takes the frame off the lists.
  const std::vector<CFloatingFrame*> frames = frames_.ByCreation();
  for (CFloatingFrame* f : frames) f->Destroy();
}

void CMainFrame::OnFrameActivated(gui::FloatingFrame& frame) {
  frames_.Activated(static_cast<CFloatingFrame*>(&frame));
}

void CMainFrame::OnFrameDestroyed(gui::FloatingFrame& frame) {
  frames_.Destroyed(static_cast<CFloatingFrame*>(&frame));
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  if (!app_.CanClose() && event.CanVeto()) {
    event.Veto();
    return;
  }
  CloseFloatingFrames();
  app_.MainFrameClosing();
  Destroy();
}

}  // namespace viewer::shell
