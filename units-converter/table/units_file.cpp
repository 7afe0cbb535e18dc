// The ".var" units file: one item a line, the header line, the table name, the number of
// quantities, then per quantity its name, its number of units and per unit name, scale and
// offset. Reals are written as "%.16g".
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "table/number_text.hpp"
#include "table/units_table.hpp"

namespace unitra {

namespace {

constexpr std::size_t kMaxLine = 1023;

// Names go one to a line: whatever line-break characters a name holds (from a file or an
// edit) are left out, so the file keeps its layout and reads back as written.
std::string WithoutLineBreaks(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  if (text.size() > kMaxLine) text.resize(kMaxLine);
  return text;
}

class UnitsFileReader {
 public:
  explicit UnitsFileReader(std::istream& in) : in_(in) {}

  bool AtEnd() { return !in_.good() || in_.peek() == std::char_traits<char>::eof(); }

  // One line without its line end (files made on Windows end lines with CR LF), cut to 1023
  // characters. A name keeps no line-break character: a stray CR would be written back as a
  // line end and the name would read back different.
  std::string Line() {
    std::string line;
    std::getline(in_, line);
    return WithoutLineBreaks(std::move(line));
  }

  // A count, or nothing (with `text` the token read) when the text is no whole number ("2.5",
  // "nan", "1e300", a word or the file's end). A whole number too large for the reader counts
  // as too many.
  std::optional<long long> Count(std::string& text) {
    text = Token();
    if (const auto value = ParseInteger(text)) return *value;
    if (!text.empty() && text.find_first_not_of("+-0123456789") == std::string::npos &&
        text.find_first_of("0123456789") != std::string::npos) {
      return std::numeric_limits<long long>::max();
    }
    in_.setstate(std::ios::failbit);
    return std::nullopt;
  }

  // A real, or `fallback` with the stream failed when the text is no number.
  double Real(double fallback) {
    const std::string token = Token();
    if (const auto value = ParseDecimal(token)) return *value;
    in_.setstate(std::ios::failbit);
    return fallback;
  }

  // Numbers end their line: the rest of it is passed over, so that the next line is read as a
  // name even when that name is empty or begins with blanks.
  void EndOfNumberLine() {
    if (in_.good()) in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }

 private:
  std::string Token() {
    std::string token;
    if (in_.good()) in_ >> token;
    return token;
  }

  std::istream& in_;
};

bool CountAllowed(long long count, long long limit) { return count >= 0 && count <= limit; }

// Why a count line holds no count: "the number of units is missing" or "... "2.5" is not a
// whole number".
std::string NotACount(std::string_view what, const std::string& text) {
  if (text.empty()) return "the number of " + std::string(what) + " is missing";
  return "the number of " + std::string(what) + " \"" + text + "\" is not a whole number";
}

// What a unit's numbers may be, one row a field: every conversion multiplies by one scale and
// divides by another, so a scale is a finite number above zero; an offset is finite.
struct UnitFieldRange {
  std::string_view field;
  bool (*allowed)(double);
  std::string_view rule;
};
constexpr UnitFieldRange kScaleRange{"scale", [](double v) { return std::isfinite(v) && v > 0.0; },
                                     "a finite number above 0"};
constexpr UnitFieldRange kOffsetRange{"offset", [](double v) { return std::isfinite(v); }, "a finite number"};

// The message for a value outside its field's range, or nothing.
std::optional<std::string> RangeProblem(const UnitFieldRange& range, double value, std::string_view quantity,
                                        std::string_view unit) {
  if (range.allowed(value)) return std::nullopt;
  return "quantity '" + std::string(quantity) + "', unit '" + std::string(unit) + "': the " +
         std::string(range.field) + " " + FormatSignificant(value, 16) + " is not " + std::string(range.rule);
}

}  // namespace

bool TUnitsTable::Read(std::istream& in, std::string* problem) {
  UnitsFileReader reader(in);
  auto refuse = [problem](std::string why) {
    if (problem) *problem = std::move(why);
    return false;
  };
  TUnitsTable loaded;
  reader.Line();  // the header: any text is accepted
  loaded.Reset(reader.Line());
  std::string text;
  const std::optional<long long> read_quantities = reader.Count(text);
  if (!read_quantities) return refuse(NotACount("quantities", text));
  const long long quantities = *read_quantities;
  if (!CountAllowed(quantities, kMaxFileQuantities)) return refuse("the number of quantities is out of range");
  reader.EndOfNumberLine();
  for (long long q = 0; q < quantities; ++q) {
    TUnitQuantity& quantity = loaded.AddQuantity();
    if (reader.AtEnd()) continue;
    quantity.Reset(reader.Line());
    const std::optional<long long> read_units = reader.Count(text);
    if (!read_units) return refuse("quantity '" + quantity.Name() + "': " + NotACount("units", text));
    const long long units = *read_units;
    if (!CountAllowed(units, kMaxFileUnits))
      return refuse("quantity '" + quantity.Name() + "': the number of units is out of range");
    reader.EndOfNumberLine();
    for (long long u = 0; u < units; ++u) {
      TUnitEntry& unit = quantity.AddUnit();
      if (reader.AtEnd()) continue;
      const std::string name = reader.Line();
      const double scale = reader.Real(unit.scale);
      const double offset = reader.Real(unit.offset);
      reader.EndOfNumberLine();
      for (const auto& [range, value] : {std::pair{kScaleRange, scale}, std::pair{kOffsetRange, offset}})
        if (auto why = RangeProblem(range, value, quantity.Name(), name)) return refuse(std::move(*why));
      unit.Set(name, scale, offset);
    }
  }
  loaded.BringIndicesIntoRange();
  *this = std::move(loaded);
  return true;
}

void TUnitsTable::Write(std::ostream& out) const {
  out << kUnitsFileHeader << '\n' << WithoutLineBreaks(name_) << '\n' << QuantityCount() << '\n';
  for (int q = 0; q < QuantityCount(); ++q) {
    const TUnitQuantity& quantity = Quantity(q);
    out << WithoutLineBreaks(quantity.Name()) << '\n' << quantity.UnitCount() << '\n';
    for (int u = 0; u < quantity.UnitCount(); ++u) {
      const TUnitEntry& unit = quantity.Unit(u);
      out << WithoutLineBreaks(unit.name) << '\n'
          << FormatSignificant(unit.scale, 16) << '\n'
          << FormatSignificant(unit.offset, 16) << '\n';
    }
  }
}

bool TUnitsTable::LoadFile(const std::string& path, std::string* problem) {
  std::error_code ec;
  const bool folder = std::filesystem::is_directory(path, ec);
  std::ifstream in;
  if (!folder) in.open(path, std::ios::binary);
  if (folder || !in) {
    if (problem) *problem = "the file cannot be opened";
    return false;
  }
  return Read(in, problem);
}

bool TUnitsTable::SaveFile(const std::string& path) const {
  // Written beside the target and renamed over it, so a failed write leaves the earlier file.
  const std::string temporary = path + ".tmp";
  // The rename removes whatever held either name: only a regular file (or nothing) may go.
  for (const std::string& name : {path, temporary}) {
    std::error_code ec;
    const auto kind = std::filesystem::symlink_status(name, ec).type();
    if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular) return false;
  }
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    Write(out);
    out.flush();
    written = static_cast<bool>(out);
    out.close();
    written = written && !out.fail();
  }
  std::error_code ec;
  if (written) std::filesystem::rename(temporary, path, ec);
  if (!written || ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace unitra
