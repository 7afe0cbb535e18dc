#include "modeller/solver-run/control/run_file_list.hpp"

#include <cstdio>
#include <fstream>

namespace modeller {

RunFileList LocalRunFiles(const std::string& folder, const std::string& input_fields,
                          const std::string& output_fields, const std::string& listing, const std::string& plot) {
  return {folder + "grid.dat",   folder + "task.dat",     folder + "elements.dat", input_fields,
          output_fields,         listing,                 plot,                    folder + "stop.dat",
          folder + "residuals.dat", folder + "status.dat", folder + "jex.dat",     folder + "sbdstub.dat",
          folder + "sbdblock.dat", folder + "rep.dat",    folder + "objfunc.dat",  folder + "picture.dat"};
}

bool IsRunFilePathSafe(const std::string& path) {
  constexpr std::size_t kSolverNameLength = 260;
  if (path.empty() || path.size() > kSolverNameLength) return false;
  if (path.find_first_of("\r\n") != std::string::npos) return false;
  const char last = path.back();
  return last != ' ' && last != '\t';
}

bool WriteRunFileList(const std::string& path, const RunFileList& files) {
  for (const std::string& f : files)
    if (!IsRunFilePathSafe(f)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const std::string& f : files) out << f << '\n';
  out.close();
  if (!out) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace modeller
