#include "modeller/views/view_config_file.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/archive/byte_stream.hpp"
#include "common/archive/class_of.hpp"
#include "common/files/file_ops.hpp"

namespace modeller {

namespace {

constexpr std::uint32_t kStateSchema = 1;

// The archive's object of one saved view.
class CViewUndoStateObject : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override {
    SerializeViewState(ar, state, ar.isLoading() ? ar.objectSchema() : kStateSchema);
  }
  CViewUndoState state;
};

const common::ClassInfo CViewUndoStateObject::kClass =
    common::ClassOf<CViewUndoStateObject>("CViewUndoState", nullptr, kStateSchema);
const common::ClassRegistration kRegViewUndoState(CViewUndoStateObject::kClass);

void Field(common::Archive& ar, double& v) {
  if (ar.isLoading())
    v = ar.readF64();
  else
    ar.writeF64(v);
}
void Field(common::Archive& ar, std::int32_t& v) {
  if (ar.isLoading())
    v = ar.readI32();
  else
    ar.writeI32(v);
}
void Matrix(common::Archive& ar, Matrix4& m) {
  for (double& v : m) Field(ar, v);
}
// Stored as x0, x1, y0, y1.
void Window(common::Archive& ar, common::TRect2D& r) {
  Field(ar, r.xmin);
  Field(ar, r.xmax);
  Field(ar, r.ymin);
  Field(ar, r.ymax);
}

void Refuse(common::Archive& ar, const char* what) { ar.fail(common::ArchiveCause::Generic, what); }

// What each real of a saved view may be, one row per field: far beyond any view the program
// makes (a zoom of 1e300 or a matrix entry of 1e300 only breaks the drawing), sizes and zooms
// above 0. A value outside refuses the state as a damaged one.
struct ViewFieldRange {
  const char* field;
  double low;
  bool lowIncluded;
  std::vector<double> (*values)(const CViewUndoState&);
};
const ViewFieldRange kViewFields[] = {
    {"zoom matrix", -kMaxViewValue, true, [](const CViewUndoState& s) { return std::vector<double>(s.zoom_matrix.begin(), s.zoom_matrix.end()); }},
    {"zoom factor", 0, false, [](const CViewUndoState& s) { return std::vector<double>{s.zoom_factor}; }},
    {"windows", -kMaxViewValue, true,
     [](const CViewUndoState& s) {
       return std::vector<double>{s.full_window.xmin,    s.full_window.xmax,    s.full_window.ymin,    s.full_window.ymax,
                                  s.current_window.xmin, s.current_window.xmax, s.current_window.ymin, s.current_window.ymax};
     }},
    {"orientation", -kMaxViewValue, true, [](const CViewUndoState& s) { return std::vector<double>(s.orientation.begin(), s.orientation.end()); }},
    {"scrolls and centres", -kMaxViewValue, true,
     [](const CViewUndoState& s) {
       return std::vector<double>{s.scroll_3d[0], s.scroll_3d[1], s.scroll_2d[0],   s.scroll_2d[1],   s.look_at.x,
                                  s.look_at.y,    s.look_at.z,    s.centre_2d[0], s.centre_2d[1]};
     }},
    {"model size", 0, false, [](const CViewUndoState& s) { return std::vector<double>{s.model_size}; }},
    {"2D zoom", 0, false, [](const CViewUndoState& s) { return std::vector<double>{s.zoom_2d}; }},
};

// The first field of the state outside its range, or null.
const char* FieldOutOfRange(const CViewUndoState& s) {
  for (const ViewFieldRange& range : kViewFields)
    for (double v : range.values(s))
      if (!(range.lowIncluded ? v >= range.low : v > range.low) || !(v <= kMaxViewValue)) return range.field;
  return nullptr;
}

}  // namespace

