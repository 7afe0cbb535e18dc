// "Clone Object": a row of copies of the current object, each shifted by a pitch along the active
// container's axes, optionally gathered with the object into a new group. Apply makes them at once
// and leaves the dialog open; the next Apply or Cancel first takes back what the last one made,
// so the user tries pitches until OK keeps the result (one undo step).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/model-base/transform.hpp"
#include "modeller/forms/tools/tool_dlg_form.hpp"

namespace modeller {

class CCommit;
class CGroupObj;
class CNodeObj;

namespace clone_controls {
inline constexpr int kCount = 10060, kSpin = 10061, kPitchLabel = 10062, kPitchX = 10063, kPitchY = 10065,
                     kPitchZ = 10067, kAssemble = 10752;
inline constexpr int kDialog = 183;
}  // namespace clone_controls

inline constexpr int kCloneMaxCopies = 1000;

class CCloneDlgForm : public CToolDlgForm {
 public:
  // The document's current object is copied (none: OK and Apply make nothing).
  CCloneDlgForm(CKelviaDoc* doc, FormHost host);
  ~CCloneDlgForm() override;
  int DialogId() const override { return clone_controls::kDialog; }

  // What the last Apply made, in the parent's order (the group when assembled).
  const std::vector<CNodeObj*>& Copies() const { return copies_; }
  CGroupObj* AssembledGroup() const { return group_; }

 protected:
  void AfterLoad() override;
  Check Validate() override;
  void StoreProperties() override;
  bool RevertChanges() override;
  void Finish(bool accepted) override;

 private:
  void MakeCopies();
  void Assemble();
  void TakeBack();

  CNodeObj* source_ = nullptr;
  CGroupObj* parent_ = nullptr;
  common::CTransform relative_;  // the object's placement in the active container
  double extent_[3] = {0, 0, 0};  // its box's size in its own axes
  double count_ = 1;
  double pitch_[3] = {0, 0, 0};
  std::int32_t assemble_ = 0;
  std::unique_ptr<CCommit> commit_;  // from the opening to the close
  // What the last Apply made, to take it back.
  std::int32_t first_index_ = 0;
  std::vector<CNodeObj*> copies_;
  CGroupObj* group_ = nullptr;
  common::CTransform source_placement_;
};

}  // namespace modeller
