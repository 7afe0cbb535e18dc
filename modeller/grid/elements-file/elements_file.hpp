// The solver's elements file: per grid block its counts, the record of every element (keyword,
// owner, identifier, cell index ranges, property record), its nested-block records, then the
// probes and the imported-object property records. Property sets write their own records
// through the per-kind hooks onto a CElementsFile.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "modeller/grid/file/grid_file.hpp"

namespace modeller {

class CCompObj;
class CModelProps;
class CNodeObj;
class CPreprocObj;
class CSolvElemsContainer;
class CSolverGrid;
class IModelDocument;

// `value` as printf's "%17.9E" writes it (no terminating zero); the number of characters.
std::size_t FormatReal(double value, char out[32]);

// One open elements file (or a block of it being assembled): the line forms of the solver's
// input files, the tables, and the largest table or list written.
class CElementsFile {
 public:
  explicit CElementsFile(std::ostream& out) : out_(&out) {}
  void Int(long long value, const char* name);
  void Char(bool value, const char* name);
  void Real(double value, const char* name);
  void Text(const std::string& text);
  void Number(long long value);
  void Index(long long begin, long long end, const char* name);
  void Separator(std::int32_t number);
  // A table's count line; the count also bounds the block's "Max. Table Size".
  void BeginTable(std::int32_t count, const char* count_name);
  void TablePoint(std::int32_t i, double argument, const char* argument_name, double value, const char* value_name);
  // A list (of inlets, objects ...) of that length follows.
  void NoteList(std::int32_t length);
  std::int32_t LargestTable() const { return largest_; }
  std::ostream& Stream() { return *out_; }
  bool Good() const { return static_cast<bool>(*out_); }

  IModelDocument* document = nullptr;
  bool transient = false;
  double reference_temperature = 293.15;  // the global ambient temperature
  double model_tolerance = 0.0;           // lengths closer than this are one (m)
  bool plain_numbering = true;  // the block's numbering while its records are written
  const CSolverGrid* grid = nullptr;
  std::string project_path;  // the project file, which relative file names of the model follow
  // The monitored objects in the order of the file's PROBE records.
  const std::vector<const CPreprocObj*>* probes = nullptr;
  // The place of a component among the monitored objects; -1 when it is not one.
  std::int32_t ProbeIndex(const CNodeObj* node) const;

 private:
  std::ostream* out_;
  std::int32_t largest_ = 0;
};

// A radiating face of a block (radiation model 1), as the block's radiation surfaces hold it.
struct RadiationSurfaceRecord {
  const CNodeObj* object = nullptr;  // the radiating object
  std::int32_t normal = 3;           // signed normal: ±1 x, ±2 y, ±3 z
  std::int32_t cell = 0;             // the cell index along the normal
  std::int32_t lo1 = 0, hi1 = 0;     // node range on the first tangent ((y, z) for x, (z, x) for y, (x, y) for z)
  std::int32_t lo2 = 0, hi2 = 0;     // node range on the second tangent
  double emissivity = 0.9;
};

// A plate on a face of a porous volume parallel to its flow, written as a PLATE element with
// the volume's properties.
struct BoundaryPlateRecord {
  const CCompObj* volume = nullptr;
  std::int32_t normal_axis = 0;  // 0 x, 1 y, 2 z
  std::int32_t position = 0;     // the node index along the normal
  std::int32_t lo1 = 0, hi1 = 0, lo2 = 0, hi2 = 0;  // node ranges on the tangents
};

// The own property set of an imported layout; its SURFACE records carry the same identifier.
struct ImportedPropertyRecord {
  std::int32_t id = 0;  // non-zero, unique in the file
  const CModelProps* props = nullptr;
};

struct ElementsFileOptions {
  // Object identifiers of the input set, the int32 the component block stores (the solver reads
  // them whole); objects not in it are written as 65535.
  std::map<const CNodeObj*, std::int32_t> identifiers;
  const CNodeObj* model_root = nullptr;
  IModelDocument* document = nullptr;
  bool transient = false;
  bool refine_surfaces = true;  // the solver settings' refinement of imported surfaces
  // A sub-model (the model root carries boundary data): its enclosure sides come from the
  // boundary, so their elements are left out but for wall patches renamed from the default.
  bool submodel = false;
  // The imported layouts' own property sets. The solver reads them in the solid record's form,
  // so only solid-block sets are written; others are left out.
  std::vector<ImportedPropertyRecord> imported_properties;
  // The document's monitored objects (probes, monitored solids and resistors, no gauges) in
  // model-data order: the PROBE records, and the indices temperature sources refer to.
  std::vector<const CPreprocObj*> probes;
  // A block's radiation surfaces (written only with radiation on and radiation model 1) and the
  // boundary plates of its porous volumes; none when not given.
  std::function<std::vector<RadiationSurfaceRecord>(const CSolvElemsContainer&)> radiation_surfaces;
  std::function<std::vector<BoundaryPlateRecord>(const CSolvElemsContainer&)> boundary_plates;
};

// The whole file; false when the stream failed anywhere, so a file cut short is never taken
// as written.
bool WriteElementsFile(const CKelviaDoc& doc, std::ostream& out, const CSolvElemsContainer& root,
                       const ElementsFileOptions& options, SolverRunStamp& stamp);
bool WriteElementsFile(const CKelviaDoc& doc, const std::string& path, const CSolvElemsContainer& root,
                       const ElementsFileOptions& options, SolverRunStamp& stamp);

}  // namespace modeller
