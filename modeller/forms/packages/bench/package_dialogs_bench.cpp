// The IC package dialogs' forms at size: the library dialog over the built-in library and a user
// library of 5,000 packages (made and filled, a search that ends at the last package, a Type
// change of the selected package), and the package's properties dialog (six sheets, 29 pages)
// opened against a solid block's dialog. The windows are timed apart, under an X server, by
// modeller_package_windows_bench.
// Run by hand on an optimised build: modeller_package_dialogs_bench.
#include <chrono>
#include <cstdio>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/packages/chips_lib_dlg_form.hpp"
#include "modeller/forms/packages/chips_library_nodes.hpp"
#include "modeller/forms/packages/register_package_forms.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/forms/props/prop_dlg_sbl_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/chips_library.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "common/testing/bench_timing.hpp"

namespace {
using Clock = std::chrono::steady_clock;
using namespace modeller;
namespace cl = chips_lib_controls;

constexpr int kPackages = 5000, kPerFolder = 100, kRepeats = 20;

using common::testing::Ms;

template <class Step>
double MeanMs(Step step) {
  return common::testing::MeanMs(kRepeats, step);
}

// A user library of copies of the built-in packages, every kind, in folders of 100.
void FillUserLibrary(CChipsManager& manager) {
  auto* library = static_cast<CChipsLib*>(manager.NewLibrary("Bench"));
  const CChipsLib& builtin = *manager.BuiltIn();
  CChipsBrowserNode_Dir* folder = nullptr;
  for (int i = 0; i < kPackages; ++i) {
    if (i % kPerFolder == 0) folder = library->AddFolder("Folder " + std::to_string(i / kPerFolder), -1, false);
    const CChipsBrowserNode_Dir& kind = *builtin.GetFolder(i % builtin.GetFolderCount());
    auto* copy = static_cast<CChipObjLayout*>(kind.GetItem(i % kind.GetItemCount())->GetLayout()->Clone());
    copy->name = "Bench " + std::to_string(i);
    folder->AddItem(copy);
  }
}

void LibraryDialog() {
  common::ScriptedPrompt prompt;
  std::unique_ptr<CChipsManager> manager = CreateChipsManager(prompt);
  FillUserLibrary(*manager);
  doc_testing::DocFixture f;
  FormHost host;
  host.units = &f.app.Units();
  host.prompt = &prompt;
  const double open = MeanMs([&](int) {
    CChipsLibDlgForm form(host, *manager, false, ChipsNameResolver());
    form.Open();
  });
  CChipsLibDlgForm form(host, *manager, false, ChipsNameResolver());
  form.Open();
  const std::string last = "Bench " + std::to_string(kPackages - 1);
  const double search = MeanMs([&](int i) {
    (void)form.Choose(cl::kTree, 0);  // from the top each time
    (void)form.SetText(cl::kSearch, i % 2 == 0 ? last : last + " ");
  });
  const bool found = form.Control(cl::kName)->text == last;
  const int page = form.Control(cl::kType)->value;
  int changed = 0;
  const double type = MeanMs([&](int i) {
    (void)form.Choose(cl::kType, i % 2 == 0 ? (page + 1) % 6 : page);
    changed += form.Control(cl::kType)->value != page ? 1 : 0;
  });
  if (changed != kRepeats / 2) std::printf("the Type changes did not take (%d)\n", changed);
  std::printf("library dialog, built-in + %d packages: open and fill %.2f ms, search to the last %.2f ms%s, "
              "Type change %.3f ms\n",
              kPackages, open, search, found ? "" : " (not found)", type);
}

void PropertiesDialogs() {
  RegisterPackageKinds();
  doc_testing::DocFixture f;
  RegisterPackageForms(f.app.Services());
  f.doc.InitNewDocument();
  Ref<CChipObj> package(new CChipObj(package_kinds::kQfp));
  package->SetName("U1");
  f.doc.GetRoot()->GetInterior()->AddChild(package.get());
  package->Layout()->SetDefaults(&f.doc);
  package->Rebuild();
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  f.doc.GetRoot()->GetInterior()->AddChild(block.get());
  FormHost host;
  host.doc = &f.doc;
  host.units = &f.app.Units();
  Clock::duration opening{};
  for (int i = 0; i < kRepeats; ++i) {
    const auto t0 = Clock::now();
    auto form = GetParametricKindForm(host, CChipObj::kClass.name)(*package, host);
    form->Open();
    opening += Clock::now() - t0;
    (void)form->Press(form_buttons::kCancel);
  }
  const double sbl = MeanMs([&](int) {
    CPropDlgSBLForm form(host, *static_cast<CProps_SBL*>(block->GetProps()));
    form.SetEditedObject(block.get());
    form.Open();
  });
  std::printf("properties dialog open: IC package (6 sheets, 29 pages) %.3f ms, solid block %.3f ms\n",
              Ms(opening) / kRepeats, sbl);
}

}  // namespace

int main() {
  LibraryDialog();
  PropertiesDialogs();
  return 0;
}
