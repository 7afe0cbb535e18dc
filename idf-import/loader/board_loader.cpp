// IDF board files, versions 2.0 and 3.0: header, board outline with its cut-outs, other
// outlines, drilled holes and component placements, all lengths in metres.
#include <algorithm>
#include <limits>

#include "core/object_texts.hpp"
#include "platform/com/narrow_text.hpp"
#include "core/parser_exception.hpp"
#include "loader/model_loader.hpp"
#include "loader/outline_builder.hpp"

namespace crestle {

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Repeated point records: loop label 0 and above, X, Y, included angle.
PointFields AddPointRecords(CSection& section) {
  CRecordType* points = section.AddRecordType(true);
  return {points->Add<CIntValue>(-1, kIntMax), points->Add<CFloatValue>(),
          points->Add<CFloatValue>(), points->Add<CFloatValue>()};
}

struct OutlineSection {
  CSection* section = nullptr;
  CStringValue* id = nullptr;  // other outlines only
  CFloatValue* thickness = nullptr;
  CStringValue* side = nullptr;  // IDF 3.0 other outlines only
  PointFields points{};
};

OutlineSection RegisterOutline(CIdfReader& reader, const char* start, const char* end,
                               bool withId, bool withSide) {
  OutlineSection s;
  s.section = reader.RegisterSection(start, end, SectionMode::Sequential);
  CRecordType* head = s.section->AddRecordType(false);
  if (withId) s.id = head->Add<CStringValue>();
  s.thickness = head->Add<CFloatValue>();
  if (withSide) s.side = head->Add<CStringValue>(std::vector<std::string>{"TOP", "BOTTOM"});
  s.points = AddPointRecords(*s.section);
  return s;
}

struct HoleFields {
  CFloatValue *diameter, *x, *y;
  CStringValue *plating, *part, *type = nullptr;
};

HoleFields RegisterHoles(CIdfReader& reader, bool version3) {
  CSection* section = reader.RegisterSection(".DRILLED_HOLES", ".END_DRILLED_HOLES", SectionMode::Sequential);
  CRecordType* r = section->AddRecordType(true);
  HoleFields h{r->Add<CFloatValue>(), r->Add<CFloatValue>(), r->Add<CFloatValue>(),
               r->Add<CStringValue>(std::vector<std::string>{"PTH", "NPTH"}), r->Add<CStringValue>()};
  if (version3) {
    h.type = r->Add<CStringValue>();
    r->Add<CStringValue>();  // hole owner, not used
  }
  return h;
}

struct PlacementFields {
  CStringValue *package, *part, *refDes;
  CFloatValue *x, *y, *mountOffset = nullptr, *rotation;
  CStringValue *side, *status;
};

PlacementFields RegisterPlacements(CIdfReader& reader, bool version3) {
  CSection* section = reader.RegisterSection(".PLACEMENT", ".END_PLACEMENT", SectionMode::Cyclic);
  CRecordType* names = section->AddRecordType(true);
  CRecordType* where = section->AddRecordType(true);
  PlacementFields p{};
  p.package = names->Add<CStringValue>();
  p.part = names->Add<CStringValue>();
  p.refDes = names->Add<CStringValue>();
  p.x = where->Add<CFloatValue>();
  p.y = where->Add<CFloatValue>();
  if (version3) p.mountOffset = where->Add<CFloatValue>();
  p.rotation = where->Add<CFloatValue>();
  p.side = where->Add<CStringValue>(std::vector<std::string>{"TOP", "BOTTOM"});
  p.status = where->Add<CStringValue>(
      version3 ? std::vector<std::string>{"MCAD", "ECAD", "UNPLACED", "PLACED"}
               : std::vector<std::string>{"FIXED", "UNPLACED", "PLACED"});
  return p;
}

// Owns a BSTR made from a field until an object takes it over.
com::Bstr TextOf(const CStringValue& field, std::size_t index) {
  return com::Bstr(NarrowToBstr(field.GetValue(index)));
}

std::vector<com::ComPtr<CCompInstance>> BuildPlacements(const PlacementFields& p, double scale,
                                                        double thickness) {
  std::vector<com::ComPtr<CCompInstance>> instances;
  for (std::size_t i = 0; i < p.package->GetCount(); ++i) {
    com::Bstr package = TextOf(*p.package, i), refDes = TextOf(*p.refDes, i);
    // A placement whose part number is given as "" is kept with an empty text: no library part
    // matches it, and the importer can name the instance it leaves out.
    com::Bstr part(com::BstrFromNarrow(p.part->GetValue(i)));
    // A number the file does not give as one ("inf", a value past a double) is kept as no
    // number: the importer names the part it leaves out and says why.
    const auto number = [](double v) { return IsMissing(v) ? std::numeric_limits<double>::quiet_NaN() : v; };
    const double x = number(p.x->GetScaled(i, scale)), y = number(p.y->GetScaled(i, scale));
    const double rotation = number(p.rotation->GetValue(i));
    const double offset = p.mountOffset ? number(p.mountOffset->GetScaled(i, scale)) : 0.0;
    const std::string& side = p.side->GetValue(i);
    if (!package.Get() || !part.Get() || !refDes.Get() || side.empty()) continue;
    auto instance = MakeObject<CCompInstance>();
    instance->Init(package.Detach(), part.Detach(), refDes.Detach(), x, y, offset, rotation, side,
                   thickness, p.status->GetValue(i));
    instances.push_back(std::move(instance));
  }
  return instances;
}

std::vector<com::ComPtr<CDrilledHole>> BuildHoles(const HoleFields& h, double scale) {
  std::vector<com::ComPtr<CDrilledHole>> holes;
  for (std::size_t i = 0; i < h.diameter->GetCount(); ++i) {
    com::Bstr part = TextOf(*h.part, i);
    const double x = h.x->GetScaled(i, scale), y = h.y->GetScaled(i, scale);
    const double diameter = h.diameter->GetScaled(i, scale);
    const std::string& plating = h.plating->GetValue(i);
    const std::string type = h.type ? h.type->GetValue(i) : std::string();
    if (!part.Get() || IsMissing(x) || IsMissing(y) || IsMissing(diameter) || plating.empty() ||
        (h.type && type.empty())) {
      continue;
    }
    auto hole = MakeObject<CDrilledHole>();
    hole->Init(part.Detach(), x, y, diameter, type, plating);
    holes.push_back(std::move(hole));
  }
  return holes;
}

void AddExtrusion(std::vector<com::ComPtr<CExtrusion>>& extrusions, const PointFields& points,
                  double scale, com::Bstr id, double top, double bottom) {
  const auto outlines = BuildOutlines(points, scale);
  if (!outlines) return;
  auto extrusion = MakeObject<CExtrusion>();
  extrusion->Init(id.Detach(), top, bottom, nullptr, Pointers(*outlines));
  extrusions.push_back(std::move(extrusion));
}

double BoardThickness(const OutlineSection& board, double scale) {
  if (board.thickness->GetGroupCount() == 0) {
    throw CParserException{"", "Board thickness was not converted", 0};
  }
  return board.thickness->GetScaled(0, scale);
}

double Sum(double a, double b) { return IsMissing(a) || IsMissing(b) ? MissingReal : a + b; }

}  // namespace

