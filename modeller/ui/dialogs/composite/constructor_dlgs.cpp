#include "modeller/ui/dialogs/composite/constructor_dlgs.hpp"

#include <utility>
#include <vector>

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/composite/constructor_forms.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace constructor_dlgs {

namespace c = constructor_controls;
namespace u = unit_categories;

// The controls of the four round constructors; `sizes` names the three edits.
std::vector<FrameItem> RoundLayout(const char* const (&sizes)[3], bool quadrants, bool properties) {
  std::vector<FrameItem> items{
      {c::kName, kDialogItself, "&Name"},
      {c::kShape, kDialogItself, "Shape"},
      {c::kSizeX, kDialogItself, sizes[0], wxID_ANY, u::kLength},
      {c::kSizeY, kDialogItself, sizes[1], wxID_ANY, u::kLength},
      {c::kSizeZ, kDialogItself, sizes[2], wxID_ANY, u::kLength},
      {c::kSegments, kDialogItself, "Number of Segments"},
  };
  if (quadrants)
    for (const auto& [id, caption] : {std::pair{c::kQuadrant0 + 1, "Top left"}, {c::kQuadrant0, "Top right"},
                                      {c::kQuadrant0 + 2, "Bottom left"}, {c::kQuadrant0 + 3, "Bottom right"}})
      items.push_back({id, kDialogItself, caption});
  if (properties) items.push_back({c::kProperties, kDialogItself, "&Properties..."});
  return items;
}

constexpr const char* kDiameters[3] = {"Diameter &x (%s) :", "Diameter &y (%s) :", "&Height (%s) :"};

std::vector<FrameItem> WithButtons(std::vector<FrameItem> items) {
  for (const int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply})
    items.push_back({id, kDialogItself, id == form_buttons::kApply ? "&Apply" : ""});
  return items;
}

std::vector<FrameItem> BlockWithHoleLayout() {
  static constexpr const char* kSizes[3] = {"&x (%s) :", "&y (%s) :", "&z (%s) :"};
  return WithButtons(RoundLayout(kSizes, true, true));
}

std::vector<FrameItem> CutoutLayout() { return WithButtons(RoundLayout(kDiameters, false, false)); }

std::vector<FrameItem> SectorLayout() {
  std::vector<FrameItem> items = RoundLayout(kDiameters, true, true);
  items.push_back({c::kHollow, kDialogItself, "&Make it hollow"});
  items.push_back({c::kInterior, kDialogItself, "&Interior Diameter (%s)", wxID_ANY, u::kLength});
  return WithButtons(std::move(items));
}

std::vector<FrameItem> HollowCylinderLayout() {
  std::vector<FrameItem> items = RoundLayout(kDiameters, false, true);
  items.push_back({c::kArc, kDialogItself, "&Arc"});
  items.push_back({c::kStartAngle, kDialogItself, "S&tart Angle (%s)", wxID_ANY, u::kAngle});
  items.push_back({c::kEndAngle, kDialogItself, "&End Angle (%s)", wxID_ANY, u::kAngle});
  items.push_back({c::kWall, kDialogItself, "&Walls Thickness (%s) :", wxID_ANY, u::kLength});
  return WithButtons(std::move(items));
}

std::vector<FrameItem> InclinedBlockLayout() {
  return WithButtons({
      {c::kIncName, kDialogItself, "&Name"},
      {c::kIncWidth, kDialogItself, "&Width (%s)", wxID_ANY, u::kLength},
      {c::kIncDepth, kDialogItself, "&Depth (%s)", wxID_ANY, u::kLength},
      {c::kIncHeight, kDialogItself, "&Height (%s)", wxID_ANY, u::kLength},
      {c::kIncOverhang, kDialogItself, "O&verhang (%s)", wxID_ANY, u::kLength},
      {c::kIncLength, kDialogItself, "&Length (%s)", wxID_ANY, u::kLength},
      {c::kIncAlpha, kDialogItself, "&Alpha (%s)", wxID_ANY, u::kAngle},
      {c::kIncEndShape, kDialogItself, "End Shape"},
      {c::kIncProperties, kDialogItself, "Pr&operties..."},
  });
}

}  // namespace constructor_dlgs

namespace cd = constructor_dlgs;

CBlockWithHoleDlg::CBlockWithHoleDlg(wxWindow* parent, std::shared_ptr<CConstructorForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), cd::BlockWithHoleLayout(), 0, prompt) {}
CCylinderCutoutDlg::CCylinderCutoutDlg(wxWindow* parent, std::shared_ptr<CConstructorForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), cd::CutoutLayout(), 0, prompt) {}
CCylinderSectorDlg::CCylinderSectorDlg(wxWindow* parent, std::shared_ptr<CConstructorForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), cd::SectorLayout(), 0, prompt) {}
CHollowCylinderDlg::CHollowCylinderDlg(wxWindow* parent, std::shared_ptr<CConstructorForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), cd::HollowCylinderLayout(), 0, prompt) {}
CInclinedBlockDlg::CInclinedBlockDlg(wxWindow* parent, std::shared_ptr<CConstructorForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), cd::InclinedBlockLayout(), 0, prompt) {}

CPropertyPanel* MakeConstructorDialog(int command, wxWindow* parent, std::shared_ptr<CConstructorForm> form,
                                      common::IUserPrompt& prompt) {
  switch (command) {
    case cmd::kConstructBlockWithHole: return new CBlockWithHoleDlg(parent, std::move(form), prompt);
    case cmd::kConstructCylinderCutout: return new CCylinderCutoutDlg(parent, std::move(form), prompt);
    case cmd::kConstructCylinderSector: return new CCylinderSectorDlg(parent, std::move(form), prompt);
    case cmd::kConstructHollowCylinder: return new CHollowCylinderDlg(parent, std::move(form), prompt);
    case cmd::kConstructInclinedBlock: return new CInclinedBlockDlg(parent, std::move(form), prompt);
    default: return nullptr;
  }
}

}  // namespace modeller
