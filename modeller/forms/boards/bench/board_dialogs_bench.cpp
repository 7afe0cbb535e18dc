// Run by hand on an optimised build (not a test): the board dialogs on large boards. A layered
// board of 40 layers and 2,000 resistors: opening the dialog (both pages filled) and one layer
// cell edit with its recompute; a classic board of 5,000 placements: opening the sheet (the list
// filled), a 50 x 50 Clone and OK's rebuild, against the board's rebuild alone.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/boards/board_form_registry.hpp"
#include "modeller/forms/boards/new_pcb_props_form.hpp"
#include "modeller/forms/boards/pcb_layout_form.hpp"
#include "modeller/forms/boards/pcb_sheet_dialogs.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/objects/boards/board_parts.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"

using namespace modeller;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void LayeredBoard() {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  Ref<CNewPcbObj> board(new CNewPcbObj);
  f.doc.GetRoot()->GetInterior()->AddChild(board.get());
  const double size[3] = {0.5, 0.5, 0.0016};
  board->SetSize(size);
  board->DeleteAllLayers();
  for (int i = 0; i < 40; ++i) board->AddLayer(nullptr);
  for (int i = 0; i < 2000; ++i) CreatePcbPart(*board, kPcbResistor, nullptr, &f.doc);
  FormHost host;
  host.doc = &f.doc;
  host.units = &f.app.Units();
  auto t0 = Clock::now();
  auto form = MakeNewPcbForm(*board, host);
  form->Open();
  const double open = Ms(t0);
  namespace nc = new_pcb_controls;
  form->Choose(nc::kLayers, 20);
  form->SetText(nc::kLayerCell[5], "35");
  t0 = Clock::now();
  form->Press(nc::kLayerEnter);
  const double edit = Ms(t0);
  std::printf("layered board, 40 layers, 2000 resistors: open %.2f ms, one layer cell %.3f ms\n", open, edit);
  form->Press(form_buttons::kCancel);
}

void ClassicBoard() {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  Ref<CPcbObj> pcb(new CPcbObj);
  pcb->SetName("PCB-1");
  pcb->ResetLayout(&f.doc);
  f.doc.GetRoot()->GetInterior()->AddChild(pcb.get());
  Ref<CPcbComp_Box> type(new CPcbComp_Box);
  type->name = "R";
  type->body = {0, 0, 0, 0.001, 0.0005, 0.0005};
  dynamic_cast<CPcbCompsContainer*>(f.doc.GetProjectComponentTypes())->InsertNear(type.get(), nullptr, false);
  pcb->Layout()->board->geometry->outline->rect = {0, 0, 1, 1};
  for (int i = 0; i < 5000; ++i) {
    auto placed = std::make_unique<CPcbCompInstance>();
    placed->Clear(type.get());
    placed->name = "P" + std::to_string(i);
    placed->x = 0.002 * (i % 100);
    placed->y = 0.002 * (i / 100);
    placed->gap = std::make_unique<CPcbCompInterface>();
    placed->gap->SetDefaults();
    pcb->Layout()->components.push_back(std::move(placed));
  }
  auto t0 = Clock::now();
  pcb->Rebuild();
  const double rebuild = Ms(t0);
  RegisterBoardForms(f.app.Services());
  t0 = Clock::now();
  FormHost host;
  host.doc = &f.doc;
  host.units = &f.app.Units();
  auto form = GetParametricKindForm(host, CPcbObj::kClass.name)(*pcb, host);
  form->Open();
  const double open = Ms(t0);
  namespace c = pcb_layout_controls;
  form->Choose(c::kPages, c::kComponentsPage);
  form->SetText(c::kRefDes, "C1");
  form->SetText(c::kX, "300");
  PressOutcome clone = form->Press(c::kClone);
  if (!clone.child) {
    std::printf("the clone dialog did not open: %s\n", clone.refusal ? clone.refusal->text.c_str() : "");
    return;
  }
  clone.child->SetText(pcb_clone_controls::kCountX, "50");
  clone.child->SetText(pcb_clone_controls::kCountY, "50");
  clone.child->SetText(pcb_clone_controls::kPitchX, "2");
  clone.child->SetText(pcb_clone_controls::kPitchY, "2");
  t0 = Clock::now();
  clone.child->Press(form_buttons::kOk);
  const double cloned = Ms(t0);
  t0 = Clock::now();
  form->Press(form_buttons::kOk);
  const double ok = Ms(t0);
  std::printf("classic board, 5000 placements: open %.2f ms, 50 x 50 clone %.1f ms, OK %.1f ms (7500 placements), "
              "the rebuild alone %.1f ms (5000)\n", open, cloned, ok, rebuild);
  t0 = Clock::now();
  pcb->Rebuild();
  std::printf("  the rebuild alone of the 7500 placements: %.1f ms\n", Ms(t0));
}

}  // namespace

int main() {
  RegisterBoardKinds();
  LayeredBoard();
  ClassicBoard();
  return 0;
}
