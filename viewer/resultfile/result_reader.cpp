#include "resultfile/result_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>

#include "fields/node_values.hpp"

namespace viewer {
namespace {

// The least bytes of one item, for checking a count against the bytes left.
constexpr std::uint64_t kLeastVariable = 16;   // two empty strings, kind, vector flag
constexpr std::uint64_t kLeastBlock = 8 + 3 * 12;
constexpr std::uint64_t kLeastComponent = 52;  // type, shape, two empty strings, block, box, counts
constexpr std::uint64_t kLeastParameter = 16;
constexpr std::uint64_t kLeastMonitor = 28;

void Need(const PlotInput& in, std::uint64_t count, std::uint64_t least, EPltBinaryException code) {
  if (count > in.Left() / least) throw code;
}

// Coordinates and times must be numbers (the grid's own axes refuse what is not finite).
void NeedFinite(const float* values, std::size_t n, EPltBinaryException code) {
  if (!std::all_of(values, values + n, [](float v) { return std::isfinite(v); })) throw code;
}

float FiniteFloat(PlotInput& in, EPltBinaryException code) {
  const float v = in.Float();
  NeedFinite(&v, 1, code);
  return v;
}

bool IsNew(const PlotResultData& data) {
  const int i = data.header->frame_index;
  return i < 0 || i >= data.frame_count();
}

void Progress(const PlotResultData& data, const PlotInput& in, ILoadProgress* progress) {
  if (!progress || !IsNew(data)) return;
  const std::uint64_t size = std::max<std::uint64_t>(in.Size(), 1);
  progress->SetLoadProgress(static_cast<int>(in.Tell() * 100 / size));
  if (!progress->PumpProgressMessages()) throw kPltCancelled;
}

void ReadVariables(PlotResultData& data, PlotInput& in) {
  PlotHeader& h = *data.header;
  const std::int32_t count = in.Int();
  if (count < 0) throw kPltVariables;
  Need(in, static_cast<std::uint64_t>(count), kLeastVariable, kPltVariables);
  for (std::int32_t n = 0; n < count; ++n) {
    const std::string name = in.String();
    in.String();
    const std::int32_t kind = in.Int();
    const std::int32_t vector = in.Int();
    if (vector == 0) {
      auto v = std::make_unique<CSVarDescriptor>();
      v->SetName(name, h.version);
      v->set_kind(kind);
      h.scalars.push_back(v.get());
      data.scalars.push_back(std::move(v));
    } else if (vector == 1) {
      if (in.Int() != 3) throw kPltVariables;
      auto v = std::make_unique<CVVarDescriptor>();
      v->SetName(name, h.version);
      for (auto& c : v->components) {
        const std::int32_t index = in.Int();
        if (index < 1 || static_cast<std::size_t>(index) > h.scalars.size() || !h.scalars[static_cast<std::size_t>(index - 1)])
          throw kPltVariables;
        c = h.scalars[static_cast<std::size_t>(index - 1)];
      }
      v->set_kind(kind);
      data.vectors.push_back(std::move(v));
    } else {
      throw kPltVariables;
    }
  }
  data.AddMagnitudeVariables();
}

void ReadGridBlocks(PlotResultData& data, PlotInput& in) {
  PlotHeader& h = *data.header;
  std::int32_t count = 1;
  if (h.version >= 7) {
    count = in.Int();
    if (count < 1) throw kPltGrid;
    Need(in, static_cast<std::uint64_t>(count), kLeastBlock, kPltGrid);
  }
  for (std::int32_t n = 0; n < count; ++n) {
    std::int32_t id = 0, parent = 0;
    if (h.version >= 7) {
      id = in.Int();
      parent = in.Int();
    }
    auto grid = std::make_unique<CGrid>();
    for (int a = 0; a < 3; ++a) {
      const std::int32_t nodes = in.Int();
      if (nodes < 2) throw kPltGrid;
      if (static_cast<std::uint64_t>(nodes) * 4 > in.Left()) throw kPltString;
      std::vector<float> raw(static_cast<std::size_t>(nodes));
      in.Floats(raw.data(), raw.size());
      if (!grid->SetAxis(a, std::vector<double>(raw.begin(), raw.end()))) throw kPltGrid;
    }
    // Ids are unique and a parent is a block read before: the tree has no cycle.
    if (h.blocks.count(id)) throw kPltGrid;
    CGrid* raw = grid.get();
    if (n == 0) {
      data.main_grid = std::move(grid);
    } else {
      const auto it = h.blocks.find(parent);
      if (it == h.blocks.end() || parent == id) throw kPltGrid;
      if (!it->second->AttachChild(grid)) throw kPltGrid;
    }
    h.blocks[id] = raw;
  }
}

void ReadFacets(CPlotComponent& c, PlotInput& in, std::int32_t version) {
  FacetList* f = c.GetOrCreateFacets();
  const std::int32_t facets = in.Int();
  if (facets < 0 || static_cast<std::uint64_t>(facets) > in.Left() / 48) throw kPltString;
  f->facets.reserve(static_cast<std::size_t>(facets));
  float v[12];
  for (std::int32_t n = 0; n < facets; ++n) {
    in.Floats(v, 12);
    NeedFinite(v, 12, kPltComponent);
    f->AddFacet(v);
  }
  if (version < 14) return;
  const std::int32_t edges = in.Int();
  if (edges < 0 || static_cast<std::uint64_t>(edges) > in.Left() / 24) throw kPltString;
  f->edges.reserve(static_cast<std::size_t>(edges));
  for (std::int32_t n = 0; n < edges; ++n) {
    in.Floats(v, 6);
    NeedFinite(v, 6, kPltComponent);
    f->AddEdge(v);
  }
}

void ReadComponents(PlotResultData& data, PlotInput& in) {
  PlotHeader& h = *data.header;
  const std::int32_t count = in.Int();
  if (count < 0) throw kPltComponent;
  Need(in, static_cast<std::uint64_t>(count), kLeastComponent, kPltComponent);
  data.components.reserve(static_cast<std::size_t>(count));
  for (std::int32_t n = 0; n < count; ++n) {
    const std::int32_t type = in.Int();
    const std::int32_t shape = h.version >= 4 ? in.Int() : 0;
    std::string name = in.String();
    const std::string link = in.String();
    const CGrid* grid = data.main_grid.get();
    if (h.version >= 7) {
      const auto it = h.blocks.find(in.Int());
      if (it == h.blocks.end()) throw kPltComponent;
      grid = it->second;
    }
    std::array<int, 6> box{};
    for (int& b : box) b = static_cast<int>(static_cast<std::int64_t>(in.Int()) - 1);
    const std::int32_t quantities = in.Int(), value_sets = in.Int();
    if (quantities < 0 || value_sets < 0) throw kPltComponent;
    auto c = std::make_unique<CPlotComponent>();
    const int kind = KindOfFileType(type);
    if (type == 20) ReadFacets(*c, in, h.version);
    if (!c->Init(kind, shape, std::move(name), box, grid, data.vertices.get())) throw kPltComponent;
    if (!link.empty()) {
      // The leading decimal value of the text, held to the int range.
      const long long id = std::strtoll(link.c_str(), nullptr, 10);
      data.link_map[static_cast<std::int32_t>(std::clamp<long long>(id, INT32_MIN, INT32_MAX))].push_back(c.get());
    }
    data.components.push_back(std::move(c));
    h.quantity_counts.push_back(quantities);
    h.value_set_counts.push_back(value_sets);
  }
}

void ReadComponentBlock(PlotResultData& data, PlotInput& in) {
  const std::int32_t n = in.Int();
  if (n < 0) throw kPltComponentBlock;
  if (n == 0) return;
  const std::uint64_t padded = (static_cast<std::uint64_t>(n) + 3) / 4 * 4;
  if (padded > in.Left()) throw kPltComponentBlock;
  data.component_block.resize(static_cast<std::size_t>(padded));
  if (!in.Bytes(data.component_block.data(), data.component_block.size())) throw kPltComponentBlock;
}

struct TemporaryFileFailed {};

void ReadReportData(PlotResultData& data, PlotInput& in, const std::string& temporary_folder) {
  const std::int32_t n = in.Int();
  if (n == 0) return;
  if (n < 0 || static_cast<std::uint64_t>(n) > in.Left()) throw PlotFileEnded{};
  const std::string folder = temporary_folder.empty() ? "/tmp" : temporary_folder;
  data.report = common::CreateTemporaryFile(folder, "~report");
  if (!data.report) throw TemporaryFileFailed{};
  // The report is text: the zero bytes that pad it in the file are not part of it.
  std::vector<char> text(static_cast<std::size_t>(n));
  for (std::size_t at = 0; at < text.size(); at += 1024)
    if (!in.Bytes(text.data() + at, std::min<std::size_t>(1024, text.size() - at))) throw PlotFileEnded{};
  std::size_t length = text.size();
  while (length > 0 && text[length - 1] == '\0') --length;
  if (std::fwrite(text.data(), 1, length, data.report.get()) != length) throw TemporaryFileFailed{};
  std::fflush(data.report.get());
  std::rewind(data.report.get());
  if (!in.Skip((4 - static_cast<std::uint64_t>(n) % 4) % 4)) throw PlotFileEnded{};
}

void ReadComponentFieldValues(PlotResultData& data, PlotInput& in, ILoadProgress* progress) {
  PlotHeader& h = *data.header;
  std::vector<float> piece(256);
  for (std::size_t c = 0; c < data.components.size(); ++c) {
    CPlotComponent& comp = *data.components[c];
    for (std::int32_t s = 0; s < h.value_set_counts[c]; ++s) {
      const std::int32_t index = in.Int();
      if (index < 1 || static_cast<std::size_t>(index) > h.scalars.size()) throw kPltComponentValues;
      const CSVarDescriptor* var = h.scalars[static_cast<std::size_t>(index - 1)];
      if (!var || !(var->kind() & kComponentValues) || comp.FindFieldValues(var)) throw kPltComponentValues;
      const std::size_t count = comp.ValueCount();
      if (static_cast<std::uint64_t>(count) * 4 > in.Left()) throw kPltString;
      ComponentValueSet* set = comp.CreateValueSet(var);
      for (std::size_t at = 0; at < count; at += piece.size()) {
        const std::size_t take = std::min(piece.size(), count - at);
        in.Floats(piece.data(), take);
        for (std::size_t q = 0; q < take; ++q) set->values[at + q] = piece[q];
      }
    }
    Progress(data, in, progress);
  }
}

// The codes of version 1 and 2 files, which store values only.
const std::vector<std::int32_t>& OldQuantityCodes(int kind) {
  static const std::vector<std::int32_t> flow{14, 4, 6, 5, 7, 10, 3}, planar{14, 4, 6, 5, 7}, none;
  switch (kind) {
    case 2: case 4: case 5: case 10: return flow;
    case 9: return planar;
    default: return none;
  }
}

void ReadComponentQuantities(PlotResultData& data, PlotInput& in, ILoadProgress* progress) {
  PlotHeader& h = *data.header;
  const auto frame = static_cast<std::size_t>(h.frame_index);
  for (std::size_t c = 0; c < data.components.size(); ++c) {
    CPlotComponent& comp = *data.components[c];
    QuantityValueList* list = comp.GetFrameData(frame);
    const int kind = comp.kind();
    const bool version2_flow = h.version == 2 && (kind == 2 || kind == 4 || kind == 5 || kind == 9 || kind == 10);
    for (std::int32_t q = 0; q < h.quantity_counts[c]; ++q) {
      std::int32_t code = 0;
      if (h.version >= 3) {
        code = in.Int();
      } else if (version2_flow && q == 0) {
        code = 13;
      } else {
        const auto& codes = OldQuantityCodes(kind);
        const std::size_t at = static_cast<std::size_t>(q - (version2_flow ? 1 : 0));
        code = at < codes.size() ? codes[at] : 0;
      }
      const double value = in.Float();
      if (const QuantityInfo* info = data.quantities.FindByCode(code)) list->Set(info, value);
    }
    Progress(data, in, progress);
  }
}

void ReadMonitorPoints(PlotResultData& data, PlotInput& in, float time) {
  const std::int32_t count = in.Int();
  if (count < 0) throw kPltString;
  Need(in, static_cast<std::uint64_t>(count), kLeastMonitor, kPltString);
  const bool create = data.monitors.empty();
  const bool fresh = IsNew(data);
  for (std::int32_t n = 0; n < count; ++n) {
    MonitorHistory m;
    m.name = in.String();
    for (int a = 0; a < 3; ++a) m.position[a] = FiniteFloat(in, kPltString);
    MonitorSample s{time, {}};
    for (float& v : s.values) v = in.Float();
    if (create) {
      m.samples.push_back(s);
      data.monitors.push_back(std::move(m));
    } else if (fresh && static_cast<std::size_t>(n) < data.monitors.size()) {
      data.monitors[static_cast<std::size_t>(n)].InsertSample(data.header->frame_index, s);
    }
  }
}

// `frame_start`: where the frame being read begins (where a cut frame began, after a fault).
void ReadFrames(PlotResultData& data, PlotInput& in, ILoadProgress* progress, std::uint64_t& frame_start) {
  PlotHeader& h = *data.header;
  const std::int32_t count = in.Int();
  if (count < 1) throw kPltFrameCount;
  // A count larger than the file holds is allowed (a file still being written), so nothing is
  // sized by it: the components' frame lists grow as frames are read.
  data.frames.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(count), in.Left() / 8 + 1)));
  for (std::int32_t i = 0; i < count; ++i) {
    data.current_frame = h.frame_index = i;
    frame_start = in.Tell();
    ReadPltFrame(data, in, true, progress);
  }
}

