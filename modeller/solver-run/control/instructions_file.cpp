#include "modeller/solver-run/control/instructions_file.hpp"

#include <cstdio>
#include <fstream>

namespace modeller {

std::string InstructionsText(const Instructions& i) {
  return {i.stop ? 'T' : 'F', i.saveNow ? 'T' : 'F', i.heat ? 'T' : 'F'};
}

bool WriteInstructionsFile(const std::string& path, const Instructions& i) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << InstructionsText(i);
    out.close();
    if (!out) {
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace modeller
