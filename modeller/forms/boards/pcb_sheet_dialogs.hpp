// The small dialogs the PCB layout sheet opens over itself, without a window: a cut-out, a layer
// of the stack, the clone grid and a reference designator already in use. Each works on its own
// copy and hands the result to the page through its callback on OK; Cancel hands back nothing.
#pragma once

#include <functional>
#include <string>

#include "modeller/forms/frame/name_conflict_form.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/objects/boards/classic_board_model.hpp"

namespace modeller {

namespace pcb_cutout_controls {
inline constexpr int kName = 12329, kXmin = 12377, kXmax = 12376, kYmin = 12385, kYmax = 12384;
}
namespace pcb_layer_controls {
inline constexpr int kThickness = 12367, kMode = 12327, kLayerK = 12347, kNonMetalK = 12354, kMetalK = 12351;
inline constexpr int kPercent = 12328, kLayerMaterial = 12348, kMetalMaterial = 12352, kNonMetalMaterial = 12355;
}
namespace pcb_clone_controls {
inline constexpr int kCountX = 12378, kPitchX = 12380, kCountY = 12386, kPitchY = 12388, kTotal = 12371;
}

class CPcbCutoutDlgForm : public CPropDlgBaseForm {
 public:
  using Done = std::function<void(const CPcbBoardCutout_Rect&)>;
  CPcbCutoutDlgForm(FormHost host, const CPcbBoardCutout_Rect& start, Done done);

 protected:
  Check Validate() override;
  void StoreProperties() override;

 private:
  CPcbBoardCutout_Rect cut_;
  Done done_;
};

class CPcbLayerDlgForm : public CPropDlgBaseForm {
 public:
  using Done = std::function<void(const CPcbBoardLayer&)>;
  CPcbLayerDlgForm(FormHost host, const CPcbBoardLayer& start, Done done);

 protected:
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;

 private:
  // Percentage mode: the layer's conductivity from the metal share, shown as typed.
  void RecomputeLayerConductivity();

  CPcbBoardLayer layer_;
  double percent_ = 0;
  Done done_;
};

class CPcbCloneDlgForm : public CPropDlgBaseForm {
 public:
  using Done = std::function<void(int count_x, int count_y, double pitch_x, double pitch_y)>;
  CPcbCloneDlgForm(FormHost host, Done done);

 protected:
  void AfterLoad() override { ShowTotal(); }
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;

 private:
  // The count of copies the two typed counts make (none while either is no count).
  void ShowTotal();
  double count_[2] = {1, 1}, pitch_[2] = {0, 0};
  Done done_;
};

// A taken designator: OK takes a typed name only when it is free, else proposes another.
class CRefDesConflictForm : public CPropDlgBaseForm {
 public:
  using Done = std::function<void(const std::string&)>;
  CRefDesConflictForm(FormHost host, std::function<bool(const std::string&)> is_free, const std::string& name,
                      Done done);
  std::string Label() const { return conflict_.Label(); }

 protected:
  Check Validate() override;
  void StoreProperties() override;

 private:
  CNameConflictForm conflict_;
  Done done_;
};

}  // namespace modeller
