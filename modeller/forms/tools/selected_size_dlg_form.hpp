// "Multiple selected components" (sizes): the selected components grouped into volumetric and
// planar ones, and the selected parametric objects of an editable size by their kind; one set of
// sizes per group, edited with the object size dialog, applied to the whole group on OK.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modeller/forms/tools/object_size_dlg_form.hpp"
#include "modeller/forms/tools/tool_dlg_form.hpp"

namespace modeller {

class CNodeObj;

namespace selected_size_controls {
inline constexpr int kList = 10508, kEdit = 10507;
inline constexpr int kDialog = 501;
inline constexpr int kCannotEdit = 1514, kNothingEditable = 1513;
}  // namespace selected_size_controls

class CSelectedSizeDlgForm : public CToolDlgForm {
 public:
  struct Entry {
    bool planar = false;
    bool parametric = false;
    std::string title;  // a parametric group's kind
    std::uint8_t allowed = 7;
    std::uint8_t bits = 7;
    bool edited = false;
    std::array<double, 3> size{0, 0, 0};
  };

  CSelectedSizeDlgForm(CKelviaDoc* doc, FormHost host, std::vector<CNodeObj*> selection);
  int DialogId() const override { return selected_size_controls::kDialog; }
  // Why the selection has nothing to edit (1514, 1513); none when it has.
  const Check& Failure() const { return failure_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  // The size dialog of an entry (its sizes and bits come back when it closes with OK).
  std::shared_ptr<CObjectSizeDlgForm> EditEntry(std::size_t index);
  // The sizes of the edited entries onto the selection.
  void ApplyEdited();

 protected:
  PressOutcome OnControl(const ControlEvent& event) override;
  void StoreProperties() override;

 private:
  bool Collect(CNodeObj& node);
  int Find(bool planar, bool parametric, const std::string& title) const;
  void Apply(CNodeObj& node, const Entry& entry);

  std::vector<CNodeObj*> selection_;
  std::vector<Entry> entries_;
  Check failure_;
  std::int32_t line_ = 0;
};

}  // namespace modeller
