// Reads STEP files back through OpenCASCADE for the tests: the named, coloured bodies of an
// assembly with its header, the plain shape of a file, and STEP fixtures written root by root.
#pragma once

#include <TopoDS_Shape.hxx>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace meshford::testing {

struct StepBody {
  std::string name;
  std::optional<std::array<double, 3>> surface_colour;
  TopoDS_Shape shape;
};

struct StepAssembly {
  int root_count = 0;
  std::string root_name;
  std::vector<StepBody> bodies;  // the components of the first root, in order
  std::string header_name, author, organization, description;
};

// Throws when the file cannot be read.
StepAssembly read_step_assembly(const std::string& path);
// Every root of the file in one compound; throws when the file cannot be read.
TopoDS_Shape read_step_shape(const std::string& path);
// Writes each shape as its own root of a STEP file; throws on failure.
void write_step_roots(const std::string& path, const std::vector<TopoDS_Shape>& shapes);

}  // namespace meshford::testing