// After a file that ended inside frame 1 or later: the whole frames stay, frame 0 current.
void KeepWholeFrames(PlotResultData& data, PlotInput& in) {
  for (auto& c : data.components) c->SetFrameCount(data.frames.size());
  for (auto& m : data.monitors)
    if (m.samples.size() > data.frames.size()) m.samples.resize(data.frames.size());
  data.current_frame = data.header->frame_index = 0;
  in.Seek(data.frames[0].position);
  ReadPltFrame(data, in, true);
  data.TakeOverallRanges();
}

}  // namespace

void ReadPltModelParams(PlotResultData& data, PlotInput& in, bool skip, ILoadProgress* progress) {
  PlotHeader& h = *data.header;
  if (h.version < 5) return;
  if (!skip) {
    data.parameters.clear();
    data.file_parameter_count = 0;
  }
  const std::int32_t count = in.Int();
  if (count < 0) throw kPltParameterKind;
  Need(in, static_cast<std::uint64_t>(count), kLeastParameter, kPltParameterKind);
  for (std::int32_t n = 0; n < count; ++n) {
    std::string name = in.String();
    const std::string quantity = in.String();
    const std::int32_t kind = in.Int();
    std::unique_ptr<CModelParam> p;
    const int unit = UnitCategoryIndex(quantity);
    switch (kind) {
      case 0: p = std::make_unique<CScalarModelParam>(name, unit, in.Float()); break;
      case 1: p = std::make_unique<CIntModelParam>(name, unit, in.Int()); break;
      case 2: {
        std::array<double, 3> v{};
        for (double& x : v) x = in.Float();
        p = std::make_unique<CVectorModelParam>(name, unit, v);
        break;
      }
      case 3: p = std::make_unique<CStringModelParam>(name, in.String()); break;
      default: throw kPltParameterKind;
    }
    // A quantity that names no unit category drops the parameter.
    if (!skip && unit != -2) data.parameters.push_back(std::move(p));
  }
  if (!skip) data.file_parameter_count = data.parameters.size();
  Progress(data, in, progress);
}

