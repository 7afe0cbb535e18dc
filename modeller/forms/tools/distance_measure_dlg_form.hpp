// "Measure": the distance from the measure's base point to its second point, which the views'
// picks attach to an object's vertex. The user may type the base point, the vector or its length;
// Apply moves the second point, or the attached object so that its vertex lands at the new end.
// Modeless: the document's measure target and a listener of its notifications while open.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "modeller/document/app/update_listener.hpp"
#include "modeller/document/core/measure_target.hpp"
#include "modeller/document/settings/ref_points.hpp"
#include "modeller/forms/tools/tool_dlg_form.hpp"

namespace modeller {

namespace measure_controls {
inline constexpr int kDialog = 328;
inline constexpr int kBaseLabel = 10932, kVectorLabel = 10937, kObject = 10938;
inline constexpr int kBase[3] = {10933, 10934, 10935};
inline constexpr int kLock = 10936;
inline constexpr int kVector[3] = {10939, 10940, 10941};
inline constexpr int kLength = 10942;
inline constexpr int kApply = 1, kClose = 2;
}  // namespace measure_controls

class CDistanceMeasureDlgForm : public CToolDlgForm, public IUpdateListener, public IMeasureTarget {
 public:
  CDistanceMeasureDlgForm(CKelviaDoc* doc, FormHost host);
  ~CDistanceMeasureDlgForm() override;
  int DialogId() const override { return measure_controls::kDialog; }

  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  void OnUnitsChanging() override;
  void OnUnitsChanged() override;
  void ForgetDocument() override;
  void PickMeasureObject(CNodeObj* object, std::int32_t face) override;
  void PickMeasurePoint(CNodeObj* object, std::int32_t index, const common::TPoint3D& point) override;

  // "Object: B", or "Object: Not Selected".
  const std::string& ObjectText() const { return object_text_; }
  // The document went to grid mode: the window closes the dialog when told.
  std::function<void()> onCloseRequest;

 protected:
  void OnOpen() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<PressOutcome> OkInstead() override;
  void Finish(bool accepted) override;

 private:
  // The length typed: the vector follows along its direction; a component typed: the length.
  void FollowTyped(int id);
  CRefPoints* Points() const;
  void ShowValues(bool from_points);
  void Refresh();
  void Reattach();
  void RefreshObject();
  void EnableEdits();
  void ApplyEntries(bool apply);
  void SetDirection();
  bool ReadVector(Point3& out);
  void Write(int id, double metres);

  Point3 base_{0, 0, 0};
  Point3 vector_{0, 0, 0};
  Point3 direction_;
  double length_ = 0;
  bool updating_ = false;
  std::string object_text_;
  std::int32_t lock_ = 1;
  bool target_ = false;  // the document's measure target (set by the opening)
};

}  // namespace modeller
