// Timings of the tool dialogs on large models (run by hand on an idle machine, not in CI): Find
// over 50,000 nodes with every mode ignored and with part of a path; Clone of 1,000 copies into a
// group of 5,000 (every copy's name made unique); Rotate of an imported body of 200,000
// triangles by 30 degrees; the properties of 10,000 selected components of five kinds edited
// together, each kind's power distributed. Usage: tools_bench [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/tools/clone_dlg_form.hpp"
#include "modeller/forms/tools/find_object_dlg_form.hpp"
#include "modeller/forms/tools/object_rotation.hpp"
#include "modeller/forms/tools/selected_properties_dlg_form.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/props_hooks.hpp"

namespace {

using namespace modeller;

// The best of `rounds` runs of `timed` in milliseconds, each after its own `prepare` (not timed).
double Best(int rounds, const std::function<void()>& prepare, const std::function<void()>& timed) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    timed();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

constexpr int kGroups = 500, kPerGroup = 99, kBigGroup = 5000, kCopies = 1000, kTriangles = 200000;

CCompObj* AddBlock(CGroupObj& parent, const std::string& name, double x) {
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  block->SetName(name);
  const double size[3] = {0.001, 0.001, 0.001};
  block->SetSize(size);
  CTransform at;
  at.Trans = {x, 0.01, 0.01};
  block->SetTransform(at);
  parent.AddChild(block.get());
  return block.get();
}

CGroupObj* AddGroup(CGroupObj& parent, const std::string& name) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName(name);
  parent.AddChild(group.get());
  return group.get();
}

FormHost Host(CAppContext& app) {
  FormHost host;
  host.units = &app.Units();
  return host;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  CAppContext app;
  std::unique_ptr<CKelviaDoc> doc;

  // 500 groups of 99 blocks: 50,000 nodes with the groups.
  const auto make_tree = [&] {
    doc.reset();
    doc = std::make_unique<CKelviaDoc>(app);
    doc->InitNewDocument();
    CGroupObj& interior = *doc->GetRoot()->GetInterior();
    for (int g = 0; g < kGroups; ++g) {
      CGroupObj* group = AddGroup(interior, "Group-" + std::to_string(g));
      for (int b = 0; b < kPerGroup; ++b) AddBlock(*group, "Block-" + std::to_string(b), 0.001 * b);
    }
  };
  std::size_t found = 0;
  const auto find = [&](int mode, const char* key) {
    return [&, mode, key] {
      app.Dialogs().Kept<FindObjectSettings>() = {};
      CFindObjectDlgForm form(doc.get(), Host(app));
      form.Open();
      form.Choose(find_controls::kNameMode, mode);
      if (mode != 0) form.SetText(find_controls::kText, key);
      form.Press(find_controls::kFind);
      found = form.Found().size();
    };
  };
  const double all = Best(rounds, make_tree, find(0, ""));
  std::printf("Find, every mode ignored: %zu nodes in %.1f ms\n", found, all);
  const double path = Best(rounds, make_tree, find(3, "group-250/block-9"));
  std::printf("Find, part of a path: %zu nodes in %.1f ms\n", found, path);

  // One group of 5,000 blocks, the first copied 1,000 times.
  const auto make_big = [&] {
    doc.reset();
    doc = std::make_unique<CKelviaDoc>(app);
    doc->InitNewDocument();
    CGroupObj* group = AddGroup(*doc->GetRoot()->GetInterior(), "Big");
    CCompObj* first = nullptr;
    for (int b = 0; b < kBigGroup; ++b) {
      CCompObj* block = AddBlock(*group, "Block-" + std::to_string(b), 0.001 * b);
      if (first == nullptr) first = block;
    }
    doc->SetCurrentObject(first, true, true, true);
  };
  const double clone = Best(rounds, make_big, [&] {
    CCloneDlgForm form(doc.get(), Host(app));
    form.Open();
    form.SetText(clone_controls::kCount, std::to_string(kCopies));
    form.Press(form_buttons::kOk);
  });
  std::printf("Clone, %d copies into a group of %d: %.1f ms\n", kCopies, kBigGroup, clone);

  // A strip of 200,000 triangles (a body approximated by its bounds only).
  ImportedMesh mesh;
  mesh.importMode = CImportObjLayout::kBoundsOnlyMode;
  mesh.facets.resize(kTriangles);
  for (int t = 0; t < kTriangles; ++t) {
    ImportedMesh::Facet& f = mesh.facets[static_cast<std::size_t>(t)];
    const double x = 1e-5 * (t / 2), dx = 1e-5;
    const double corners[2][3][3] = {{{x, 0, 0}, {x + dx, 0, 0}, {x + dx, 0.01, 0.001}},
                                     {{x, 0, 0}, {x + dx, 0.01, 0.001}, {x, 0.01, 0.001}}};
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a) f.v[k][a] = corners[t % 2][k][a];
    f.normal[2] = 1;
  }
  CNodeObj* body = nullptr;
  const double rotate = Best(rounds, [&] {
        doc.reset();
        doc = std::make_unique<CKelviaDoc>(app);
        doc->InitNewDocument();
        Ref<CImportObj> imported(new CImportObj);
        imported->SetName("Body");
        const double none[3] = {0, 0, 0};
        imported->SetImportedGeometry(mesh, none, 2, false);
        doc->GetRoot()->GetInterior()->AddChild(imported.get());
        body = imported.get();
      },
      [&] { RotateObject(*doc, *body, 2, 3.14159265358979323846 / 6); });
  std::printf("Rotate, an imported body of %d triangles by 30 degrees: %.1f ms\n", kTriangles, rotate);

  // 10,000 components of five kinds, each kind's dialog for several answering OK with the
  // power distributed.
  constexpr std::int32_t kKinds[] = {kPropsSBL, kPropsPLT, kPropsHS3, kPropsPPR, kPropsPVR};
  constexpr int kSelected = 10000;
  PropsKindHooks several;
  several.edit_selected = [](CModelProps&, IModelDocument*, std::int32_t, std::int32_t& out, CParentWindow*) {
    out = 1;
    return true;
  };
  for (std::int32_t kind : kKinds) RegisterPropsKindHooks(kind, several);
  std::vector<CNodeObj*> selection;
  const auto make_kinds = [&] {
    doc.reset();
    doc = std::make_unique<CKelviaDoc>(app);
    doc->InitNewDocument();
    selection.clear();
    CGroupObj& interior = *doc->GetRoot()->GetInterior();
    for (int c = 0; c < kSelected; ++c) {
      Ref<CCompObj> comp(CreateCompObj(kKinds[c % 5], kGeomBox));
      comp->Release();
      const double size[3] = {0.001 * (1 + c % 7), 0.001, 0.001};
      comp->SetSize(size);
      interior.AddChild(comp.get());
      selection.push_back(comp.get());
    }
  };
  std::size_t lines = 0;
  const double properties = Best(rounds, make_kinds, [&] {
    CSelectedPropertiesDlgForm form(doc.get(), Host(app), selection);
    form.Open();
    lines = form.LineCount();
    for (std::size_t line = 0; line < lines; ++line) form.EditLine(line);
    form.Press(form_buttons::kOk);
  });
  std::printf("Selected properties, %d components, %zu kinds edited and distributed: %.1f ms\n", kSelected, lines,
              properties);
  for (std::int32_t kind : kKinds) RegisterPropsKindHooks(kind, {});
  return 0;
}