void ReadPltScalarFields(PlotResultData& data, PlotInput& in, std::unique_ptr<CScalarFieldContainer>& fields,
                         ILoadProgress* progress) {
  PlotHeader& h = *data.header;
  auto made = std::make_unique<CScalarFieldContainer>(data.main_grid.get());
  // The frame before leaves its buffers to this one: no new memory to fault in for a reread.
  if (fields) made->AdoptBuffers(*fields);
  fields.reset();
  const std::int32_t count = in.Int();
  if (count > 0) Need(in, static_cast<std::uint64_t>(count), 8, kPltScalarField);
  for (std::int32_t n = 0; n < count; ++n) {
    const std::int32_t index = in.Int();
    if (index < 1 || static_cast<std::size_t>(index) > h.scalars.size()) throw kPltScalarField;
    const CSVarDescriptor* var = h.scalars[static_cast<std::size_t>(index - 1)];
    if (!var || made->FindField(var)) throw kPltScalarField;
    const std::int32_t blocks = h.version >= 7 ? in.Int() : 1;
    if (blocks < 0 || static_cast<std::size_t>(blocks) != h.blocks.size()) throw kPltScalarField;
    CScalarField* field = made->AddField(var);
    for (std::int32_t b = 0; b < blocks; ++b) {
      const CGrid* grid = data.main_grid.get();
      if (h.version >= 7) {
        const auto it = h.blocks.find(in.Int());
        if (it == h.blocks.end()) throw kPltScalarField;
        grid = it->second;
      }
      // Node counts each fit the file, but their product may not even fit a word.
      const std::uint64_t left = in.Left() / 4, ni = static_cast<std::uint64_t>(grid->GetNodeCount(0)),
                          nj = static_cast<std::uint64_t>(grid->GetNodeCount(1)),
                          nk = static_cast<std::uint64_t>(grid->GetNodeCount(2));
      if (ni > left || nj > left / ni || nk > left / (ni * nj)) throw kPltString;
      NodeValues* spare = made->Spare(grid->NodeTotal());
      // From a file, a fresh buffer's pages are made by the threads that read its pieces.
      const bool pieces_make_pages = !spare && in.CanReadAt();
      CScalarFieldBlock* block = nullptr;
      {
        const PageThreadsOfThisThread pages_later(pieces_make_pages ? 0 : kDefaultPageThreads);
        block = field->AddBlock(*grid, spare);
      }
      if (!block) throw kPltScalarField;
      // Straight into the block, piece by piece, each piece's extremes taken while it is in cache;
      // from a file, the pieces of a large block side by side (the kernel's copy is most of a read).
      const std::size_t n = block->values.size();
      if (in.CanReadAt()) {
        const std::uint64_t start = in.Tell();
        if (!field->FillInPieces(*block, [&](float* v, std::size_t from, std::size_t count) {
              if (pieces_make_pages) MakeNodeValuePages(v, count * 4);
              return in.FloatsAt(v, count, start + static_cast<std::uint64_t>(from) * 4);
            }))
          throw kPltString;
        in.Seek(start + static_cast<std::uint64_t>(n) * 4);
      } else {
        for (std::size_t at = 0; at < n; at += CScalarField::kReadPiece) {
          const std::size_t take = std::min(CScalarField::kReadPiece, n - at);
          in.Floats(block->values.data() + at, take);
          field->TakeReadPiece(*block, at, take);
        }
      }
      Progress(data, in, progress);
    }
  }
  // The caller finishes the container (its ranges and masks), magnitudes included: one scan a field.
  fields = std::move(made);
}

