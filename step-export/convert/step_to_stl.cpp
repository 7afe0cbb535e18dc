#include "convert/step_to_stl.hpp"

#include <signal.h>

#include <IFSelect_ReturnStatus.hxx>
#include <OSD.hxx>
#include <Standard_ErrorHandler.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_Graph.hxx>
#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepRepr_CharacterizedDefinition.hxx>
#include <StepRepr_PropertyDefinition.hxx>
#include <StepRepr_RepresentedDefinition.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
#include <TColStd_MapOfTransient.hxx>
#include <TCollection_HAsciiString.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#include <array>
#include <csignal>
#include <iostream>
#include <vector>

#include "convert/binary_stl_writer.hpp"
#include "convert/faceted_step_reader.hpp"
#include "core/export_guard.hpp"
#include "core/stl_output.hpp"

namespace meshford {

namespace {

struct Cancelled {};

// Per thread: conversions on two threads keep their own.
thread_local std::string failure;
thread_local std::string part_name;

int failed(int status, std::string why) {
  failure = std::move(why);
  return status;
}

// The product a shell belongs to: its entity, then upwards through what refers to it until the
// shape definition that names a product. Empty when the library kept no entity for the shell.
std::string product_name(const STEPControl_Reader& reader, const TopoDS_Shape& shell) {
  const Handle(XSControl_TransferReader) transfer = reader.WS()->TransferReader();
  if (transfer.IsNull()) return {};
  Handle(Standard_Transient) start = transfer->EntityFromShapeResult(shell, 1);
  if (start.IsNull()) start = transfer->EntityFromShapeResult(shell, -1);
  if (start.IsNull()) return {};
  const Interface_Graph& graph = reader.WS()->Graph();
  std::vector<Handle(Standard_Transient)> frontier{start};
  TColStd_MapOfTransient seen;
  seen.Add(start);
  // A few levels reach it (shell, solid, representation, relationship, definition).
  for (int level = 0; level < 8 && !frontier.empty(); ++level) {
    std::vector<Handle(Standard_Transient)> next;
    for (const auto& entity : frontier) {
      if (const auto sdr = Handle(StepShape_ShapeDefinitionRepresentation)::DownCast(entity); !sdr.IsNull()) {
        const Handle(StepRepr_PropertyDefinition) property = sdr->Definition().PropertyDefinition();
        if (property.IsNull()) continue;
        const Handle(StepBasic_ProductDefinition) definition = property->Definition().ProductDefinition();
        if (definition.IsNull() || definition->Formation().IsNull() || definition->Formation()->OfProduct().IsNull())
          continue;
        const Handle(TCollection_HAsciiString) name = definition->Formation()->OfProduct()->Name();
        if (!name.IsNull() && name->Length() > 0) return name->ToCString();
        continue;
      }
      for (Interface_EntityIterator sharing = graph.Sharings(entity); sharing.More(); sharing.Next())
        if (seen.Add(sharing.Value())) next.push_back(sharing.Value());
    }
    frontier = std::move(next);
  }
  return {};
}

class PartWalk {
 public:
  PartWalk(CancelAsked cancel, void* context) : cancel_(cancel), context_(context) {}
  void* context() const { return context_; }

  void check_cancel() const {
    if (cancel_ != nullptr && cancel_(context_)) throw Cancelled{};
  }

  // The distinct shells of the shapes, in the order the shapes and their sub-shapes are met.
  std::vector<TopoDS_Shape> distinct_shells(const std::vector<TopoDS_Shape>& shapes) const {
    TopTools_MapOfShape seen;  // hashed on the shape and its location, not its orientation
    std::vector<TopoDS_Shape> shells;
    for (const auto& shape : shapes) {
      TopTools_IndexedMapOfShape sub_shapes;
      TopExp::MapShapes(shape, sub_shapes);
      for (int i = 1; i <= sub_shapes.Extent(); ++i) {
        const TopoDS_Shape& sub = sub_shapes(i);
        if (sub.ShapeType() != TopAbs_SHELL) continue;
        check_cancel();
        if (seen.Add(sub)) shells.push_back(sub);
      }
    }
    return shells;
  }

 private:
  CancelAsked cancel_;
  void* context_;
};

// The library's signal handlers for the life of the object; the caller's (the program's crash
// report, a test driver's) come back afterwards.
class LibrarySignals {
 public:
  LibrarySignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], nullptr, &saved_[i]);
    OSD::SetSignal(OSD_SignalMode_Set, false);
  }
  ~LibrarySignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &saved_[i], nullptr);
  }
  LibrarySignals(const LibrarySignals&) = delete;
  LibrarySignals& operator=(const LibrarySignals&) = delete;

 private:
  static constexpr std::array<int, 9> kSignals = {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGFPE, SIGBUS, SIGSEGV, SIGSYS};
  std::array<struct sigaction, 9> saved_{};
};