void SerializeViewState(common::Archive& ar, CViewUndoState& s, std::uint32_t schema) {
  const bool loading = ar.isLoading();
  if (loading && schema > kStateSchema && schema != common::Archive::kNoSchema)
    ar.fail(common::ArchiveCause::BadSchema, "CViewUndoState");
  if (schema == common::Archive::kNoSchema) schema = kStateSchema;
  Field(ar, s.view_kind);
  Matrix(ar, s.zoom_matrix);
  Field(ar, s.zoom_factor);
  Window(ar, s.full_window);
  Window(ar, s.current_window);
  Field(ar, s.zoom_window);
  if (schema >= 1) {
    Matrix(ar, s.orientation);
  } else {
    // The orientation as a turn about an axis; an axis without length names no turn at all.
    double angle = 0;
    common::TPoint3D axis;
    Field(ar, angle);
    Field(ar, axis.x);
    Field(ar, axis.y);
    Field(ar, axis.z);
    if (!(std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z) > 0)) Refuse(ar, "zero rotation axis");
    s.orientation = MatrixRotate(MatrixIdentity(), angle, axis);
  }
  Field(ar, s.scroll_3d[0]);
  Field(ar, s.scroll_3d[1]);
  Field(ar, s.look_at.x);
  Field(ar, s.look_at.y);
  Field(ar, s.look_at.z);
  Field(ar, s.model_size);
  Field(ar, s.scroll_2d[0]);
  Field(ar, s.scroll_2d[1]);
  Field(ar, s.zoom_2d);
  Field(ar, s.centre_2d[0]);
  Field(ar, s.centre_2d[1]);
  if (!loading) return;
  if (s.view_kind < -1 || s.view_kind > 6) Refuse(ar, "view kind");
  if (const char* field = FieldOutOfRange(s)) Refuse(ar, field);
}

std::string ViewConfigPath(const std::string& project_path, bool automatic) {
  if (project_path.empty()) return {};
  const std::size_t slash = project_path.find_last_of("/\\");
  const std::size_t dot = project_path.rfind('.');
  const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return project_path.substr(0, has_extension ? dot : project_path.size()) + (automatic ? ".autosave" : "") + ".qvl";
}

namespace {
void WriteStates(common::ByteSink& sink, const std::array<CViewUndoState, kViewConfigSlots>& states) {
  common::Archive ar(sink);
  // All alive until the end: the archive tells objects apart by their addresses.
  std::array<CViewUndoStateObject, kViewConfigSlots> objects;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    objects[i].state = states[i];
    ar.writeObject(&objects[i]);
  }
}
}  // namespace

bool WriteViewConfig(const std::string& path, const std::array<CViewUndoState, kViewConfigSlots>& states) {
  try {
    return common::WriteFileReplacing(path, [&states](std::FILE* file) {
      common::FileSink sink(file);
      WriteStates(sink, states);
      return true;
    });
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<std::uint8_t> ViewConfigBytes(const std::array<CViewUndoState, kViewConfigSlots>& states) {
  common::MemorySink sink;
  WriteStates(sink, states);
  return sink.take();
}

namespace {
bool ReadStates(common::ByteSource& source, std::vector<CViewUndoState>& out) {
  out.clear();
  try {
    common::Archive ar(source);
    while (out.size() < static_cast<std::size_t>(kViewConfigSlots)) {
      bool is_new = false;
      std::unique_ptr<common::Persistent> object(ar.readObject(&CViewUndoStateObject::kClass, &is_new));
      auto* state = dynamic_cast<CViewUndoStateObject*>(object.get());
      // A null tag or a back reference is no saved view.
      if (!is_new || state == nullptr) {
        if (!is_new) object.release();
        return false;
      }
      out.push_back(state->state);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

bool ReadViewConfigBytes(const std::vector<std::uint8_t>& bytes, std::vector<CViewUndoState>& out) {
  common::MemorySource source(bytes);
  return ReadStates(source, out);
}

bool ReadViewConfig(const std::string& path, std::vector<CViewUndoState>& out) {
  out.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  common::FileSource source(file);
  const bool ok = ReadStates(source, out);
  std::fclose(file);
  return ok;
}

}  // namespace modeller
