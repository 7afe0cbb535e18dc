#include "modeller/imports/board-drawing/dxf_drawing_reader.hpp"

#include <fstream>
#include <iostream>
#include <vector>

#include "modeller/imports/board-drawing/dxf_groups.hpp"

namespace modeller {
namespace {

// One entry or entity: its group-0 word and the groups up to the next one.
struct Record {
  std::string type;
  std::vector<DxfGroup> groups;
};

class RecordReader {
 public:
  explicit RecordReader(std::istream& in) : groups_(in) {}
  bool Next(Record& record) {
    record.groups.clear();
    if (done_) return false;
    DxfGroup g;
    if (!pending_) {
      // Anything before the first group 0 belongs to no record.
      do {
        if (!groups_.Next(g)) return Failed();
      } while (g.code != 0);
      record.type = g.value;
    } else {
      record.type = std::move(pendingType_);
      pending_ = false;
    }
    while (groups_.Next(g)) {
      if (g.code == 0) {
        pendingType_ = std::move(g.value);
        pending_ = true;
        return true;
      }
      record.groups.push_back(std::move(g));
    }
    Failed();
    return true;  // the last record is whole up to where the input ended
  }

 private:
  bool Failed() {
    done_ = true;
    if (!groups_.Error().empty() && !reported_) {
      std::cerr << "DXF: " << groups_.Error() << "\n";
      reported_ = true;
    }
    return false;
  }
  DxfGroupReader groups_;
  std::string pendingType_;
  bool pending_ = false;
  bool reported_ = false;
  bool done_ = false;  // past a malformed pair nothing more is read
};

class Walker {
 public:
  Walker(IDxfDrawingSink& sink, DxfDrawingCensus& census) : sink_(sink), census_(census) {}
  void Take(const Record& r) {
    if (inPolyline_ && r.type != "VERTEX") {
      sink_.endEntity();
      inPolyline_ = false;
    }
    if (r.type == "SECTION") {
      section_ = Text(r, 2, "");
    } else if (r.type == "ENDSEC" || r.type == "EOF") {
      EndBlock();
      section_.clear();
      table_.clear();
    } else if (section_ == "TABLES") {
      TableRecord(r);
    } else if (section_ == "BLOCKS" || section_ == "ENTITIES") {
      if (r.type == "BLOCK") {
        EndBlock();
        sink_.addBlock({Text(r, 2, ""), Number(r, 10, 0), Number(r, 20, 0)});
        inBlock_ = true;
      } else if (r.type == "ENDBLK") {
        EndBlock();
      } else {
        if (r.type != "VERTEX" && r.type != "SEQEND") ++census_.entities[r.type];
        Entity(r);
      }
    }
  }
  void Finish() {
    if (inPolyline_) sink_.endEntity();
    inPolyline_ = false;
    EndBlock();
  }

