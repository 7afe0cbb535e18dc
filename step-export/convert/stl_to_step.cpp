#include "convert/stl_to_step.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "convert/faceted_step_writer.hpp"
#include "convert/stl_reader.hpp"
#include "core/export_guard.hpp"
#include "core/replacing_file.hpp"

namespace meshford {

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;

int convert(const std::string& stl_path, const std::string& step_path) {
  // Our own reader: OpenCASCADE's reads past its buffer on malformed ASCII files. A malformed
  // file throws, and the export reports why.
  std::string note;
  const std::vector<StlFacet> facets = ReadStlFile(stl_path, &note);
  if (!note.empty()) std::cout << "STL to STEP: " << note << std::endl;
  if (facets.empty()) throw StlError("the file holds no triangle");

  // The triangles are written as a faceted shell by our own writer: through the geometry
  // library's transfer and writer the file took minutes and gigabytes for tens of thousands of
  // triangles, and its edge-based faces read back in time growing with the square of their count.
  const FacetedStep step = FacetedStepText(facets, std::filesystem::path(stl_path).stem().string());
  if (step.face_count == 0) return kFailed;
  ReplacingFile file(step_path);
  {
    std::ofstream out(file.temporary(), std::ios::binary);
    out.write(step.text.data(), static_cast<std::streamsize>(step.text.size()));
    out.close();
    if (!out) return kFailed;
  }
  return file.commit() ? kWritten : kFailed;
}

}  // namespace

int ConvertStlToStep(const std::string& stl_path, const std::string& step_path) {
  return guarded("STL to STEP", kFailed, [&] { return convert(stl_path, step_path); });
}

}  // namespace meshford
