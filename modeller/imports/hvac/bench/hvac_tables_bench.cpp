// Timings of the HVAC import, run by hand: tables of 2,000 blocks, 1,000 inlets and 1,000
// exhausts (half of each kept separate, half merged), read, then built into a package and put
// in place of a new project's model.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/imports/hvac/hvac_model.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// A 50 x 40 floor of racks 0.6 m apart, 1.2 m deep; openings on a 0.3 m raster above them.
void WriteTables(const common::testing::TempFolder& folder) {
  std::ofstream blocks(folder / "block.csv");
  blocks << "name,x,y,z,sx,sy,sz,rho,cp,k,P,e,R,T\n";
  for (int i = 0; i < 2000; ++i)
    blocks << "\"Rack " << i << "\"," << 0.6 * (i % 50) << ",0," << 1.5 * (i / 50) << ",0.5,2,1.2,500,900,5,3000,0.9,0.2,18\n";
  for (const char* name : {"supply.csv", "exhaust.csv"}) {
    std::ofstream openings(folder / name);
    openings << "name,x,y,z,sx,sy,sz,vx,vy,vz,T,separate\n";
    const double y = std::string(name) == "supply.csv" ? 2.5 : 2.8;
    for (int i = 0; i < 1000; ++i)
      openings << "O" << i << "," << 0.3 * (i % 100) << "," << y << "," << 0.3 * (i / 100) + 0.05
               << ",0.2,0,0.2,0,-1,0,18," << (i % 2) << "\n";
  }
}

}  // namespace

int main() {
  const common::testing::TempFolder folder("hvac-bench-");
  WriteTables(folder);
  modeller::HvacTables tables;
  auto t = Clock::now();
  const std::string failed = modeller::ReadHvacTables({folder / "block.csv", folder / "supply.csv", folder / "exhaust.csv"},
                                                      tables, nullptr);
  const double read = Ms(t);
  if (!failed.empty()) {
    std::fprintf(stderr, "%s\n", failed.c_str());
    return 1;
  }
  modeller::doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  double old_size[3];
  f.doc.GetRoot()->GetSize(old_size);
  t = Clock::now();
  modeller::Ref<modeller::CPackageObj> package =
      modeller::BuildHvacPackage(old_size, tables.blocks, tables.inlets, tables.exhausts, 0.5, 1e-6);
  const double build = Ms(t);
  t = Clock::now();
  package->InitForDocument(f.doc);
  f.doc.ReplaceModel(package.get());
  const double replace = Ms(t);
  std::printf("read %zu blocks, %zu inlets, %zu exhausts: %.1f ms; package built: %.1f ms; model replaced: %.1f ms\n",
              tables.blocks.size(), tables.inlets.size(), tables.exhausts.size(), read, build, replace);
  return 0;
}