 private:
  void EndBlock() {
    if (inBlock_) sink_.endBlock();
    inBlock_ = false;
  }
  void TableRecord(const Record& r) {
    if (r.type == "TABLE") {
      table_ = Text(r, 2, "");
    } else if (r.type == "ENDTAB") {
      table_.clear();
    } else if (table_ == "LAYER" && r.type == "LAYER") {
      ++census_.layerEntries;
      sink_.addLayer({Text(r, 2, ""), Integer(r, 62, 256)});
    }
  }
  void Entity(const Record& r) {
    const std::string layer = Text(r, 8, "0");
    if (r.type == "POLYLINE") {
      sink_.addPolyline(Widths(r, r.groups.size()));
      inPolyline_ = true;
    } else if (r.type == "VERTEX") {
      sink_.addVertex({Number(r, 10, 0), Number(r, 20, 0), Number(r, 40, 0), Number(r, 41, 0)}, layer);
    } else if (r.type == "LWPOLYLINE") {
      LightPolyline(r, layer);
    } else if (r.type == "SOLID") {
      DxfSolidEntry s;
      for (int i = 0; i < 4; ++i) {
        // A solid of three corners repeats its third.
        s.x[i] = Number(r, 10 + i, i == 3 ? s.x[2] : 0.0);
        s.y[i] = Number(r, 20 + i, i == 3 ? s.y[2] : 0.0);
      }
      sink_.addSolid(s, layer);
    } else if (r.type == "INSERT") {
      sink_.addInsert({Text(r, 2, ""), Number(r, 10, 0), Number(r, 20, 0), Number(r, 41, 1), Number(r, 42, 1),
                       Number(r, 50, 0)},
                      layer);
    }
  }
  // The vertices' own widths (40 and 41 after a point) are not used; the polyline's are those
  // before its first point, or its constant width.
  void LightPolyline(const Record& r, const std::string& layer) {
    std::size_t first = r.groups.size();
    for (std::size_t i = 0; i < r.groups.size(); ++i)
      if (r.groups[i].code == 10) {
        first = i;
        break;
      }
    sink_.addPolyline(Widths(r, first));
    DxfVertexEntry v;
    bool open = false;
    for (std::size_t i = first; i < r.groups.size(); ++i) {
      const DxfGroup& g = r.groups[i];
      if (g.code == 10) {
        if (open) sink_.addVertex(v, layer);
        v = {};
        Value(g, v.x);
        open = true;
      } else if (g.code == 20) {
        Value(g, v.y);
      }
    }
    if (open) sink_.addVertex(v, layer);
    sink_.endEntity();
  }
  DxfPolylineEntry Widths(const Record& r, std::size_t end) {
    double w40 = 0, w41 = 0, w43 = 0;
    for (std::size_t i = 0; i < end; ++i) {
      const DxfGroup& g = r.groups[i];
      if (g.code == 40) Value(g, w40);
      if (g.code == 41) Value(g, w41);
      if (g.code == 43) Value(g, w43);
    }
    if (w40 == 0 && w41 == 0) w40 = w41 = w43;
    return {w40, w41};
  }
  static const DxfGroup* Find(const Record& r, int code) {
    for (const DxfGroup& g : r.groups)
      if (g.code == code) return &g;
    return nullptr;
  }
  static std::string Text(const Record& r, int code, const char* otherwise) {
    const DxfGroup* g = Find(r, code);
    return g ? g->value : std::string(otherwise);
  }
  double Number(const Record& r, int code, double otherwise) {
    const DxfGroup* g = Find(r, code);
    double v = otherwise;
    if (g) Value(*g, v);
    return v;
  }
  int Integer(const Record& r, int code, int otherwise) {
    const DxfGroup* g = Find(r, code);
    int v = otherwise;
    if (g && !DxfInteger(g->value, v)) Bad(*g);
    return v;
  }
  void Value(const DxfGroup& g, double& v) {
    if (!DxfNumber(g.value, v)) Bad(g);
  }
  void Bad(const DxfGroup& g) {
    if (++bad_ <= kReported) std::cerr << "DXF: group " << g.code << " has no number: \"" << g.value << "\"\n";
  }
  static constexpr int kReported = 20;  // the first few say enough
  IDxfDrawingSink& sink_;
  DxfDrawingCensus& census_;
  std::string section_, table_;
  bool inBlock_ = false, inPolyline_ = false;
  int bad_ = 0;
};

}  // namespace

std::string DxfDrawingCensus::Describe() const {
  std::string text;
  for (const auto& [type, count] : entities) text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + type;
  return text.empty() ? "no entity" : text;
}

bool ReadDxfDrawing(std::istream& in, IDxfDrawingSink& sink, DxfDrawingCensus* census) {
  DxfDrawingCensus ignored;
  DxfDrawingCensus& counted = census ? *census : ignored;
  counted = {};
  // The binary form starts with this sentinel; only the text form is read.
  static const std::string kBinary = "AutoCAD Binary DXF";
  std::string head(kBinary.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (head == kBinary) {
    std::cerr << "DXF: binary drawings are not read\n";
    return false;
  }
  in.clear();
  in.seekg(0);
  RecordReader records(in);
  Walker walker(sink, counted);
  Record r;
  while (records.Next(r)) {
    walker.Take(r);
    if (r.type == "EOF") break;
  }
  walker.Finish();
  return true;
}

bool ReadDxfDrawing(const std::string& path, IDxfDrawingSink& sink, DxfDrawingCensus* census) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "DXF: cannot open " << path << "\n";
    return false;
  }
  return ReadDxfDrawing(in, sink, census);
}

}  // namespace modeller
