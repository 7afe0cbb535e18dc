// The two dialogs of File > Import > DXF File... without a window: "DXF Import Options" (how the
// drawing's entities are grouped) and "Component Type" (the property kind of each component
// made, asked per component until "Assume this type for all components" is ticked). One set of
// them serves one import: the kind remembered for each class of outline carries from one
// component to the next. The window layer runs each form modally through `run`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/imports/dxf-outline/dxf_outline.hpp"

namespace modeller {

namespace dxf_outline_controls {
inline constexpr int kOptionsDialog = 193, kTypeDialog = 192;
inline constexpr int kMethod = 10078;  // the radio group: "&Layers", "&Colors", "&Entities"
inline constexpr int kName = 10076, kKinds = 10080, kAssumeForAll = 10074, kProperties = 10079;
inline constexpr int kUnit = 10081;  // "DXF Drawing Unit": the length units, the current one chosen
}  // namespace dxf_outline_controls

// Which kinds a mode lists: 0 (and above 4) all, 1 planar and side, 2 volume and side, 3 planar
// inside the enclosure, 4 volume inside it.
std::vector<std::int32_t> DxfKindsForMode(std::int32_t mode);

class CDxfOptionsDlgForm : public CPropDlgBaseForm {
 public:
  explicit CDxfOptionsDlgForm(FormHost host);
  std::int32_t Method() const { return method_; }

 private:
  std::int32_t method_ = kDxfByLayer;
};

// Asked when the drawing's header gives no unit: the program's length units, the current one
// chosen first.
class CDxfUnitDlgForm : public CPropDlgBaseForm {
 public:
  explicit CDxfUnitDlgForm(FormHost host);
  double MetresPerUnit() const;

 private:
  std::int32_t unit_ = 0;
};

// The kind remembered per mode; an import starts at 0, 7, 8, 3, 0.
using DxfRememberedKinds = std::array<std::int32_t, 5>;
inline constexpr DxfRememberedKinds kDxfFirstKinds{0, 7, 8, 3, 0};

// The chosen kind's property set in that kind's own dialog for the component; true on its OK.
using DxfEditKindSet = std::function<bool(CModelProps& set, CCompObj& component)>;

// One run for one component: its name shown, the mode's kinds listed with the remembered one
// chosen; "&Continue" (OK) remembers the chosen kind for the mode; "&Properties..." edits the
// import's set of the chosen kind, enabled only for a kind with a dialog (and an editor given).
class CDxfCompTypeDlgForm : public CPropDlgBaseForm {
 public:
  CDxfCompTypeDlgForm(FormHost host, const DxfRememberedKinds& remembered, std::int32_t mode, CCompObj& component,
                      CDxfKindPrototypes* kinds = nullptr, DxfEditKindSet edit = nullptr);
  const DxfRememberedKinds& Remembered() const { return remembered_; }
  std::int32_t Mode() const { return mode_; }
  bool AssumeForAll() const { return assume_ != 0; }
  const std::vector<std::int32_t>& Listed() const { return listed_; }

 protected:
  void AfterLoad() override;
  void StoreProperties() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  // The set "Properties..." would edit: the chosen kind's, when that kind has a dialog.
  CModelProps* EditableSet();
  DxfRememberedKinds remembered_;
  std::int32_t mode_ = 0, row_ = -1, assume_ = 0;
  CCompObj& component_;
  CDxfKindPrototypes* kinds_;
  DxfEditKindSet edit_;
  std::vector<std::int32_t> listed_;
};

// What BuildDxfOutlineGroup asks, answered by the two forms; `run` shows one modally and tells
// whether it ended with OK.
class CDxfOutlineDialogs : public IDxfOutlineImportUi {
 public:
  using RunModal = std::function<bool(const std::shared_ptr<CPropDlgBaseForm>& form)>;
  CDxfOutlineDialogs(FormHost host, RunModal run, DxfEditKindSet edit = nullptr);
  bool ChooseMethod(std::int32_t& method) override;
  // "&Stop" leaves the remembered kind as it was and the import goes on.
  void ChooseKind(CCompObj& component, bool flat, std::int32_t& kind, bool& assume_for_all,
                  CDxfKindPrototypes& kinds) override;
  bool ChooseUnit(double& metres_per_unit) override;

 private:
  FormHost host_;
  RunModal run_;
  DxfEditKindSet edit_;
  DxfRememberedKinds remembered_ = kDxfFirstKinds;
};

}  // namespace modeller
