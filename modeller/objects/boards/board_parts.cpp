#include "modeller/objects/boards/board_parts.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/units/number_text.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {

namespace {

struct PartRow {
  std::int32_t props, geom;
  double size[3];
  const char* name;
  const char* numbering;
};
constexpr PartRow kPartRows[3] = {{kPropsRES, kGeomBox, {0.04, 0.04, 0.003}, "U1", "%d"},
                                  {kPropsSBL, kGeomCylinder, {0.02, 0.02, 0.01}, "Cylinder", "-%d"},
                                  {kPropsCTR, kGeomRect, {0.04, 0.04, 0.0}, "Resistance", "-%d"}};

std::string FreeName(const CGroupObj& parent, const CNodeObj* node, const std::string& wanted, const char* numbering) {
  return common::MakeUniqueName(
             wanted, [&](const std::string& n) { return IsUniqueAmongSiblings(&parent, n, node); }, numbering, 0)
      .first;
}

bool OnBoard(const CNewPcbObj& board, const CGroupObj* parent) {
  return parent != nullptr && (parent == &board || parent->IsDescendantOf(&board));
}

void JoinOnBoard(CKelviaDoc* document, CGroupObj* parent, CNodeObj* component, CNodeObj* part) {
  if (document == nullptr || parent->AsNewPcb() == nullptr) return;
  std::vector<CNodeObj*> list{component, part};
  const std::string name = component->GetName();
  document->AssembleObjects(list, false, name.c_str(), false);
}

}  // namespace

common::CTransform BoardTopPlacement(CNewPcbObj& board) {
  CTransform t;
  if (CNewPcbBoardGrp* group = board.GetBoardGroup()) {
    t = group->GetTransform();
    if (group->GetChildCount() > 0) t.SetProduct(group->GetTransform(), group->GetChildAt(0)->GetTransform());
  }
  const double up[3] = {0.0, 0.0, board.GetBoardThickness()};
  t.TranslateLocal(up);
  return t;
}

CCompObj* CreatePcbPart(CNewPcbObj& board, std::int32_t type, CCompObj* attach, CKelviaDoc* document) {
  if (type < 0 || type > 2) return nullptr;
  const PartRow& row = kPartRows[type];
  Ref<CCompObj> part(CreateCompObj(row.props, row.geom));
  part->Release();
  if (document != nullptr) part->GetProps()->InitForDocument(*document);
  // A cylinder part's block material.
  if (auto* solid = dynamic_cast<CProps_SBL*>(part->GetProps()); solid != nullptr && type == kPcbCylinder) solid->SetDefaultMaterial();
  part->SetSize(row.size);
  part->SetName(row.name);
  if (attach == nullptr) {
    part->SetName(FreeName(board, part.get(), row.name, row.numbering));
    part->SetTransform(BoardTopPlacement(board));
    board.AddChild(part.get());
    return part.get();
  }
  CGroupObj* parent = attach->GetParent();
  if (!OnBoard(board, parent)) return nullptr;
  double s[3];
  attach->GetSize(s);
  const double footprint[3] = {s[0], s[1], 0.0};
  part->SetSize(footprint);
  CTransform on_top = attach->GetTransform();
  const double up[3] = {0.0, 0.0, s[2]};
  on_top.TranslateLocal(up);
  part->SetTransform(on_top);
  part->SetName(FreeName(*parent, part.get(), row.name, "-%d"));
  parent->AddChild(part.get());
  JoinOnBoard(document, parent, attach, part.get());
  return part.get();
}

CNodeObj* CreatePcbHeatSink(CNewPcbObj& board, CCompObj& component, std::int32_t command, CKelviaDoc* document) {
  Ref<CParametricObj> sink;
  if (command == cmd::kInsertPlateFinHeatSink || command == cmd::kInsertPinFinHeatSink) {
    Ref<CHeatSinkPinsObj> pins(new CHeatSinkPinsObj);
    pins->SetHeatSinkType(command == cmd::kInsertPlateFinHeatSink ? CHeatSinkPinsLayout::kPlateFin
                                                                  : CHeatSinkPinsLayout::kPinFin);
    sink = Ref<CParametricObj>(pins.get());
  } else if (command == cmd::kInsertRadialHeatSink) {
    sink = Ref<CParametricObj>(new CRadialHeatSinkObj);
  } else {
    return nullptr;
  }
  CGroupObj* parent = component.GetParent();
  if (!OnBoard(board, parent) || sink->GetLayout() == nullptr) return nullptr;
  double s[3];
  component.GetSize(s);
  // The sink's footprint runs across the component's: its sides exchanged, a quarter turn back.
  sink->GetLayout()->SetDefaultsSized(document, s[1], s[0], s[2]);
  sink->Rebuild();
  CTransform t = component.GetTransform();
  t.RotateQuarterTurns(2, 1);
  const double shift[3] = {0.0, -s[0], s[2]};
  t.TranslateLocal(shift);
  sink->SetTransform(t);
  sink->SetName(FreeName(*parent, sink.get(), "Heat Sink", "-%d"));
  parent->AddChild(sink.get());
  JoinOnBoard(document, parent, &component, sink.get());
  return sink.get();
}

bool FlipComponentSide(CNewPcbObj& board, bool check_only, CNodeObj* component, CNodeObj* container) {
  CNewPcbBoardGrp* group = board.GetBoardGroup();
  if (component == nullptr || !component->IsDescendantOf(&board) || group == nullptr || container == nullptr) return false;
  CTransform tb, tc;
  if (!GetRelativeTransform(tb, group, container) || !GetRelativeTransform(tc, component, container)) return false;
  const int k = tb.InverseAxisIndex(2), kc = tc.InverseAxisIndex(2);
  if (k < 0 || kc != k) return false;
  const int sb = tb.Rot.sign[static_cast<std::size_t>(k)], sc = tc.Rot.sign[static_cast<std::size_t>(kc)];
  // Bounds in the container's frame: the placements up to it, without the nodes' own.
  CTransform fb, fc;
  GetRelativeTransform(fb, group->GetParent(), container);
  GetRelativeTransform(fc, component->GetParent(), container);
  TBox3D b, c;
  group->GetBounds(b, fb);
  component->GetBounds(c, fc);
  for (int a : {(k + 1) % 3, (k + 2) % 3})
    if (c.min(a) < b.min(a) || c.max(a) > b.max(a)) return false;
  const double tolerance = GetModelTolerance(board.GetDocument());
  int found = -1;
  bool touches = false;
  if (sb > 0 && sc > 0) found = 0, touches = std::fabs(c.min(k) - b.max(k)) <= tolerance;
  else if (sb > 0 && sc < 0) found = 1, touches = std::fabs(c.max(k) - b.min(k)) <= tolerance;
  else if (sb < 0 && sc < 0) found = 2, touches = std::fabs(c.max(k) - b.min(k)) <= tolerance;
  else if (sb < 0 && sc > 0) found = 3, touches = std::fabs(c.min(k) - b.max(k)) <= tolerance;
  if (check_only) return found >= 0 && touches;
  if (found < 0) return false;
  double size[3];
  component->GetSize(size);
  const double move[3] = {0.0, size[1], -board.GetBoardThickness()};
  component->Transform().TranslateLocal(move);
  component->Transform().RotateQuarterTurns(0, 2);
  return true;
}

}  // namespace modeller
