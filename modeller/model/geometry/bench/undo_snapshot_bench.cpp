// Undo keeps a snapshot of the whole model per edit: this stores a model of 100,000 mixed
// components in nested groups into a memory file, reads it back and walks it, and prints the
// size, time and rate of each step. Run by hand on an optimised build.
#include <chrono>
#include <cstdio>

#include "common/appearance/textures_container.hpp"
#include "common/archive/archive.hpp"
#include "common/archive/mem_file.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/tree/tree_walk.hpp"

namespace {
using Clock = std::chrono::steady_clock;
using modeller::CCompObj;
using modeller::CGroupObj;

constexpr int kOuter = 100, kInner = 10, kPerGroup = 100;  // 100,000 components

common::Ref<CGroupObj> BuildModel() {
  common::Ref<CGroupObj> root(new CGroupObj);
  root->SetName("Model");
  const std::int32_t kinds[][2] = {{modeller::kPropsHS3, modeller::kGeomBox}, {modeller::kPropsPPR, modeller::kGeomRect},
                                   {modeller::kPropsEWP, modeller::kGeomRect}, {modeller::kPropsHS2, modeller::kGeomRect},
                                   {modeller::kPropsHS3, modeller::kGeomCylinder}};
  int n = 0;
  for (int i = 0; i < kOuter; ++i) {
    common::Ref<CGroupObj> outer(new CGroupObj);
    outer->SetName("Rack " + std::to_string(i));
    root->AddChild(outer.get());
    for (int j = 0; j < kInner; ++j) {
      common::Ref<CGroupObj> inner(new CGroupObj);
      inner->SetName("Board " + std::to_string(j));
      outer->AddChild(inner.get());
      for (int k = 0; k < kPerGroup; ++k, ++n) {
        const auto& kind = kinds[n % 5];
        common::Ref<CCompObj> c(modeller::CreateCompObj(kind[0], kind[1]));
        c->Release();
        c->SetName("Part " + std::to_string(k));
        c->GetGeometry()->SetSize({0.01, 0.02, 0.003});
        c->Transform().Trans = {0.01 * k, 0.02 * j, 0.1 * i};
        inner->AddChild(c.get());
      }
    }
  }
  return root;
}

struct Counter : modeller::INodeProcessor {
  long components = 0;
  std::int32_t Process(const modeller::NodeVisit& v) override {
    components += v.node->AsCompObj() != nullptr;
    return 1;
  }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

int main() {
  common::Ref<CGroupObj> model = BuildModel();
  common::CMemFileEx file;
  common::CTexturesLibsContainer textures;

  const auto t0 = Clock::now();
  {
    common::Archive ar(static_cast<common::ByteSink&>(file));
    ar.setContext(&textures);
    ar.writeObject(model.get());
  }
  const auto t1 = Clock::now();
  const double mb = static_cast<double>(file.GetLength()) / (1024.0 * 1024.0);

  file.SeekToBegin();
  common::Ref<CGroupObj> back;
  {
    common::Archive ar(static_cast<common::ByteSource&>(file));
    ar.setContext(&textures);
    back.reset(ar.readObjectOf<CGroupObj>());
  }
  const auto t2 = Clock::now();
  Counter counter;
  modeller::CNodeTreeWalker(&counter, false).Walk(back.get());
  const auto t3 = Clock::now();

  std::printf("snapshot of %ld components: %.1f MB\n", counter.components, mb);
  std::printf("store: %.0f ms, %.0f MB/s\n", Ms(t1 - t0), mb / (Ms(t1 - t0) / 1000));
  std::printf("load:  %.0f ms, %.0f MB/s\n", Ms(t2 - t1), mb / (Ms(t2 - t1) / 1000));
  std::printf("walk:  %.0f ms\n", Ms(t3 - t2));
  return counter.components == kOuter * kInner * kPerGroup ? 0 : 1;
}
