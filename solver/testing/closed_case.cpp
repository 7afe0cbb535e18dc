#include "testing/closed_case.hpp"

#include <string>
#include <vector>

namespace solver::testing {

// A closed box: one wall on each of the six faces of a block of n x n x n cells, held at the
// reference temperature, so that the gas at rest stays at rest.
void enclose(CaseSpec& desc, int n) {
  ElementBlockSpec block;
  block.counts.wall = 6;
  block.counts.max_table_size = 2;
  const std::string N = std::to_string(n);
  int id = 0;
  for (int axis = 1; axis <= 3; ++axis)
    for (const std::string& plane : {std::string("0"), N}) {
      ++id;
      const std::string name = "Wall" + std::to_string(id);
      std::vector<std::string> lines = {"WALL", std::to_string(id) + "                        <ID Wall>", name, name};
      // Normal axis and plane, then the two ranges along the axes that follow it.
      lines.push_back(std::to_string(axis) + " " + plane + "   <bound indexes>");
      lines.push_back("1 " + N + "   <bound indexes>");
      lines.push_back("1 " + N + "   <bound indexes>");
      for (const char* line : {"1                        type_WALL", "0.9                      emiss_WALL",
                               "F                        radToAmb_WALL", "1                        NhcndTime_WALL",
                               "0                        hcndTime_WALL", "0                        hcndTime_WALL",
                               "0                        depType_WALL", "2                        NhcndTime_WALL",
                               "0                        hcndTime_WALL", "5                        alfa_WALL",
                               "400                      hcndTime_WALL", "10                       alfa_WALL"})
        lines.push_back(line);
      block.records.insert(block.records.end(), lines.begin(), lines.end());
    }
  desc.elements.blocks = {block};
}

CaseSpec closed_case(int n) {
  CaseSpec desc = minimal_case();
  desc.grid.blocks[0] = uniform_block(1, {0, 0, 0}, {1, 1, 1}, {n, n, n});
  enclose(desc, n);
  return desc;
}

CaseSpec writing_case(int steps, bool restart) {
  CaseSpec desc = closed_case();
  desc.task.writeFields = true;
  desc.task.steady = false;
  desc.task.MIter = 1000;
  desc.task.tSteps = {{0.0, 0.01}};
  desc.task.StopTime = 0.01 * steps;
  desc.task.ReadFields = restart;
  return desc;
}

}  // namespace solver::testing