HRESULT CModelLoader::LoadBoard(const std::string& path, IIdfBoard** piBoard) {
  if (ReadLines(path) < 0) return E_FAIL;
  CSection* header = RegisterSection(".HEADER", ".END_HEADER", SectionMode::Sequential);
  CRecordType* first = header->AddRecordType(false);
  CStringValue* fileType = first->Add<CStringValue>();
  CFloatValue* version = first->Add<CFloatValue>(std::vector<double>{1.0, 2.0, 3.0});
  CStringValue* sourceSystem = first->Add<CStringValue>();
  CStringValue* date = first->Add<CStringValue>();
  first->Add<CIntValue>();  // board file version, not used
  CRecordType* second = header->AddRecordType(false);
  CStringValue* boardName = second->Add<CStringValue>();
  CStringValue* units = second->Add<CStringValue>(std::vector<std::string>{"MM", "TNM", "THOU"});
  ReadSection();  // only the file's first dotted line may start the header
  header->Rewind();

  if (version->GetGroupCount() == 0) return E_FAIL;
  if (!EqualsNoCase(fileType->GetValue(0), "BOARD_FILE")) return E_FAIL;
  const double idfVersion = version->GetValue(0);
  if (IsMissing(idfVersion) || idfVersion == 1.0) return E_FAIL;

  auto board = MakeObject<CBoard>();
  const double scale = GetUnitsScale(*units);
  if (IsMissing(scale)) {
    const std::size_t at = std::min(CurrentLine(), Lines().size() - 1);
    throw CParserException{Lines()[at], "bad translate coeff", static_cast<std::uint32_t>(at)};
  }
  if (idfVersion == 3.0) {
    ReadBoardV3(*board, scale);
  } else {
    ReadBoardV2(*board, scale);
  }
  board->SetInformation(TextOf(*boardName, 0).Detach(), date->GetValue(0),
                        TextOf(*sourceSystem, 0).Detach());
  return board->QueryInterface(IID_IIdfBoard, reinterpret_cast<void**>(piBoard));
}