bool write_part(const TopoDS_Shape& shell, const std::string& stl_path) {
  return guarded("Part mesh", 0, [&] { return MeshAndWriteStl(shell, stl_path) ? 1 : 0; }) == 1;
}

// The library's read status for a file that could not be read.
constexpr int kReadFailed = static_cast<int>(IFSelect_RetFail);

// The parts of a faceted file, written from our own reading; the same results as the library's
// road below.
int convert_faceted(const FacetedParts& faceted, const std::string& stl_path, PartWritten written,
                    const PartWalk& walk, std::int32_t& part_count) {
  if (faceted.shells.empty()) return failed(kReadFailed, "the file holds no shell");
  for (std::size_t i = 0; i < faceted.shells.size(); ++i) walk.check_cancel();
  part_count = static_cast<std::int32_t>(faceted.shells.size());
  bool all_written = true;
  for (const auto& shell : faceted.shells) {
    walk.check_cancel();
    if (!WriteBinaryStl(shell, stl_path)) {
      all_written = false;
      continue;
    }
    if (written != nullptr) written(walk.context());
  }
  return all_written ? kStepPartsWritten : kStepPartFailed;
}

int convert(const std::string& step_path, const std::string& stl_path, PartWritten written, CancelAsked cancel,
            void* context, std::int32_t& part_count) {
  const PartWalk walk(cancel, context);
  // A faceted file is read by our own reader, in time linear in its size: the library reads
  // such files in time growing with the square of their faces. Any other form goes to the library.
  std::optional<FacetedParts> faceted;
  try {
    faceted = ReadFacetedStepFile(step_path);
  } catch (const StepError& error) {
    std::cout << "STEP to STL: " << error.what() << std::endl;
    return failed(kReadFailed, error.what());
  }
  if (faceted) return convert_faceted(*faceted, stl_path, written, walk, part_count);

  STEPControl_Reader reader;
  const IFSelect_ReturnStatus status = reader.ReadFile(step_path.c_str());
  if (status != IFSelect_RetDone)
    return failed(static_cast<int>(status), status == IFSelect_RetVoid ? "the file holds no STEP data"
                                                                       : "the file is not STEP the reader can read "
                                                                         "(its syntax or its header)");
  {
    // A malformed file can hold a reference of the wrong kind that the library's translation
    // follows into a null record: while it translates, the library's handlers turn that signal
    // into its exception, which the export's guard makes the failure result instead of a crash.
    const LibrarySignals signals;
    OCC_CATCH_SIGNALS
    for (int root = 1; root <= reader.NbRootsForTransfer(); ++root) reader.TransferRoot(root);
  }
  std::vector<TopoDS_Shape> shapes;
  for (int s = 1; s <= reader.NbShapes(); ++s) shapes.push_back(reader.Shape(s));

  const auto parts = walk.distinct_shells(shapes);
  if (parts.empty())
    return failed(kReadFailed, reader.NbShapes() == 0 ? "no shape could be made of the file's entities"
                                                      : "the file's shapes hold no shell (no solid or surface)");
  part_count = static_cast<std::int32_t>(parts.size());

  bool all_written = true;
  for (const auto& part : parts) {
    walk.check_cancel();
    if (!write_part(part, stl_path)) {
      // The caller would read the previous part's file: this part is not announced.
      all_written = false;
      continue;
    }
    part_name = product_name(reader, part);
    if (written != nullptr) written(context);
    part_name.clear();
  }
  return all_written ? kStepPartsWritten : kStepPartFailed;
}

}  // namespace

int ConvertStepToStl(const std::string& step_path, const std::string& stl_path, PartWritten written,
                     CancelAsked cancel, void* context, std::int32_t* part_count) {
  std::int32_t local_count = 0;
  std::int32_t& count = part_count != nullptr ? *part_count : local_count;
  count = 0;
  failure.clear();
  part_name.clear();
  return guarded("STEP to STL", kStepPartFailed, [&] {
    try {
      return convert(step_path, stl_path, written, cancel, context, count);
    } catch (const Cancelled&) {
      return static_cast<int>(kStepCancelled);
    }
  });
}

const std::string& LastStepFailure() { return failure; }
const std::string& CurrentPartName() { return part_name; }

}  // namespace meshford