std::string FileEndsEarlyMessage(int whole_frames, float last_time) {
  char time[32];
  std::snprintf(time, sizeof time, "%.7g", static_cast<double>(last_time));
  return "The file ends early (a run still writing it, or a copy cut short): only its first " +
         std::to_string(whole_frames) + (whole_frames == 1 ? " frame" : " frames") + ", to the time " + time +
         " s, " + (whole_frames == 1 ? "is" : "are") + " shown.";
}

void ReadPltFrame(PlotResultData& data, PlotInput& in, bool first_load, ILoadProgress* progress) {
  PlotHeader& h = *data.header;
  const std::uint64_t position = in.Tell();
  const float time = FiniteFloat(in, kPltFrameCount);
  ReadPltModelParams(data, in, false, progress);
  ReadPltScalarFields(data, in, data.fields, progress);
  const auto frame = static_cast<std::size_t>(h.frame_index);
  // Every component's records and pairs of this frame must fit the bytes left before room is
  // made for them (the counts come from the component records, not from this frame).
  std::uint64_t least = 0;
  for (std::size_t c = 0; c < data.components.size(); ++c)
    least += static_cast<std::uint64_t>(h.quantity_counts[c]) * (h.version >= 3 ? 8 : 4) +
             static_cast<std::uint64_t>(h.value_set_counts[c]) * 4;
  if (least > in.Left()) throw PlotFileEnded{};
  for (std::size_t c = 0; c < data.components.size(); ++c)
    data.components[c]->PrepareFrame(frame, static_cast<std::size_t>(h.value_set_counts[c]),
                                     static_cast<std::size_t>(h.quantity_counts[c]));
  ReadComponentFieldValues(data, in, progress);
  ReadComponentQuantities(data, in, progress);
  if (h.version >= 13) ReadMonitorPoints(data, in, time);
  if (IsNew(data)) data.frames.push_back(FrameRecord{position, time});
  data.BuildMagnitudeFields(*data.fields);
  data.fields->Finish();
  data.BuildMagnitudeComponentValues();
  data.ComputeComponentRanges();
  data.ComputeVariableRange(first_load);
}