void CModelLoader::ReadBoardV2(CBoard& board, double scale) {
  const OutlineSection outline = RegisterOutline(*this, ".BOARD_OUTLINE", ".END_BOARD_OUTLINE", false, false);
  const OutlineSection other = RegisterOutline(*this, ".OTHER_OUTLINE", ".END_OTHER_OUTLINE", true, false);
  const HoleFields holeFields = RegisterHoles(*this, false);
  const PlacementFields placementFields = RegisterPlacements(*this, false);
  ReadAllSections();

  const double thickness = BoardThickness(outline, scale);
  const auto instances = BuildPlacements(placementFields, scale, thickness);
  const auto holes = BuildHoles(holeFields, scale);
  std::vector<com::ComPtr<CExtrusion>> extrusions;
  AddExtrusion(extrusions, outline.points, scale, com::Bstr(), thickness, 0.0);
  for (std::size_t k = other.id->GetGroupCount(); k > 0; --k) {
    AddExtrusion(extrusions, other.points, scale, TextOf(*other.id, 0),
                 other.thickness->GetScaled(0, scale), 0.0);
    other.section->NextGroup();
  }
  board.SetContents(Pointers(extrusions), Pointers(holes), Pointers(instances));
}

void CModelLoader::ReadBoardV3(CBoard& board, double scale) {
  RegisterOutline(*this, ".PANEL_OUTLINE", ".END_PANEL_OUTLINE", false, false);  // not used
  const OutlineSection outline = RegisterOutline(*this, ".BOARD_OUTLINE", ".END_BOARD_OUTLINE", false, false);
  const OutlineSection other = RegisterOutline(*this, ".OTHER_OUTLINE", ".END_OTHER_OUTLINE", true, true);
  const HoleFields holeFields = RegisterHoles(*this, true);
  const PlacementFields placementFields = RegisterPlacements(*this, true);
  ReadAllSections();

  const double thickness = BoardThickness(outline, scale);
  const auto instances = BuildPlacements(placementFields, scale, thickness);
  const auto holes = BuildHoles(holeFields, scale);
  std::vector<com::ComPtr<CExtrusion>> extrusions;
  AddExtrusion(extrusions, outline.points, scale, com::Bstr(), thickness, 0.0);
  for (std::size_t k = other.id->GetGroupCount(); k > 0; --k) {
    // Above the board, from its top face up; below it, from the outline's depth up to 0. A
    // missing term leaves the height missing.
    const std::string& side = other.side->GetValue(0);
    const double height = other.thickness->GetScaled(0, scale);
    double top, bottom;
    if (side == "TOP") {
      top = thickness;
      bottom = Sum(thickness, height);
    } else if (side == "BOTTOM") {
      top = IsMissing(height) ? MissingReal : -height;
      bottom = 0.0;
    } else {
      throw CParserException{"", "board side not converted", 0};
    }
    AddExtrusion(extrusions, other.points, scale, TextOf(*other.id, 0), top, bottom);
    other.section->NextGroup();
  }
  board.SetContents(Pointers(extrusions), Pointers(holes), Pointers(instances));
}

}  // namespace crestle
