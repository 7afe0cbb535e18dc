#include "modeller/ui/dialogs/imports/idf_import_wizard.hpp"

#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "modeller/objects/boards/layered_board.hpp"
#include "platform/gui/work_progress.hpp"

namespace modeller::ui {

namespace {

// The steps ConvertBoard reports for a description: one per outline or cutout section, one per
// drilled hole (the holes' section, index -1, counts its lines).
int DescriptionSteps(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  for (int skip = 0; skip < 2 && std::getline(in, line); ++skip) {
  }
  int steps = 0;
  while (std::getline(in, line)) {
    std::istringstream header(line);
    long index = 0, count = 0;
    if (!(header >> index >> count) || count < 0) break;
    steps += index < 0 ? static_cast<int>(std::min(count, 1000000L)) : 1;
    for (long i = 0; i < count && std::getline(in, line); ++i) {
    }
  }
  return std::max(steps, 1);
}

// ConvertBoard's report carries no context to hand the run over in: each conversion's worker
// thread keeps its own run under way (the module reports on the thread that called it), so that
// two main windows' conversions do not meet.
struct BoardRun {
  gui::IWorkProgress* progress = nullptr;
  int steps = 1;
  int calls = 0;
};
thread_local BoardRun* g_board_run = nullptr;

int BoardProgress(double) {
  BoardRun* run = g_board_run;
  if (run == nullptr || run->progress == nullptr) return 0;
  const int percent = std::min(100, ++run->calls * 100 / run->steps);
  run->progress->SetProgress("Building board - " + std::to_string(percent) + "%", percent);
  return run->progress->TerminationRequested() ? 1 : 0;
}

}  // namespace

BoardConverter ConvertBoardWithProgress(wxWindow* parent, int (*convertBoard)(const char*, const char*, int (*)(double))) {
  if (convertBoard == nullptr) return {};
  return [parent, convertBoard](const std::string& description, const std::string& stl) {
    BoardRun run;
    run.steps = DescriptionSteps(description);
    int result = kBoardNotMade;
    const bool kept = gui::RunWithProgress(parent, "Please Wait..", gui::WorkThread::Own, [&](gui::IWorkProgress& p) {
      run.progress = &p;
      p.SetProgress("Building board - 0%", 0);
      g_board_run = &run;
      result = convertBoard(description.c_str(), stl.c_str(), &BoardProgress);
      g_board_run = nullptr;
      p.SetProgress("Done.", 100);
    });
    return kept ? result : kBoardStopped;
  };
}

wxBitmap IdfWizardPicture() {
  wxBitmap picture(110, 300);
  wxMemoryDC dc(picture);
  dc.SetBackground(wxBrush(wxColour(0, 64, 96)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(200, 170, 60), 2));
  dc.SetBrush(wxBrush(wxColour(20, 120, 60)));
  dc.DrawRectangle(12, 90, 86, 120);  // the board
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(wxColour(40, 40, 40)));
  dc.DrawRectangle(24, 104, 30, 22);  // parts
  dc.DrawRectangle(62, 104, 24, 14);
  dc.DrawRectangle(24, 140, 18, 40);
  dc.SetBrush(wxBrush(wxColour(180, 150, 90)));
  dc.DrawRectangle(54, 150, 32, 10);
  dc.DrawCircle(74, 188, 8);
  dc.SelectObject(wxNullBitmap);
  return picture;
}

CIdfImportWizard::CIdfImportWizard(wxWindow* parent, IdfWizardServices services)
    : wxWizard(parent, wxID_ANY, "IDF Import", IdfWizardPicture()), services_(std::move(services)) {
  files_ = new CIdfFilesPage(this, services_);
  progress_ = new CIdfProgressPage(this, services_, *files_);
  settings_ = new CIdfSettingsPage(this, services_, *progress_);
  wxWizardPageSimple::Chain(files_, progress_);
  wxWizardPageSimple::Chain(progress_, settings_);
  for (wxWizardPage* page : {static_cast<wxWizardPage*>(files_), static_cast<wxWizardPage*>(progress_),
                             static_cast<wxWizardPage*>(settings_)})
    GetPageAreaSizer()->Add(page);
  Bind(wxEVT_WIZARD_PAGE_CHANGING, &CIdfImportWizard::OnChanging, this);
  Bind(wxEVT_WIZARD_PAGE_CHANGED, &CIdfImportWizard::OnChanged, this);
}

void CIdfImportWizard::OnChanging(wxWizardEvent& event) {
  wxWizardPage* page = event.GetPage();
  const bool forward = event.GetDirection();
  if (page == files_) {
    if (forward && !files_->Leave()) event.Veto();
  } else if (page == progress_) {
    if (forward && !progress_->State().CanGoNext()) event.Veto();
    if (!forward) progress_->Back();  // coming back loads the files anew
  } else if (page == settings_) {
    if (!forward) {
      settings_->Back();
      return;
    }
    // Finish: the board, or the wizard stays.
    result_ = settings_->Finish();
    if (!result_) event.Veto();
  }
}

void CIdfImportWizard::OnChanged(wxWizardEvent& event) {
  if (event.GetPage() == progress_) progress_->Entered();
  if (event.GetPage() == settings_) settings_->Entered();
}

common::Ref<CNewPcbObj> CIdfImportWizard::Run() {
  result_ = {};
  if (!RunWizard(files_)) return {};
  return result_;
}

}  // namespace modeller::ui
