// The hollow box's dialog without a window: a "Size" page for the name, the outer size, the sides
// included and the wall all sides share, and one page per side for its own wall. Each wall is a
// solid block, a contact resistance or a gauge; every kind keeps a set of its own while the
// dialog is open, so switching back and forth loses no edits. The object carries a working copy
// of its layout while the dialog is open; Apply and OK store into it and rebuild, Cancel after a
// store puts the opening layout and name back.
#pragma once

#include <array>

#include "modeller/forms/parametric/layout_copy_form.hpp"
#include "common/model-base/obj_base.hpp"

namespace modeller {

class CHollowBoxObj;
class CHollowBoxLayout;
class CModelProps;

namespace hollow_box_controls {
inline constexpr int kTabs = 11485;  // the pages: a choice, also for a script
// Size page (panel 0)
inline constexpr int kName = 10415, kSizeX = 10368, kSizeY = 10369, kSizeZ = 10370;
inline constexpr int kSideFirst = 10497;  // 10497 x min ... 10502 z max
inline constexpr int kSidesMode = 11487;  // 0 "All Sides the Same", 1 "Custom Sides"
// The wall's controls, on the Size page and on each side page (panels 1..6)
inline constexpr int kSideType = 10491, kProperties = 10452, kThickness = 10487;
}  // namespace hollow_box_controls

class CHollowBoxDlgForm : public CLayoutCopyForm<CHollowBoxLayout> {
 public:
  static constexpr int kPages = 7;  // Size, then the sides x min, x max, y min, y max, z min, z max
  static const char* PageTitle(int page);
  // The wall kinds as the combo lists them (sorted by name).
  static constexpr int kKinds = 3;
  static std::int32_t KindAt(int index);

  CHollowBoxDlgForm(FormHost host, CHollowBoxObj& object);
  ~CHollowBoxDlgForm() override;

  int Page() const { return page_; }
  void SelectPage(int page);

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;

 private:
  // The layout entry page p edits: the shared wall for the Size page, else its side's.
  static int EntryOf(int page) { return page == 0 ? 6 : page - 1; }
  CModelProps* ChosenSet(int page) const;
  bool WallEnabled(int page) const;
  void EnableWall(int page);
  void WriteLayout();

  std::int32_t page_ = 0;
  int pageConfirmed_ = 0;
  double size_[3] = {0, 0, 0};
  std::array<std::int32_t, 6> included_{};
  std::int32_t sidesMode_ = 0;
  std::array<std::int32_t, kPages> kind_{};
  std::array<double, kPages> thickness_{};
  // The set each kind has on each page; the kind a wall had at opening is the copy's own set.
  std::array<std::array<common::Ref<CModelProps>, kKinds>, kPages> prepared_;
  // A wall whose kind the combo cannot show keeps its set until a kind is chosen.
  std::array<bool, kPages> keepSet_{};
};

}  // namespace modeller
