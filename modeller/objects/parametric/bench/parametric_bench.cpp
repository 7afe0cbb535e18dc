// Run by hand on an optimised build (not a test): an imported sphere of 20,000 and 200,000 facets
// (the approximation's ray refinement on three workers and on one, the whole rebuild, peak
// memory), and a 50 x 50 components array and a 40 x 40 pin-fin sink (build, rebuild after a
// child's colour change, archive store and load) against the same components in a plain group.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/appearance/textures_container.hpp"
#include "common/archive/archive.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"

using namespace modeller;

namespace {
double Seconds(const std::function<void()>& f, int repeats = 1) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / repeats;
}

long PeakMegabytes() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_maxrss / 1024;
}

std::vector<std::uint8_t> Stored(common::Persistent* object) {
  common::MemorySink sink;
  common::Archive ar(sink);
  ar.writeObject(object);
  return sink.take();
}

void Loaded(const std::vector<std::uint8_t>& bytes) {
  common::MemorySource source(bytes);
  common::Archive ar(source);
  common::CTexturesLibsContainer textures;
  ar.setContext(&textures);
  bool is_new = false;
  const Ref<common::CObjBase> node(dynamic_cast<common::CObjBase*>(ar.readObject(nullptr, &is_new)));
}

void Sphere(int rings) {
  ImportedMesh mesh = parametric_testing::SphereMesh(0.05, rings);
  mesh.importMode = CImportObjLayout::kBoundsOnlyMode;
  Ref<CImportObj> body(new CImportObj);
  const double none[3] = {0, 0, 0};
  const double rebuild = Seconds([&] { body->SetImportedGeometry(mesh, none, 2, false); });
  const CImportObjLayout& l = *body->Layout();
  // The rays as the approximation runs them (over the initial lines), and over the 1 % grid of
  // the uniform step, where there are enough of them to share out.
  auto rays = [&](int threads, bool fine) {
    std::vector<double> lines[3];
    CollectInitialLines(l.faces, lines);
    if (fine)
      for (auto& axis : lines) RefineUniformly(axis, (axis.back() - axis.front()) * 0.01, 100000);
    RayRefinement how;
    how.threads = threads;
    how.threadedFrom = 0;
    return Seconds([&] { RefineLinesByRays(l.faces, lines, how); });
  };
  std::printf("| %zu | %.3f / %.3f s | %.2f / %.2f s | %.3f s | %ld MB |\n", mesh.facets.size(), rays(3, false),
              rays(1, false), rays(3, true), rays(1, true), rebuild, PeakMegabytes());
}

template <class Kind>
void Generated(const char* what, Ref<Kind> object, const std::function<void(Kind&)>& shape) {
  const double build = Seconds([&] {
    shape(*object);
    object->ReleaseChildren();
    object->Rebuild();
  });
  CNodeObj* child = object->GetChildAt(0);
  while (child->AsGroupObj() != nullptr && child->AsGroupObj()->GetChildCount() > 0) child = child->AsGroupObj()->GetChildAt(0);
  const double recolour = Seconds([&] {
    if (CCompObj* comp = child->AsCompObj()) comp->GetVisualProps()->SetColor(0x3366cc);
    object->GetLayout()->OnChildAppearanceChanged(child);
    object->Rebuild();
  });
  std::vector<std::uint8_t> bytes;
  const double store = Seconds([&] { bytes = Stored(object.get()); }, 3);
  const double load = Seconds([&] { Loaded(bytes); }, 3);
  // The same components in a plain group: copied, stored and loaded.
  Ref<CGroupObj> plain(new CGroupObj);
  const double copy = Seconds([&] {
    for (std::int32_t i = 0; i < object->GetChildCount(); ++i) {
      Ref<CNodeObj> c(object->GetChildAt(i)->Clone());
      plain->AddChild(c.get());
    }
  });
  std::vector<std::uint8_t> plain_bytes;
  const double plain_store = Seconds([&] { plain_bytes = Stored(plain.get()); }, 3);
  const double plain_load = Seconds([&] { Loaded(plain_bytes); }, 3);
  std::printf("| %s | %.1f ms | %.1f ms | %.1f / %.1f ms (%zu kB) | %.1f ms | %.1f / %.1f ms (%zu kB) |\n", what,
              1e3 * build, 1e3 * recolour, 1e3 * store, 1e3 * load, bytes.size() / 1024, 1e3 * copy, 1e3 * plain_store,
              1e3 * plain_load, plain_bytes.size() / 1024);
}
}  // namespace

int main() {
  RegisterParametricKinds();
  std::printf("| facets | rays over the initial lines, 3 / 1 workers | rays over the 1 %% grid, 3 / 1 | whole rebuild | peak memory |\n|---|---|---|---|---|\n");
  Sphere(71);
  Sphere(224);
  std::printf("\n| object | build | rebuild after a colour change | store / load | plain group: copy | plain group: store / load |\n|---|---|---|---|---|---|\n");
  Ref<CCompArrayObj> array(new CCompArrayObj);
  array->ResetLayout(nullptr);
  Generated<CCompArrayObj>("50 x 50 components array", array, [](CCompArrayObj& a) {
    a.Layout()->countX = a.Layout()->countY = 50;
    a.Layout()->countZ = 1;
  });
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetHeatSinkType(CHeatSinkPinsLayout::kPinFin);
  sink->ResetLayout(nullptr);
  Generated<CHeatSinkPinsObj>("40 x 40 pin-fin sink", sink, [](CHeatSinkPinsObj& s) {
    CHeatSinkPinsLayout& l = *s.Layout();
    l.countAcross = l.countAlong = 40;
  });
  std::printf("(array %d children, sink's pins %d)\n", array->GetChildCount(),
              sink->GetChildCount() > 1 && sink->GetChildAt(1)->AsGroupObj() ? sink->GetChildAt(1)->AsGroupObj()->GetChildCount() : -1);
  return 0;
}
