// Runs every model of the tests' model table for a few iterations and writes what it leaves
// behind into a folder: the block's final fields (raw doubles and ints, one file each) and every
// file of its run and working folders. Two builds' dumps compared with `cmp`/`diff -r` show
// whether a change kept the results bit for bit (the console and batch.dat name the temporary
// folders: scripts/compare-dumps masks them).
//
//   model_dump <folder> [iterations (20)] [model name...]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/model_table.hpp"

namespace {

template <typename T>
void write_raw(const std::filesystem::path& path, const std::vector<T>& values) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(T)));
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace solver::testing;
  if (argc < 2) {
    std::fprintf(stderr, "usage: model_dump <folder> [iterations] [model...]\n");
    return 2;
  }
  const fs::path root = fs::absolute(argv[1]);
  const int iterations = argc > 2 ? std::atoi(argv[2]) : 20;
  std::vector<std::string> only(argv + (argc > 3 ? 3 : argc), argv + argc);
  for (const TableModel& m : model_table()) {
    if (!only.empty() && std::find(only.begin(), only.end(), m.name) == only.end()) continue;
    const fs::path to = root / m.name;
    fs::remove_all(to);
    fs::create_directories(to);
    FlowCase c = m.build();
    c.task().MIter = iterations;
    // The field file, the listing's field tables and the graphics file as well.
    c.task().writeFields = c.task().printFields = c.task().preGraphics = true;
    c.copy_files_to(to / "files");
    const FlowResult r = c.run();
    std::ofstream(to / "console.txt") << r.out;
    const std::pair<const char*, const std::vector<double>*> fields[] = {
        {"u", &r.u},     {"v", &r.v},   {"w", &r.w},         {"p", &r.p},   {"delta", &r.delta},
        {"rho", &r.rho}, {"mu", &r.mu}, {"mu_GAS", &r.mu_GAS}, {"tu", &r.tu}, {"distance", &r.distance},
        {"stressX", &r.stress[0]}, {"stressY", &r.stress[1]}, {"stressZ", &r.stress[2]},
        {"fan_mass_flow", &r.fan_mass_flow}, {"fan_velocity", &r.fan_velocity}, {"fan_dp", &r.fan_dp},
        {"open_mass_flow", &r.open_mass_flow}};
    for (const auto& [name, values] : fields) write_raw(to / (std::string(name) + ".f64"), *values);
    write_raw(to / "flags.i32", r.flags);
    std::printf("%-18s status %d\n", m.name, r.status);
  }
  return 0;
}