namespace {

// The whole file into empty data: 0, or the code of the fault (with the message to show).
int ReadWholeFile(PlotResultData& data, PlotInput& in, const ResultReadOptions& options, std::string& message) {
  ILoadProgress* progress = options.progress;
  if (progress) {
    progress->SetText(kLoadingText);
    progress->SetLoadProgress(0);
    progress->PumpProgressMessages();
  }
  data.header = std::make_unique<PlotHeader>();
  data.vertices = std::make_unique<CVerticeContainer>();
  PlotHeader& h = *data.header;
  std::uint64_t frame_start = 0;
  // A fault inside frame 1 or later where the file ends before that frame could be whole: a
  // file cut there (a run still writing it, a copy cut short), whose whole frames open. Frames
  // of one file hold the same fields, so the first frame's size is what a whole one takes.
  const auto cut_inside_frame = [&] {
    if (h.frame_index < 1 || data.frames.empty()) return false;
    const std::uint64_t second = data.frames.size() >= 2 ? data.frames[1].position : frame_start;
    const std::uint64_t first_size = second - data.frames[0].position;
    return in.Size() >= frame_start && in.Size() - frame_start < first_size;
  };
  const auto keep_whole_frames = [&] {
    try {
      KeepWholeFrames(data, in);
      message = FileEndsEarlyMessage(data.frame_count(), data.frames.back().time);
      return true;
    } catch (...) {
      return false;
    }
  };
  try {
    char magic[8];
    if (!in.Bytes(magic, 8) || std::memcmp(magic, "Vistrane", 8) != 0) throw kPltHeader;
    h.byte_order = in.Int();
    h.version = in.Int();
    if (h.byte_order != 0x04030201 || h.version < 1 || h.version > 14) throw kPltHeader;
    if (h.version >= 11) in.String();
    if (h.version >= 9) {
      const std::int32_t picture = in.Int();
      if (picture < 0 || !in.Skip(static_cast<std::uint64_t>(picture))) throw PlotFileEnded{};
    }
    ReadVariables(data, in);
    ReadGridBlocks(data, in);
    ReadComponents(data, in);
    ReadComponentBlock(data, in);
    if (h.version >= 8) ReadReportData(data, in, options.temporary_folder);
    ReadFrames(data, in, progress, frame_start);
    if (data.frames.size() >= 2) {
      const std::uint64_t end = in.Tell();
      data.current_frame = h.frame_index = 0;
      in.Seek(data.frames[0].position);
      ReadPltFrame(data, in, true);
      data.TakeOverallRanges();
      in.Seek(end);
    }
    return 0;
  } catch (EPltBinaryException code) {
    if (code != kPltCancelled && cut_inside_frame() && keep_whole_frames()) return 0;
    if (code != kPltCancelled) message = kInvalidFileMessage;
    return code;
  } catch (const PlotFileEnded&) {
    if (h.frame_index >= 1 && !data.frames.empty() && keep_whole_frames()) return 0;
    // Cut in its header or first frame: nothing whole to show.
    message = kInvalidFileMessage;
    return kLoadFileError;
  } catch (const TemporaryFileFailed&) {
    message = kTemporaryFileMessage;
    return kLoadTemporaryFile;
  }
}

}  // namespace

