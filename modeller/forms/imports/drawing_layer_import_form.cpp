#include "modeller/forms/imports/drawing_layer_import_form.hpp"

#include <algorithm>

#include <memory>

#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace lc = layer_import_controls;

CLayerImportDlgForm::CLayerImportDlgForm(FormHost host, LayerImportDone done)
    : CPropDlgBaseForm(host), state_(host.units->Category(unit_categories::kLength)), done_(std::move(done)) {
  SetCaption(state_.Caption());
  AddButton(lc::kOpen);
  AddButton(lc::kImportAndExit).enabled = false;
  AddButton(lc::kPreview);
  Controls().Add(lc::kLayers, ControlKind::kChoice).value = -1;
  FormControl& units = Controls().Add(lc::kUnits, ControlKind::kChoice);
  units.items = state_.UnitNames();
  units.value = state_.DrawingUnitIndex();
  AddField(lc::kThickness, unit_categories::kLength, &thickness_);
  AddChoice(lc::kMaterial, &material_, {kLayerMaterials.begin(), kLayerMaterials.end()});
  AddCheck(lc::kInverted, &inverted_);
}

void CLayerImportDlgForm::OnOpen() { ShowState(); }

void CLayerImportDlgForm::AfterLoad() { ShowState(); }

void CLayerImportDlgForm::ShowState() {
  SetCaption(state_.Caption());
  FormControl& list = *Control(lc::kLayers);
  list.items.clear();
  for (const LayerListItem& item : state_.Items()) list.items.push_back(item.name);
  list.value = state_.Caret();
  Control(lc::kUnits)->shown = state_.UnitsShown();
  Control(lc::kUnits)->value = state_.DrawingUnitIndex();
  Enable(lc::kImportAndExit, state_.ImportEnabled());
}

void CLayerImportDlgForm::OpenFile() {
  if (Host().prompt == nullptr) return;
  common::OpenFileRequest request;
  request.title = "Select Gerber or DXF File";
  request.filter = kLayerImportFilter;
  request.extension = "gbr";
  request.initialFolder = state_.Path().empty() ? "" : state_.Path().substr(0, state_.Path().find_last_of("\\/") + 1);
  const std::optional<std::string> path = Host().prompt->ChooseOpenFile(request);
  if (!path || path->empty()) return;
  state_.Open(*path, *Host().prompt);
  // The first layer carries the caret and is the one chosen, as a click on it would.
  selected_.clear();
  if (state_.Caret() >= 0) selected_.push_back(state_.Caret());
  ShowState();
}

PressOutcome CLayerImportDlgForm::OnControl(const ControlEvent& event) {
  switch (event.id) {
    case lc::kLayers:
      state_.SetCaret(Control(lc::kLayers)->value);
      selected_.assign(1, state_.Caret());
      ShowState();
      return std::nullopt;
    case lc::kUnits: state_.SetDrawingUnit(Control(lc::kUnits)->value); return std::nullopt;
    case lc::kOpen: OpenFile(); return PressOutcome::Done(false);
    case lc::kImportAndExit: return Ok();
    case lc::kPreview: state_.AdvanceOrientation(); return PressOutcome::Done(false);
    default: return PressOutcome::Unknown();
  }
}

bool CLayerImportDlgForm::ChooseSeveral(int id, const std::vector<int>& rows) {
  const int count = static_cast<int>(state_.Items().size());
  if (id != lc::kLayers || rows.empty() || std::any_of(rows.begin(), rows.end(), [count](int r) { return r < 0 || r >= count; }))
    return false;
  if (Choose(lc::kLayers, rows.front())) return false;
  std::vector<std::int32_t> chosen;
  // In list order, each once, as the list's own selection is.
  for (int r = 0; r < count; ++r)
    if (std::find(rows.begin(), rows.end(), r) != rows.end()) chosen.push_back(r);
  SelectLayers(std::move(chosen));
  return true;
}

Check CLayerImportDlgForm::Validate() {
  switch (state_.ImportAndExit(thickness_, selected_, material_, inverted_ != 0)) {
    case CLayerImportState::Refusal::kThickness: return WarnAndFocus(form_messages::kGreaterThanZero, lc::kThickness);
    case CLayerImportState::Refusal::kNoLayer:
      return Refusal{0, CLayerImportState::RefusalText(CLayerImportState::Refusal::kNoLayer), lc::kLayers};
    default: return std::nullopt;
  }
}

void CLayerImportDlgForm::StoreProperties() {
  if (done_) done_(state_);
}

void RegisterLayerImportDialog(ModelServices& services) {
  services.layerImportDialog = [](FormHost host, LayerImportDone done) -> std::shared_ptr<CPropDlgBaseForm> {
    return std::make_shared<CLayerImportDlgForm>(std::move(host), std::move(done));
  };
}

}  // namespace modeller
