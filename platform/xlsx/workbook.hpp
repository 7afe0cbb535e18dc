// A small workbook (".xlsx") reader and writer of our own: create, open, save; worksheets by
// name; cells by row and column (from 1) or by address ("D1"); strings (shared and inline),
// numbers (an integer literal is an integer), booleans and formulas with their cached values.
// Every failure is an XlsxError. Reading checks each part's declared size against a cap before
// it allocates, and the cell positions against the sheet's limits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::xlsx {

class XlsxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr std::uint32_t kMaxRows = 1048576;
constexpr std::uint32_t kMaxColumns = 16384;

// "D1" into row 1, column 4; false for anything else (also "$D$1" is taken).
bool ParseCellAddress(std::string_view address, std::uint32_t& row, std::uint32_t& column);
std::string CellAddress(std::uint32_t row, std::uint32_t column);

enum class CellType { Empty, Integer, Float, String, Boolean, Error };

struct Cell {
  CellType type = CellType::Empty;
  std::int64_t integer = 0;
  double number = 0;
  std::string text;     // a string's text, or the error code
  std::string formula;  // without the leading '='; empty when the cell has none
  bool HasFormula() const { return !formula.empty(); }
  // The value as text: strings as they are, numbers as "%g", booleans as TRUE/FALSE.
  std::string ValueText() const;
};

class Worksheet {
 public:
  explicit Worksheet(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  // Null for a cell that holds nothing.
  const Cell* Find(std::uint32_t row, std::uint32_t column) const;
  const Cell* Find(std::string_view address) const;
  // Write access; throws for a position outside the sheet.
  Cell& At(std::uint32_t row, std::uint32_t column);
  void SetString(std::uint32_t row, std::uint32_t column, const std::string& text);
  void SetNumber(std::uint32_t row, std::uint32_t column, double value);
  void SetInteger(std::uint32_t row, std::uint32_t column, std::int64_t value);
  void SetFormula(std::uint32_t row, std::uint32_t column, const std::string& formula, const std::string& cached);
  const std::map<std::pair<std::uint32_t, std::uint32_t>, Cell>& Cells() const { return cells_; }
  // Why reading the sheet stopped early (the cells before the break are kept); empty when it
  // was read whole.
  const std::string& Error() const { return error_; }
  void SetError(std::string error) { error_ = std::move(error); }

 private:
  std::string name_;
  std::string error_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, Cell> cells_;
};

struct ReadLimits {
  std::uint64_t max_part_size = 32u << 20;   // uncompressed bytes of one part
  std::uint64_t max_total_size = 128u << 20;  // of all parts read
};

class Workbook {
 public:
  // A new workbook with one empty worksheet "Sheet1".
  static Workbook Create();
  // Fails when the package or its workbook part cannot be read; a sheet whose part breaks
  // keeps the cells read before the break and tells why (Worksheet::Error).
  static Workbook Open(const std::string& path, const ReadLimits& limits = {});
  // Writes the saved form to an open stream (callers write to a new file and rename it over the
  // old one, so that a failure leaves an existing file as it was).
  void Save(std::FILE* file) const;
  // The bytes of the saved form.
  std::vector<std::uint8_t> SaveToBytes() const;

  std::vector<std::string> SheetNames() const;
  Worksheet& Sheet(const std::string& name);  // throws when there is none
  Worksheet& AddSheet(const std::string& name);

 private:
  std::vector<std::unique_ptr<Worksheet>> sheets_;
};

}  // namespace platform::xlsx