ResultRead ReadResultStream(std::FILE* file, const ResultReadOptions& options) {
  ResultRead read;
  auto data = std::make_unique<PlotResultData>();
  {
    PlotInput in(file);
    try {
      read.code = ReadWholeFile(*data, in, options, read.message);
    } catch (const std::bad_alloc&) {
      read.code = kLoadFileError;
    }
  }
  if (read.code == 0) read.data = std::move(data);
  return read;
}

ResultRead ReadResultFile(const std::string& path, const ResultReadOptions& options) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    // A missing or unreadable file is told from a malformed one: its reason alone (the format's
    // message would send the user looking for a fault in a file that is not there).
    ResultRead read;
    read.code = kLoadCannotOpen;
    read.message = "cannot open " + path + ": " + std::strerror(errno);
    return read;
  }
  // The stamp of the file opened, not of whatever the path names by the end of the read; taken
  // first, so that a file still growing counts as changed afterwards.
  FileStamp stamp;
  const bool stamped = TakeFileStamp(fileno(file), stamp);
  ResultRead read = ReadResultStream(file, options);
  std::fclose(file);
  if (read.code != 0) return read;
  if (!stamped) return ResultRead{};
  read.data->path = path;
  read.data->stamp = stamp;
  return read;
}

}  // namespace viewer
