#include "modeller/forms/imports/hvac_import_form.hpp"

#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace hc = hvac_import_controls;

CHvacImportDlgForm::CHvacImportDlgForm(FormHost host, HvacImportMemory& memory, const std::string& current_folder,
                                       LogLine log)
    : CPropDlgBaseForm(std::move(host)),
      state_(memory, current_folder, IsReadableFile),
      log_(std::move(log)),
      threshold_(state_.threshold) {
  SetCaption("Import HVAC Model");
  for (const int edit : {hc::kBlocks, hc::kInlets, hc::kExhausts}) Controls().Add(edit, ControlKind::kEdit);
  AddField(hc::kThreshold, unit_categories::kNone, &threshold_);
  for (const int button : {hc::kBrowseBlocks, hc::kBrowseInlets, hc::kBrowseExhausts}) AddButton(button);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
}

void CHvacImportDlgForm::AfterLoad() {
  for (const int edit : {hc::kBlocks, hc::kInlets, hc::kExhausts}) Control(edit)->text = *state_.PathOf(edit);
}

void CHvacImportDlgForm::TakeEdits() {
  for (const int edit : {hc::kBlocks, hc::kInlets, hc::kExhausts}) *state_.PathOf(edit) = Control(edit)->text;
}

PressOutcome CHvacImportDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (!event.Pressed() || state_.PathOf(id) == nullptr) return PressOutcome::Unknown();
  TakeEdits();  // the chooser starts at what the edit holds now
  // A cancelled chooser (or none to ask) leaves the edit as it was.
  if (Host().prompt != nullptr) state_.Browse(id, *Host().prompt);
  AfterLoad();
  return PressOutcome::Done(false);
}

Check CHvacImportDlgForm::Validate() {
  common::ScriptedPrompt silent;
  common::IUserPrompt& prompt = Host().prompt != nullptr ? *Host().prompt : silent;
  TakeEdits();
  state_.threshold = threshold_;
  const CHvacImportState::Outcome outcome = state_.Import(prompt, log_, tables_);
  // The message was shown with its error icon: the refusal only puts the user back at the edit.
  if (!outcome.ok) return Refusal{0, {}, outcome.focus};
  return std::nullopt;
}

}  // namespace modeller
