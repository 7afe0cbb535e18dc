// The "Board Geometry" page of the PCB layout sheet: name, outline, thickness and cut-outs.
#include <memory>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/boards/board_messages.hpp"
#include "modeller/forms/boards/pcb_layout_form.hpp"
#include "modeller/forms/boards/pcb_sheet_dialogs.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/classic_board.hpp"

namespace modeller {

namespace c = pcb_layout_controls;
namespace bm = board_messages;
namespace u = unit_categories;

void CPcbLayoutDlgForm::AddGeomPage() {
  const int page = c::kGeomPage;
  Controls().Add(c::kName, ControlKind::kEdit, page);
  AddField(c::kXmin, u::kLength, &rect_[0], EnableRule::kAlways, page);
  AddField(c::kXmax, u::kLength, &rect_[2], EnableRule::kAlways, page);
  AddField(c::kYmin, u::kLength, &rect_[1], EnableRule::kAlways, page);
  AddField(c::kYmax, u::kLength, &rect_[3], EnableRule::kAlways, page);
  AddField(c::kThickness, u::kLength, &thickness_, EnableRule::kAlways, page);
  FormControl& rows = Controls().Add(c::kCutouts, ControlKind::kChoice, page);
  rows.value = -1;
  for (int id : {c::kAddCutout, c::kEditCutout, c::kRemoveCutout, c::kRemoveAllCutouts})
    Controls().Add(id, ControlKind::kButton, page);
}

void CPcbLayoutDlgForm::LoadGeomPage() {
  const CPcbBoardGeom& geom = *Working().board->geometry;
  const BoardRect& r = geom.outline->rect;
  rect_[0] = r.xmin;
  rect_[1] = r.ymin;
  rect_[2] = r.xmax;
  rect_[3] = r.ymax;
  thickness_ = geom.thickness;
}

Check CPcbLayoutDlgForm::CheckGeomPage() const {
  if (!(rect_[0] < rect_[2])) return BoardRefusal(bm::kXRange, c::kXmax);
  if (!(rect_[1] < rect_[3])) return BoardRefusal(bm::kYRange, c::kYmax);
  if (!(thickness_ > 0)) return BoardRefusal(bm::kThickness, c::kThickness);
  const std::string& name = const_cast<FormControls&>(Controls()).FindIn(c::kName, c::kGeomPage)->text;
  // The board's name is a node's: a slash would split its path, a line break its records.
  if (name.empty() || !IsValidNodeName(name)) return BoardRefusal(bm::kValidName, c::kName);
  return std::nullopt;
}

void CPcbLayoutDlgForm::StoreGeomPage() {
  CPcbBoardGeom& geom = *Working().board->geometry;
  geom.outline->rect = {rect_[0], rect_[1], rect_[2], rect_[3]};
  geom.thickness = thickness_;
}

void CPcbLayoutDlgForm::FillCutoutRows(int select) {
  const auto& cuts = Working().board->geometry->cutouts;
  FormControl& rows = At(c::kCutouts, c::kGeomPage);
  rows.items.clear();
  auto shown = [this](double v) { return common::FormatDouble(Host().units->FromSICurrent(u::kLength, v, false)); };
  for (const auto& cut : cuts)
    rows.items.push_back(cut->name + " | " + shown(cut->rect.xmin) + " | " + shown(cut->rect.xmax) + " | " +
                         shown(cut->rect.ymin) + " | " + shown(cut->rect.ymax));
  rows.value = select >= 0 && select < static_cast<int>(cuts.size()) ? select : -1;
}

PressOutcome CPcbLayoutDlgForm::OnGeomButton(int id) {
  auto& cuts = Working().board->geometry->cutouts;
  const int row = SelectedRow(c::kCutouts);
  switch (id) {
    case c::kAddCutout: {
      // Every new cut-out starts with the same name and a 10 mm square at the origin.
      CPcbBoardCutout_Rect start;
      start.name = "Cutout-1";
      start.rect = {0.0, 0.0, 0.01, 0.01};
      return PressOutcome::Opens(std::make_shared<CPcbCutoutDlgForm>(Host(), start, [this](const CPcbBoardCutout_Rect& done) {
        auto& list = Working().board->geometry->cutouts;
        auto added = std::make_unique<CPcbBoardCutout_Rect>();
        added->name = done.name;
        added->rect = done.rect;
        list.push_back(std::move(added));
        FillCutoutRows(static_cast<int>(list.size()) - 1);
      }));
    }
    case c::kEditCutout: {
      if (row < 0) return PressOutcome::Done(false);
      return PressOutcome::Opens(std::make_shared<CPcbCutoutDlgForm>(Host(), *cuts[static_cast<std::size_t>(row)],
                                                                     [this, row](const CPcbBoardCutout_Rect& done) {
        CPcbBoardCutout_Rect& cut = *Working().board->geometry->cutouts[static_cast<std::size_t>(row)];
        cut.name = done.name;
        cut.rect = done.rect;
        FillCutoutRows(row);
      }));
    }
    case c::kRemoveCutout: {
      if (row < 0 || !Confirm(bm::kDeleteCutout)) return PressOutcome::Done(false);
      cuts.erase(cuts.begin() + row);
      FillCutoutRows(row < static_cast<int>(cuts.size()) ? row : static_cast<int>(cuts.size()) - 1);
      return PressOutcome::Done(false);
    }
    case c::kRemoveAllCutouts: {
      if (!Confirm(bm::kDeleteAllCutouts)) return PressOutcome::Done(false);
      cuts.clear();
      FillCutoutRows(-1);
      return PressOutcome::Done(false);
    }
    default: return PressOutcome::Unknown();
  }
}

}  // namespace modeller
