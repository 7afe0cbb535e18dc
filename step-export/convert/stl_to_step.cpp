#include "convert/stl_to_step.hpp"

#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Writer.hxx>

#include <iostream>

#include "convert/facet_shell.hpp"
#include "convert/stl_reader.hpp"
#include "core/export_guard.hpp"
#include "core/replacing_file.hpp"

namespace meshford {

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;

// The writer's setting for the life of the object, the one before it coming back afterwards (the
// setting is the library's, for the whole process).
class WriterSetting {
 public:
  WriterSetting(const char* name, int value) : name_(name), saved_(Interface_Static::IVal(name)) {
    Interface_Static::SetIVal(name_, value);
  }
  ~WriterSetting() { Interface_Static::SetIVal(name_, saved_); }
  WriterSetting(const WriterSetting&) = delete;
  WriterSetting& operator=(const WriterSetting&) = delete;

 private:
  const char* name_;
  int saved_;
};

int convert(const std::string& stl_path, const std::string& step_path) {
  // Our own reader: OpenCASCADE's reads past its buffer on malformed ASCII files. A malformed
  // file throws, and the export reports why.
  std::string note;
  const std::vector<StlFacet> facets = ReadStlFile(stl_path, &note);
  if (!note.empty()) std::cout << "STL to STEP: " << note << std::endl;
  if (facets.empty()) throw StlError("the file holds no triangle");

  const FacetShell faces = BuildFacetShell(facets);
  if (faces.face_count == 0) return kFailed;

  STEPControl_Writer writer;
  // Every edge lies on planes, where a reader finds the edge's curve on each face itself: written
  // out, those curves were two thirds of the file's records.
  const WriterSetting without_curves_on_faces("write.surfacecurve.mode", 0);
  if (writer.Transfer(faces.shell, STEPControl_AsIs, /*compgraph=*/true) != IFSelect_RetDone) return kFailed;
  ReplacingFile file(step_path);
  if (writer.Write(file.temporary().c_str()) != IFSelect_RetDone) return kFailed;
  return file.commit() ? kWritten : kFailed;
}

}  // namespace

int ConvertStlToStep(const std::string& stl_path, const std::string& step_path) {
  return guarded("STL to STEP", kFailed, [&] { return convert(stl_path, step_path); });
}

}  // namespace meshford
