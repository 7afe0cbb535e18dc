// The crossflow fan's dialog without a window, on two tabs: "Inlets/Outlet", the nine lengths L1
// to L9 of the box, its inlets and its outlet, and "Properties", its fan face's values. While it
// is open the object carries a working copy of its layout, with its own sets; Apply and OK store
// into the copy and rebuild, Cancel after a store puts the opening layout back.
#pragma once

#include "modeller/forms/parametric/fan_face_dlg_form.hpp"

namespace modeller {

class CCrossflowFanObj;
class CCrossflowFanLayout;

namespace crossflow_controls {
using namespace fan_face_controls;
inline constexpr int kInletsPage = 0, kPropertiesPage = 1, kPageCount = 2;
inline constexpr int kPages = 11197;  // the tabs: a choice of the page, also for a script
// L1 to L9
inline constexpr int kLengths[9] = {11193, 11194, 11179, 11180, 11181, 11196, 11186, 11185, 11182};
inline constexpr int kNoInlet = 1461, kOutletPastL2 = 1462, kL7PastL2 = 1463, kL9PastL6 = 1464;
}  // namespace crossflow_controls

class CCrossflowFanDlgForm : public CFanFaceDlgForm {
 public:
  CCrossflowFanDlgForm(FormHost host, CCrossflowFanObj& object);

  int Page() const { return page_; }
  void SelectPage(int page);
  static const char* PageTitle(int page);
  // The page the program remembers for the dialog by this name (the one shown when one last
  // stored).
  static constexpr const char* kMemoryName = "Crossflow Fan";
  int LastPage() const;
  void SetLastPage(int page) const;

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;
  bool TypedOutletArea(double& area) const override;
  std::span<const int> DisabledWhenFailed() const override;
  CProps_FAN* Fan() const override;

 private:
  CCrossflowFanLayout& Working() const;
  Check ValidateInlets() const;
  // Nothing to divide by while L1 x L5 is 0: the derived velocity shows nothing.
  void ClearVelocityWithoutOutlet();

  std::int32_t page_ = 0;
  int pageConfirmed_ = 0;
  double l_[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};  // L1 to L9
};

}  // namespace modeller
