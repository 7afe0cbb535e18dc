#include "shell/doc_commands.hpp"

#include <cfloat>

#include "document/plot_nodes.hpp"
#include "shell/command_ids.hpp"

namespace viewer::shell {

namespace {
constexpr int kKindSection = 3;
}  // namespace

CPlotSection* CDocCommands::CurrentKindSection() const {
  if (doc_.current_kind != kKindSection) return nullptr;
  auto* node = dynamic_cast<CObjManSection*>(doc_.current_node);
  return node != nullptr ? node->section.get() : nullptr;
}

CDocCommands::CDocCommands(CPlot3DDoc& doc, std::function<CSVarDescriptor*()> palette_variable,
                           std::function<void()> changed)
    : doc_(doc),
      palette_variable_(std::move(palette_variable)),
      changed_(std::move(changed)) {
  // Sections.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(doc_.sections != nullptr); }, kCmdCreateSection);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (doc_.AddSection("", true, nullptr, nullptr) != nullptr) Changed();
  }, kCmdCreateSection);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CurrentKindSection() != nullptr); }, kCmdSetPosition);
  Bind(wxEVT_MENU, [](wxCommandEvent&) {}, kCmdSetPosition);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    const CPlotSection* s = CurrentKindSection();
    e.Enable(s != nullptr);
    e.Check(s != nullptr && s->normal() == e.GetId() - kCmdZNormal);
  }, kCmdZNormal, kCmdXNormal);
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    CPlotSection* s = CurrentKindSection();
    if (s == nullptr) return;
    doc_.BeginViewChange(kUndoSections);
    const std::uint64_t hints = doc_.SetSectionNormal(e.GetId() - kCmdZNormal, s);
    if (hints != 0) doc_.UpdateViews(hints);
    doc_.EndViewChange();
    Changed();
  }, kCmdZNormal, kCmdXNormal);

  // Palette ranges.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(palette_variable_() != nullptr); }, kCmdDefaultRange);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(palette_variable_() != nullptr); }, kCmdFrameRange);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (CSVarDescriptor* v = palette_variable_()) {
      doc_.SetSectionRange(v, v->domain_min, v->domain_max);
      Changed();
    }
  }, kCmdDefaultRange);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (CSVarDescriptor* v = palette_variable_()) {
      doc_.SetSectionRange(v, v->frame_range().min, v->frame_range().max);
      Changed();
    }
  }, kCmdFrameRange);
  const auto section_range = [this](double& lo, double& hi) -> CSVarDescriptor* {
    const CPlotSection* s = doc_.GetCurrentSection();
    if (s == nullptr || s->scalar_variable() == nullptr || !s->extremes().valid) return nullptr;
    lo = s->extremes().min, hi = s->extremes().max;
    if (!(lo < DBL_MAX && hi > -DBL_MAX)) return nullptr;
    return doc_.FindVariable(s->scalar_variable()->name());
  };
  Bind(wxEVT_UPDATE_UI, [section_range](wxUpdateUIEvent& e) {
    double lo, hi;
    e.Enable(section_range(lo, hi) != nullptr);
  }, kCmdSectionRange);
  Bind(wxEVT_MENU, [this, section_range](wxCommandEvent&) {
    double lo, hi;
    if (CSVarDescriptor* v = section_range(lo, hi)) {
      doc_.SetSectionRange(v, lo, hi);
      Changed();
    }
  }, kCmdSectionRange);

  // Display modes of the whole components tree.
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, kCmdDisplayModeFirst, kCmdDisplayModeLast);
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    if (!doc_.component_root) return;
    doc_.ApplyNodeCommand(doc_.component_root.get(), e.GetId() - kCmdDisplayModeFirst);
    Changed();
  }, kCmdDisplayModeFirst, kCmdDisplayModeLast);

  // Unhiding: entry n of the recently hidden, the newest first.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    e.Enable(doc_.RecentlyHiddenCount() > static_cast<std::size_t>(e.GetId() - kCmdUnhideFirst));
  }, kCmdUnhideFirst, kCmdUnhideLast);
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    if (doc_.UnhideRecent(static_cast<std::size_t>(e.GetId() - kCmdUnhideFirst))) Changed();
  }, kCmdUnhideFirst, kCmdUnhideLast);

  // Undo and redo of the plotting state.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(doc_.CanUndo()); }, wxID_UNDO);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(doc_.CanRedo()); }, wxID_REDO);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (doc_.UndoViewChange()) Changed();
  }, wxID_UNDO);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (doc_.RedoViewChange()) Changed();
  }, wxID_REDO);
}

}  // namespace viewer::shell
