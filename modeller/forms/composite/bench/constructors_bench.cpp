// Run by hand on an optimised build (not a test): each constructor's build at its largest segment
// count (24; the cutout 21) through its form's Apply (the checks, the build, the power spread and
// the document's commit) against its builder alone.
#include <chrono>
#include <cstdio>
#include <memory>
#include <numbers>

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/composite/constructor_forms.hpp"

using namespace modeller;

namespace constructors_bench {

constexpr int kRounds = 200;

template <class Step>
double Microseconds(Step step) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) step(i);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kRounds;
}

struct Row {
  int command;
  const char* name;
  int segments_item;  // the list's last item
  void (*build)(CGroupObj& group);
};

constexpr QuadrantFlags kAll{1, 1, 1, 1};
const Row kRows[] = {
    {cmd::kConstructBlockWithHole, "block with a hole", 4,
     [](CGroupObj& g) { BuildBlockWithHole(g, 0.1, 0.1, 0.1, nullptr, 24, kAll); }},
    {cmd::kConstructCylinderCutout, "cylinder cutout", 9, [](CGroupObj& g) { BuildCylinderCutout(g, 0.05, 0.05, 0.1, 21); }},
    {cmd::kConstructCylinderSector, "cylinder sector", 4,
     [](CGroupObj& g) { BuildCylinderSector(g, 0.1, 0.1, 0.1, nullptr, 24, kAll, false, 0); }},
    {cmd::kConstructHollowCylinder, "hollow cylinder", 4,
     [](CGroupObj& g) { BuildHollowCylinder(g, 0.05, 0.05, 0.1, 0, 2 * std::numbers::pi, nullptr, 0.001, 24); }},
};

}  // namespace constructors_bench

int main() {
  using namespace constructors_bench;
  for (const Row& row : kRows) {
    doc_testing::DocFixture f;
    f.doc.InitNewDocument();
    Ref<CGroupObj> alone(new CGroupObj);
    const double builder = Microseconds([&](int) { row.build(*alone); });
    Ref<CGroupObj> group(new CGroupObj);
    f.doc.GetRoot()->GetInterior()->AddChild(group.get());
    FormHost host;
    host.doc = &f.doc;
    host.units = &f.app.Units();
    std::unique_ptr<CConstructorForm> form = MakeConstructorForm(row.command, *group, host);
    form->Open();
    form->Choose(constructor_controls::kSegments, row.segments_item);
    // The height typed in mm alternating, so that every round rebuilds.
    const double apply = Microseconds([&](int i) {
      form->SetText(constructor_controls::kSizeZ, i % 2 == 0 ? "100" : "101");
      form->Press(form_buttons::kApply);
    });
    std::printf("%s: %d pieces, builder alone %.1f us, Apply %.1f us (%d rounds)\n", row.name, group->GetChildCount(),
                builder, apply, kRounds);
  }
  return 0;
}
