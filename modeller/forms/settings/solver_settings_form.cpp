#include "modeller/forms/settings/solver_settings_form.hpp"

#include <stdexcept>

#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/solver_settings.hpp"

namespace modeller {

namespace {
constexpr int kSolverSelectionPage = 1;

CKelviaDoc& WithSolverSettings(CKelviaDoc& doc) {
  if (doc.GetSolverSettings() == nullptr) throw std::logic_error("Solver Settings opened on a document without settings");
  return doc;
}
}  // namespace

CSolverSettingsDlgForm::CSolverSettingsDlgForm(CKelviaDoc& doc, SheetHost host, double suggestedCourant)
    : CSettingsSheetForm(std::move(host), "Solver Settings"), doc_(WithSolverSettings(doc)) {
  auto steady = std::make_unique<CSSSteadyPageForm>(doc_, suggestedCourant, [this](CSettingsSheetForm& sheet, bool transient) {
    if (plot_ != nullptr) plot_->SetTransient(sheet, transient);
    if (restart_ != nullptr) restart_->SetTransient(sheet, transient);
  });
  steady_ = steady.get();
  AddPage(std::move(steady));
  AddPage(std::make_unique<CSSSolMethodPageForm>(doc_));
  auto plot = std::make_unique<CSSPlotPageForm>(doc_, PageCount());
  plot_ = plot.get();
  AddPage(std::move(plot));
  auto restart = std::make_unique<CSSRestartPageForm>(doc_, PageCount());
  restart_ = restart.get();
  AddPage(std::move(restart));
  // The multigrid pages, out of the tab row until the expert keys ask for them. "Use AMG" and the
  // Solver Selection page's "Fast" follow each other.
  const int firstAmg = PageCount();
  for (int entry : {CSolverSettings::kAmgPressure, CSolverSettings::kAmgTemperature}) {
    const int choice = entry == CSolverSettings::kAmgPressure ? solver_method_controls::kPressureSolver
                                                               : solver_method_controls::kTemperatureSolver;
    auto amg = std::make_unique<CSSAMGPageForm>(doc_, entry, PageCount(), [this, choice](CSettingsSheetForm&, bool on) {
      if (IsPageMade(kSolverSelectionPage)) Controls().FindIn(choice, kSolverSelectionPage)->value = on ? 1 : 0;
    });
    amg_[static_cast<std::size_t>(entry)] = amg.get();
    AddPage(std::move(amg));
  }
  HidePagesFrom(firstAmg);
  const int last = RememberedPage(kMemoryName);
  SetStartPage(last >= 0 && last < firstAmg ? last : 0);
}

PressOutcome CSolverSettingsDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  // The first expert keys add the multigrid pages (and do nothing else); later ones go to the page.
  if (id == sheet_controls::kExpertKeys && !amgShown_) {
    amgShown_ = true;
    RevealPages();
    return PressOutcome::Done(false);
  }
  PressOutcome out = CSettingsSheetForm::OnControl(event);
  namespace smc = solver_method_controls;
  if (!out.refusal && (id == smc::kPressureSolver || id == smc::kTemperatureSolver) && ActivePage() == kSolverSelectionPage) {
    const std::size_t entry = id == smc::kPressureSolver ? CSolverSettings::kAmgPressure : CSolverSettings::kAmgTemperature;
    amg_[entry]->SetUseAmg(*this, At(id).value == 1);
  }
  return out;
}

CSolverSettings& CSolverSettingsDlgForm::Settings() { return *doc_.GetSolverSettings(); }

void CSolverSettingsDlgForm::StoreProperties() {
  CCommit commit = doc_.Commit(CommitKind::kProject, "Solver Settings");
  commit.Stage(Change::kSettings);
  StoreMadePages();
  commit.Also(doc_hints::kSolverSettingsClosed);
  commit.Push();
}

void CSolverSettingsDlgForm::NotifyModified(bool accepted) {
  RememberPage(kMemoryName, ActivePage());
  if (accepted) return;  // the stores' commit told the views
  // Cancel stores nothing and leaves the project as it was; the views are still told.
  doc_.TellSolverSettingsClosed();
}

}  // namespace modeller
