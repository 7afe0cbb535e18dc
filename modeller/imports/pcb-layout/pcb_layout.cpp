#include "modeller/imports/pcb-layout/pcb_layout.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "common/files/file_ops.hpp"
#include "common/files/path_forms.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/record_reopens.hpp"

namespace modeller {

namespace {

constexpr std::uint64_t kMaxFileSize = 64u << 20;
constexpr int kLength = 9, kPower = 14, kConductivity = 20;

struct SyntaxError {};

struct Token {
  enum Kind { kEnd, kIdentifier, kString, kNumber, kPunct } kind = kEnd;
  std::string text;
  double number = 0;
  char punct = 0;
};

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

class PcbLayoutReader {
 public:
  explicit PcbLayoutReader(std::string_view text) : text_(text) {}

  void Read(PcbLayoutFileData& out) {
    Next();
    ExpectWord("KELVIA-PCB-LAYOUT");
    ExpectPunct('(');
    out.formatVersion = ExpectNumber();
    ExpectPunct(')');
    ReadUnits(out);
    ReadSections(out);
  }

 private:
  void Next() { token_ = NextToken(); }

  Token NextToken() {
    for (;;) {
      while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
      if (at_ >= text_.size()) return {};
      if (text_.compare(at_, 2, "//") == 0) {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
        continue;
      }
      break;
    }
    Token t;
    const char c = text_[at_];
    if (c == '"') {
      ++at_;
      t.kind = Token::kString;
      for (;;) {
        if (at_ >= text_.size() || text_[at_] == '\n') throw SyntaxError{};
        char ch = text_[at_++];
        if (ch == '"') break;
        if (ch == '\\') {
          if (at_ >= text_.size()) throw SyntaxError{};
          ch = text_[at_++];
        }
        t.text += ch;
      }
      return t;
    }
    if (c == '(' || c == ')' || c == ',' || c == '=') {
      ++at_;
      t.kind = Token::kPunct;
      t.punct = c;
      return t;
    }
    if (std::isalpha(static_cast<unsigned char>(c))) {
      t.kind = Token::kIdentifier;
      while (at_ < text_.size() &&
             (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-'))
        t.text += text_[at_++];
      return t;
    }
    // A number: read from here as far as a real reaches.
    const std::size_t end = std::min(text_.size(), at_ + 64);
    const std::string chunk(text_.substr(at_, end - at_));
    char* stop = nullptr;
    errno = 0;
    const double v = std::strtod(chunk.c_str(), &stop);
    if (stop == chunk.c_str() || errno == ERANGE || !std::isfinite(v)) throw SyntaxError{};
    at_ += static_cast<std::size_t>(stop - chunk.c_str());
    t.kind = Token::kNumber;
    t.number = v;
    return t;
  }

  void ExpectWord(const char* word) {
    if (token_.kind != Token::kIdentifier || !SameWord(token_.text, word)) throw SyntaxError{};
    Next();
  }
  void ExpectPunct(char c) {
    if (token_.kind != Token::kPunct || token_.punct != c) throw SyntaxError{};
    Next();
  }
  double ExpectNumber() {
    if (token_.kind != Token::kNumber) throw SyntaxError{};
    const double v = token_.number;
    Next();
    return v;
  }
  std::string ExpectString() {
    if (token_.kind != Token::kString) throw SyntaxError{};
    std::string s = std::move(token_.text);
    Next();
    return s;
  }

  void ReadUnits(PcbLayoutFileData& out) {
    ExpectWord("UNITS");
    ExpectPunct('(');
    for (;;) {
      std::string quantity = ExpectString();
      ExpectPunct('=');
      std::string unit = ExpectString();
      out.unitPairs.emplace_back(std::move(quantity), std::move(unit));
      if (token_.kind == Token::kPunct && token_.punct == ')') {
        Next();
        return;
      }
      ExpectPunct(',');
    }
  }

  void ReadSections(PcbLayoutFileData& out) {
    bool board = false;
    while (token_.kind != Token::kEnd) {
      if (token_.kind != Token::kIdentifier) throw SyntaxError{};
      if (SameWord(token_.text, "BOARD")) {
        Next();
        ExpectPunct('(');
        PcbLayoutFileBoard b;
        b.name = CleanImportedName(ExpectString());
        ExpectPunct(',');
        if (token_.kind == Token::kIdentifier && SameWord(token_.text, "PLATE"))
          b.kind = 1;
        else if (token_.kind == Token::kIdentifier && SameWord(token_.text, "SOLID"))
          b.kind = 0;
        else
          throw SyntaxError{};
        Next();
        for (double& v : b.values) {
          ExpectPunct(',');
          v = ExpectNumber();
        }
        ExpectPunct(')');
        out.boardRecord = std::move(b);
        board = true;
      } else if (SameWord(token_.text, "COMPONENT")) {
        Next();
        ExpectPunct('(');
        PcbLayoutFileComponent c;
        c.name = CleanImportedName(ExpectString());
        for (double& v : c.values) {
          ExpectPunct(',');
          v = ExpectNumber();
        }
        ExpectPunct(')');
        out.componentRecords.push_back(std::move(c));
      } else {
        throw SyntaxError{};
      }
    }
    if (!board) throw SyntaxError{};
  }

  std::string_view text_;
  std::size_t at_ = 0;
  Token token_;
};

Ref<CCompObj> MakeBlock(const std::string& name, const double size[3], const common::CTransform& t, double power,
                        const double k[3]) {
  Ref<CCompObj> c(CreateCompObj(kPropsSBL, 1));
  c->Release();
  c->SetName(name);
  c->SetSize(size);
  c->SetTransform(t);
  auto* p = static_cast<CProps_SBL*>(c->GetProps());
  p->heatSource->SetPower(power);
  for (std::size_t i = 0; i < 3; ++i) p->conductivity[i] = k[i];
  return c;
}

Ref<CCompObj> MakePlate(const std::string& name, const double size[3], const common::CTransform& t, double thickness,
                        double power, const double k[3]) {
  Ref<CCompObj> c(CreateCompObj(kPropsPLT, 0));
  c->Release();
  c->SetName(name);
  c->SetSize(size);
  c->SetTransform(t);
  auto* p = static_cast<CProps_PLT*>(c->GetProps());
  p->thickness = thickness;
  p->heatSource->SetPower(power);
  for (std::size_t i = 0; i < 3; ++i) p->conductivity[i] = k[i];
  return c;
}

// What each number of the board's and a component's record may be, in SI, one row per field
// in the record's order: far beyond any board, yet signs and sizes with no physical meaning are
// refused before anything is built. A component's height may be negative (below the board).
enum class Quantity { kLength, kPower, kConductivity };
struct LayoutFieldRange {
  const char* field;
  Quantity quantity;
  double low;
  bool lowIncluded;
  double high;  // included
};
constexpr double kMaxLayoutLength = 10.0;  // m
constexpr double kMaxLayoutPower = 1e6;    // W
constexpr double kMaxLayoutK = 1e6;        // W/(m K)
constexpr LayoutFieldRange kBoardFields[7] = {
    {"size x", Quantity::kLength, 0, false, kMaxLayoutLength},
    {"size y", Quantity::kLength, 0, false, kMaxLayoutLength},
    {"thickness", Quantity::kLength, 0, false, kMaxLayoutLength},
    {"power", Quantity::kPower, 0, true, kMaxLayoutPower},
    {"conductivity x", Quantity::kConductivity, 0, false, kMaxLayoutK},
    {"conductivity y", Quantity::kConductivity, 0, false, kMaxLayoutK},
    {"conductivity z", Quantity::kConductivity, 0, false, kMaxLayoutK},
};
constexpr LayoutFieldRange kComponentFields[10] = {
    {"x1", Quantity::kLength, -kMaxLayoutLength, true, kMaxLayoutLength},
    {"x2", Quantity::kLength, -kMaxLayoutLength, true, kMaxLayoutLength},
    {"y1", Quantity::kLength, -kMaxLayoutLength, true, kMaxLayoutLength},
    {"y2", Quantity::kLength, -kMaxLayoutLength, true, kMaxLayoutLength},
    {"height", Quantity::kLength, -kMaxLayoutLength, true, kMaxLayoutLength},
    {"power", Quantity::kPower, 0, true, kMaxLayoutPower},
    {"conductivity x", Quantity::kConductivity, 0, false, kMaxLayoutK},
    {"conductivity y", Quantity::kConductivity, 0, false, kMaxLayoutK},
    {"conductivity z", Quantity::kConductivity, 0, false, kMaxLayoutK},
    {"attachment plate conductivity", Quantity::kConductivity, 0, true, kMaxLayoutK},
};

std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// The message for the first value of a record outside its field's range (in SI through
// `to_si`), or nothing.
template <std::size_t N, class ToSi>
std::optional<std::string> RangeProblem(const LayoutFieldRange (&fields)[N], const std::array<double, N>& values,
                                        const std::string& item, ToSi to_si) {
  for (std::size_t f = 0; f < N; ++f) {
    const LayoutFieldRange& r = fields[f];
    const double v = to_si(r.quantity, values[f]);
    const bool above = r.lowIncluded ? v >= r.low : v > r.low;
    if (above && v <= r.high) continue;
    static constexpr const char* kUnits[] = {"m", "W", "W/(m K)"};
    const char* unit = kUnits[static_cast<int>(r.quantity)];
    return std::string(kMsgLayoutValueOutOfRange) + ": " + item + ", " + r.field + " " + Shown(v) + " " + unit +
           " is outside " + Shown(r.low) + (r.lowIncluded ? " to " : " (excluded) to ") + Shown(r.high) + " " + unit;
  }
  return std::nullopt;
}

common::CTransform At(double x, double y, double z) {
  common::CTransform t;
  t.Trans = {x, y, z};
  return t;
}

}  // namespace

int ReadPcbLayoutText(std::string_view text, PcbLayoutFileData& out) {
  PcbLayoutFileData data;
  try {
    PcbLayoutReader(text).Read(data);
  } catch (const SyntaxError&) {
    out = PcbLayoutFileData{};
    return 2;
  }
  out = std::move(data);
  return 0;
}

int ReadPcbLayoutFile(const std::string& path, PcbLayoutFileData& out) {
  common::FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) return 1;
  const auto size = common::StreamSize(file.get());
  if (!size || *size > kMaxFileSize) return 1;
  std::string text(static_cast<std::size_t>(*size), '\0');
  if (std::fread(text.data(), 1, text.size(), file.get()) != text.size()) return 1;
  return ReadPcbLayoutText(text, out);
}

const common::CUnitDef* FindLayoutUnit(const PcbLayoutFileData& layout, const common::CUnitsTable& units,
                                       int category) {
  const common::CUnitsCategory& c = units.Category(category);
  for (const auto& [quantity, unit] : layout.unitPairs) {
    if (!SameWord(quantity, c.name)) continue;
    for (const common::CUnitDef& u : c.units)
      if (SameWord(unit, u.name)) return &u;
  }
  return nullptr;
}

bool BuildPcbLayoutGroup(CKelviaDoc& doc, const std::string& path) {
  common::IUserPrompt& prompt = doc.App().Prompt();
  PcbLayoutFileData layout;
  if (ReadPcbLayoutFile(path, layout) != 0) {
    common::ShowErrorMessage(prompt, kMsgInvalidLayoutFile);
    return false;
  }
  const common::CUnitsTable& units = doc.App().Units();
  const common::CUnitDef* length = FindLayoutUnit(layout, units, kLength);
  const common::CUnitDef* power = FindLayoutUnit(layout, units, kPower);
  const common::CUnitDef* conductivity = FindLayoutUnit(layout, units, kConductivity);
  if (length == nullptr || power == nullptr || conductivity == nullptr) {
    common::ShowErrorMessage(prompt, kMsgInvalidLayoutUnits);
    return false;
  }
  auto len = [&](double v) { return length->ToSI(v, false); };
  auto pow = [&](double v) { return power->ToSI(v, false); };
  auto con = [&](double v) { return conductivity->ToSI(v, false); };
  auto to_si = [&](Quantity q, double v) {
    return q == Quantity::kLength ? len(v) : q == Quantity::kPower ? pow(v) : con(v);
  };
  std::optional<std::string> problem =
      RangeProblem(kBoardFields, layout.boardRecord.values, "board '" + layout.boardRecord.name + "'", to_si);
  for (const PcbLayoutFileComponent& c : layout.componentRecords)
    if (!problem) problem = RangeProblem(kComponentFields, c.values, "component '" + c.name + "'", to_si);
  if (problem) {
    common::ShowErrorMessage(prompt, *problem);
    return false;
  }
  const std::size_t name_at = path.find_last_of("\\/:");
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName(name_at == std::string::npos ? path : path.substr(name_at + 1));
  const PcbLayoutFileBoard& b = layout.boardRecord;
  const double bk[3] = {con(b.values[4]), con(b.values[5]), con(b.values[6])};
  const bool solid = b.kind == 0;
  const double thickness = len(b.values[2]);
  if (solid) {
    const double size[3] = {len(b.values[0]), len(b.values[1]), thickness};
    group->AddChild(MakeBlock(b.name, size, At(0, 0, 0), pow(b.values[3]), bk).get());
  } else {
    const double size[3] = {len(b.values[0]), len(b.values[1]), 0};
    group->AddChild(MakePlate(b.name, size, At(0, 0, 0), thickness, pow(b.values[3]), bk).get());
  }
  const double top = solid ? thickness : 0.0;
  for (const PcbLayoutFileComponent& c : layout.componentRecords) {
    const double x1 = len(c.values[0]), x2 = len(c.values[1]), y1 = len(c.values[2]), y2 = len(c.values[3]);
    if (!(x1 < x2) || !(y1 < y2)) {
      common::ShowErrorMessage(prompt, kMsgInvalidComponentPosition);
      return false;
    }
    const double height = len(c.values[4]);
    const double size[3] = {x2 - x1, y2 - y1, std::fabs(height)};
    const double k[3] = {con(c.values[6]), con(c.values[7]), con(c.values[8])};
    const double attachment = con(c.values[9]);
    const bool above = height > 0;
    const common::CTransform place = At(x1, y1, above ? top : height);
    if (attachment > 0 && solid) {
      Ref<CGroupObj> holder(new CGroupObj);
      holder->SetName(c.name);
      holder->AddChild(MakeBlock("Component", size, place, pow(c.values[5]), k).get());
      const double footprint[3] = {size[0], size[1], 0};
      const double ka[3] = {attachment, attachment, attachment};
      holder->AddChild(MakePlate("Plate", footprint, At(x1, y1, above ? top : 0.0), CProps_PLT().thickness, 0.0, ka).get());
      group->AddChild(holder.get());
    } else {
      group->AddChild(MakeBlock(c.name, size, place, pow(c.values[5]), k).get());
    }
  }
  if (RefuseUnopenable(*group, path.substr(common::FindFileName(path)), prompt)) return false;
  doc.AddToProjectObjects(group.get(), true);  // one step, the project marked
  return true;
}

}  // namespace modeller
