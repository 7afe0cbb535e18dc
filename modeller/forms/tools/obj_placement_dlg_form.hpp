// "Distance Toolkit": the document's reference point and, while an object is current, the
// distances from it to the object's minimum, centre, maximum and origin along x, y and z. Typing
// a distance moves the object (Move) or one of its faces (Resize) so that the distance holds;
// Apply and Close give the object what was typed, each in one undo step. Modeless: it follows
// the document's notifications while open.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/document/settings/ref_points.hpp"
#include "modeller/forms/tools/tool_dlg_form.hpp"

namespace modeller {

namespace placement_controls {
inline constexpr int kDialog = 214, kPage = 180;
inline constexpr int kPointLabel = 10276, kEditPoint = cmd::kSetReferencePoint;  // runs that command
inline constexpr int kPoint[3] = {10277, 10278, 10279};
inline constexpr int kHeader = 10030, kUnitLabel = 10032, kMove = 10029, kResize = 10031;
inline constexpr int kApply = 10017, kClose = 1;
// Per axis, the columns Min, Center, Max, Origin.
inline constexpr int kCell[3][4] = {{10035, 10033, 10034, 10036}, {10039, 10037, 10038, 10040}, {10043, 10041, 10042, 10044}};
}  // namespace placement_controls

class CObjPlacementDlgForm : public CToolDlgForm, public IUpdateListener {
 public:
  CObjPlacementDlgForm(CKelviaDoc* doc, FormHost host);
  ~CObjPlacementDlgForm() override;
  int DialogId() const override { return placement_controls::kDialog; }

  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  void OnUnitsChanged() override;
  void ForgetDocument() override;
  bool PageShown() const { return page_shown_; }
  // "Distance to Object \"B\"".
  const std::string& Header() const { return header_; }
  // "&Edit..." runs Set Reference Point (none: nothing happens).
  std::function<void()> onEditReferencePoint;
  // The page came or went: the window resizes around it.
  std::function<void(bool shown)> onPageShown;

 protected:
  void OnOpen() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  void StoreProperties() override;

 private:
  // A cell typed: the new box (moved or resized) and the origin follow it.
  void FollowTypedCell(int id);
  void ShowPoint();
  void ReadObject();
  void ApplyModeRule();
  void RefreshRow(int axis, int except_column);
  double Present(int axis, int column) const;

  Point3 ref_{0, 0, 0};
  TBox3D box_, new_box_;
  common::CTransform transform_;
  Point3 new_origin_{0, 0, 0};
  std::array<bool, 6> flags_{};
  std::int32_t move_ = 1, resize_ = 0;
  bool page_shown_ = false;
  bool updating_ = false;
  std::string header_;
};

}  // namespace modeller
