// "Set Reference Point": the document's reference point typed (numbers or formulas in the
// current length unit) or taken per axis from the current object's minimum, centre, maximum or
// origin, and whether the views show it. Modeless: it follows the document's notifications while
// open (an axis tied to the object follows the object) and writes the point only on OK, in one
// undo step.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "modeller/document/app/update_listener.hpp"
#include "modeller/document/settings/ref_points.hpp"
#include "modeller/forms/tools/tool_dlg_form.hpp"
#include "common/model-base/geometry.hpp"

namespace modeller {

namespace ref_point_controls {
inline constexpr int kDialog = 247;
inline constexpr int kUnitLabel = 10509, kGroup = 10510, kReset = 10511, kShow = 10512;
inline constexpr int kCoordinate[3] = {10513, 10518, 10523};
// Per axis, in the order of the choice: Min, Center, Max, Origin.
inline constexpr int kChoice[3][4] = {{10516, 10514, 10515, 10517}, {10521, 10519, 10520, 10522}, {10526, 10524, 10525, 10527}};
}  // namespace ref_point_controls

// The views' switch for drawing the reference point (the profile's; none: not shown, not kept).
struct RefPointDisplay {
  std::function<bool()> shown;
  std::function<void(bool)> show;
};

class CSetRefPointDlgForm : public CToolDlgForm, public IUpdateListener {
 public:
  CSetRefPointDlgForm(CKelviaDoc* doc, FormHost host, RefPointDisplay display);
  ~CSetRefPointDlgForm() override;
  int DialogId() const override { return ref_point_controls::kDialog; }

  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  void OnUnitsChanging() override;
  void OnUnitsChanged() override;
  void ForgetDocument() override;
  // Enter while the focus is in coordinate box `id`: its text is replaced by its value and the
  // dialog stays open; 1218 when it does not read.
  Check EnterInBox(int id);
  // The window's focus: a coordinate box's id, or 0 elsewhere (OK by Enter in a box evaluates it).
  void SetFocusedBox(int id) { focused_ = id; }

  const Point3& Coordinates() const { return point_; }
  // -1 none, else 0 Min, 1 Center, 2 Max, 3 Origin.
  const std::array<int, 3>& Choices() const { return choice_; }
  // The object group's caption ("&Object \"B\""; the name empty without a current object).
  const std::string& GroupText() const { return group_text_; }

 protected:
  void OnOpen() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  std::optional<PressOutcome> OkInstead() override;
  void StoreProperties() override;

 private:
  Check ReadBoxes();
  void WriteBoxes();
  void ShowChoices();
  double Chosen(int axis, int index) const;

  RefPointDisplay display_;
  Point3 point_{0, 0, 0};
  std::array<int, 3> choice_{-1, -1, -1};
  TBox3D box_;
  Point3 origin_{0, 0, 0};
  bool has_object_ = false;
  bool updating_ = false;
  std::string group_text_;
  std::int32_t show_ = 0;
  int focused_ = 0;
};

}  // namespace modeller
