#include "platform/xlsx/workbook.hpp"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>


namespace platform::xlsx {

namespace {

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// --- addresses ---------------------------------------------------------------------------

std::string ColumnName(std::uint32_t column) {
  std::string s;
  while (column > 0) {
    const std::uint32_t d = (column - 1) % 26;
    s.insert(s.begin(), static_cast<char>('A' + d));
    column = (column - 1) / 26;
  }
  return s;
}

// --- reading the package -----------------------------------------------------------------

class ZipReader {
 public:
  ZipReader(const std::string& path, const ReadLimits& limits) : limits_(limits) {
    zip_ = unzOpen64(path.c_str());
    if (zip_ == nullptr) throw XlsxError("not a workbook package");
  }
  ~ZipReader() {
    if (zip_ != nullptr) unzClose(zip_);
  }
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool Has(const std::string& name) { return unzLocateFile(zip_, name.c_str(), 1) == UNZ_OK; }

  std::string Read(const std::string& name) {
    if (unzLocateFile(zip_, name.c_str(), 1) != UNZ_OK) throw XlsxError("part missing: " + name);
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      throw XlsxError("part unreadable: " + name);
    if (info.uncompressed_size > limits_.max_part_size || info.uncompressed_size > limits_.max_total_size - total_)
      throw XlsxError("part too large: " + name);
    if (unzOpenCurrentFile(zip_) != UNZ_OK) throw XlsxError("part unreadable: " + name);
    std::string data(static_cast<std::size_t>(info.uncompressed_size), '\0');
    std::size_t got = 0;
    int n = 1;
    while (got < data.size() && (n = unzReadCurrentFile(zip_, data.data() + got,
                                                        static_cast<unsigned>(std::min<std::size_t>(data.size() - got, 1u << 20)))) > 0)
      got += static_cast<std::size_t>(n);
    // More data than declared, or less, is a broken part.
    char extra = 0;
    const int more = got == data.size() ? unzReadCurrentFile(zip_, &extra, 1) : 0;
    const int closed = unzCloseCurrentFile(zip_);
    if (n < 0 || got != data.size() || more != 0 || closed != UNZ_OK) throw XlsxError("part broken: " + name);
    total_ += data.size();
    return data;
  }

 private:
  unzFile zip_ = nullptr;
  ReadLimits limits_;
  std::uint64_t total_ = 0;
};

pugi::xml_document ParseXml(const std::string& text, const std::string& part) {
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) throw XlsxError("broken XML in " + part + ": " + r.description());
  return doc;
}

// Element names may carry a namespace prefix; compare the local part.
bool IsNamed(const pugi::xml_node& n, const char* local) {
  const char* name = n.name();
  const char* colon = std::strrchr(name, ':');
  return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node Child(const pugi::xml_node& parent, const char* local) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && IsNamed(c, local)) return c;
  return {};
}

pugi::xml_attribute Attribute(const pugi::xml_node& n, const char* local) {
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    const char* name = a.name();
    const char* colon = std::strrchr(name, ':');
    if (std::strcmp(colon ? colon + 1 : name, local) == 0) return a;
  }
  return {};
}

// The text of a string item: its <t>, or the <t> of every run.
std::string StringItemText(const pugi::xml_node& si) {
  std::string s;
  for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
    if (IsNamed(c, "t")) {
      s += c.text().get();
    } else if (IsNamed(c, "r")) {
      if (pugi::xml_node t = Child(c, "t")) s += t.text().get();
    }
  }
  return s;
}

bool IsIntegerLiteral(std::string_view v) {
  std::size_t i = (!v.empty() && v[0] == '-') ? 1 : 0;
  if (i >= v.size() || v.size() - i > 18) return false;
  for (; i < v.size(); ++i)
    if (v[i] < '0' || v[i] > '9') return false;
  return true;
}

void SetNumberText(Cell& cell, std::string_view v) {
  if (IsIntegerLiteral(v)) {
    cell.type = CellType::Integer;
    std::from_chars(v.data(), v.data() + v.size(), cell.integer);
    cell.number = static_cast<double>(cell.integer);
    return;
  }
  const std::string s(v);
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size()) throw XlsxError("number expected: " + s);
  cell.type = CellType::Float;
  cell.number = d;
}

void ReadSheet(Worksheet& sheet, const pugi::xml_document& doc, const std::vector<std::string>& shared) {
  pugi::xml_node data = Child(Child(doc, "worksheet"), "sheetData");
  std::uint32_t row_number = 0;
  for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
    if (!IsNamed(row, "row")) continue;
    const pugi::xml_attribute r = Attribute(row, "r");
    row_number = r ? r.as_uint() : row_number + 1;
    if (row_number == 0 || row_number > kMaxRows) throw XlsxError("row out of range");
    std::uint32_t column = 0;
    for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
      if (!IsNamed(c, "c")) continue;
      std::uint32_t cell_row = row_number;
      if (const pugi::xml_attribute ref = Attribute(c, "r")) {
        if (!ParseCellAddress(ref.value(), cell_row, column)) throw XlsxError("bad cell address");
      } else {
        ++column;
      }
      if (column == 0 || column > kMaxColumns) throw XlsxError("column out of range");
      const std::string type = Attribute(c, "t").value();
      const pugi::xml_node v = Child(c, "v");
      const pugi::xml_node f = Child(c, "f");
      Cell cell;
      if (f) cell.formula = f.text().get();
      const std::string value = v.text().get();
      if (type == "s") {
        std::size_t index = 0;
        const auto res = std::from_chars(value.data(), value.data() + value.size(), index);
        if (res.ec != std::errc() || index >= shared.size()) throw XlsxError("shared string out of range");
        cell.type = CellType::String;
        cell.text = shared[index];
      } else if (type == "inlineStr") {
        cell.type = CellType::String;
        cell.text = StringItemText(Child(c, "is"));
      } else if (type == "str") {
        cell.type = CellType::String;
        cell.text = value;
      } else if (type == "b") {
        cell.type = CellType::Boolean;
        cell.integer = value == "1" ? 1 : 0;
      } else if (type == "e") {
        cell.type = CellType::Error;
        cell.text = value;
      } else if (v) {
        SetNumberText(cell, value);
      }
      if (cell.type != CellType::Empty || cell.HasFormula()) sheet.At(cell_row, column) = std::move(cell);
    }
  }
}

// The part path a relationship target names, relative to "xl/".
std::string PartPath(std::string target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

// --- writing the package -----------------------------------------------------------------

std::string XmlText(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A zip of stored (uncompressed) entries.
std::vector<std::uint8_t> ZipStored(const std::vector<std::pair<std::string, std::string>>& parts) {
  std::vector<std::uint8_t> out, central;
  constexpr std::uint32_t kDosDate = (0u << 9) | (1u << 5) | 1u;  // 1980-01-01
  for (const auto& [name, data] : parts) {
    const std::uint32_t crc =
        static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
    const auto size = static_cast<std::uint32_t>(data.size());
    Put32(out, 0x04034b50);
    Put16(out, 20);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, kDosDate);
    Put32(out, crc);
    Put32(out, size);
    Put32(out, size);
    Put16(out, static_cast<std::uint32_t>(name.size()));
    Put16(out, 0);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), data.begin(), data.end());
    Put32(central, 0x02014b50);
    Put16(central, 20);
    Put16(central, 20);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, kDosDate);
    Put32(central, crc);
    Put32(central, size);
    Put32(central, size);
    Put16(central, static_cast<std::uint32_t>(name.size()));
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, 0);
    Put32(central, offset);
    central.insert(central.end(), name.begin(), name.end());
  }
  const auto central_at = static_cast<std::uint32_t>(out.size());
  out.insert(out.end(), central.begin(), central.end());
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(parts.size()));
  Put16(out, static_cast<std::uint32_t>(parts.size()));
  Put32(out, static_cast<std::uint32_t>(central.size()));
  Put32(out, central_at);
  Put16(out, 0);
  return out;
}

std::string SheetXml(const Worksheet& sheet) {
  pugi::xml_document doc;
  pugi::xml_node ws = doc.append_child("worksheet");
  ws.append_attribute("xmlns") = kMainNs;
  pugi::xml_node data = ws.append_child("sheetData");
  pugi::xml_node row;
  std::uint32_t row_number = 0;
  for (const auto& [pos, cell] : sheet.Cells()) {
    if (pos.first != row_number) {
      row_number = pos.first;
      row = data.append_child("row");
      row.append_attribute("r") = row_number;
    }
    pugi::xml_node c = row.append_child("c");
    c.append_attribute("r") = CellAddress(pos.first, pos.second).c_str();
    if (cell.HasFormula()) c.append_child("f").text() = cell.formula.c_str();
    char number[40];
    switch (cell.type) {
      case CellType::String:
        if (cell.HasFormula()) {
          c.append_attribute("t") = "str";
          c.append_child("v").text() = cell.text.c_str();
        } else {
          c.append_attribute("t") = "inlineStr";
          pugi::xml_node t = c.append_child("is").append_child("t");
          t.append_attribute("xml:space") = "preserve";
          t.text() = cell.text.c_str();
        }
        break;
      case CellType::Integer:
        std::snprintf(number, sizeof number, "%lld", static_cast<long long>(cell.integer));
        c.append_child("v").text() = number;
        break;
      case CellType::Float:
        std::snprintf(number, sizeof number, "%.17g", cell.number);
        c.append_child("v").text() = number;
        break;
      case CellType::Boolean:
        c.append_attribute("t") = "b";
        c.append_child("v").text() = cell.integer != 0 ? "1" : "0";
        break;
      case CellType::Error:
        c.append_attribute("t") = "e";
        c.append_child("v").text() = cell.text.c_str();
        break;
      case CellType::Empty: break;
    }
  }
  return XmlText(doc);
}

}  // namespace

bool ParseCellAddress(std::string_view address, std::uint32_t& row, std::uint32_t& column) {
  std::size_t i = 0;
  if (i < address.size() && address[i] == '$') ++i;
  std::uint64_t col = 0;
  const std::size_t letters_at = i;
  while (i < address.size() && std::isalpha(static_cast<unsigned char>(address[i]))) {
    col = col * 26 + static_cast<std::uint64_t>(std::toupper(static_cast<unsigned char>(address[i])) - 'A' + 1);
    if (col > kMaxColumns) return false;
    ++i;
  }
  if (i == letters_at) return false;
  if (i < address.size() && address[i] == '$') ++i;
  std::uint64_t r = 0;
  const std::size_t digits_at = i;
  while (i < address.size() && address[i] >= '0' && address[i] <= '9') {
    r = r * 10 + static_cast<std::uint64_t>(address[i] - '0');
    if (r > kMaxRows) return false;
    ++i;
  }
  if (i == digits_at || i != address.size() || r == 0) return false;
  row = static_cast<std::uint32_t>(r);
  column = static_cast<std::uint32_t>(col);
  return true;
}

std::string CellAddress(std::uint32_t row, std::uint32_t column) { return ColumnName(column) + std::to_string(row); }

std::string Cell::ValueText() const {
  char text[40];
  switch (type) {
    case CellType::String:
    case CellType::Error: return this->text;
    case CellType::Integer: return std::to_string(integer);
    case CellType::Float: std::snprintf(text, sizeof text, "%g", number); return text;
    case CellType::Boolean: return integer != 0 ? "TRUE" : "FALSE";
    case CellType::Empty: break;
  }
  return {};
}

const Cell* Worksheet::Find(std::uint32_t row, std::uint32_t column) const {
  const auto it = cells_.find({row, column});
  return it == cells_.end() ? nullptr : &it->second;
}

const Cell* Worksheet::Find(std::string_view address) const {
  std::uint32_t row = 0, column = 0;
  return ParseCellAddress(address, row, column) ? Find(row, column) : nullptr;
}

Cell& Worksheet::At(std::uint32_t row, std::uint32_t column) {
  if (row == 0 || row > kMaxRows || column == 0 || column > kMaxColumns) throw XlsxError("cell outside the sheet");
  return cells_[{row, column}];
}

void Worksheet::SetString(std::uint32_t row, std::uint32_t column, const std::string& text) {
  Cell& c = At(row, column);
  c = Cell{};
  c.type = CellType::String;
  c.text = text;
}

void Worksheet::SetNumber(std::uint32_t row, std::uint32_t column, double value) {
  Cell& c = At(row, column);
  c = Cell{};
  c.type = CellType::Float;
  c.number = value;
}

void Worksheet::SetInteger(std::uint32_t row, std::uint32_t column, std::int64_t value) {
  Cell& c = At(row, column);
  c = Cell{};
  c.type = CellType::Integer;
  c.integer = value;
  c.number = static_cast<double>(value);
}

void Worksheet::SetFormula(std::uint32_t row, std::uint32_t column, const std::string& formula,
                           const std::string& cached) {
  Cell& c = At(row, column);
  c = Cell{};
  c.type = CellType::String;
  c.text = cached;
  c.formula = formula;
}

Workbook Workbook::Create() {
  Workbook w;
  w.AddSheet("Sheet1");
  return w;
}

Workbook Workbook::Open(const std::string& path, const ReadLimits& limits) {
  ZipReader zip(path, limits);
  const pugi::xml_document book = ParseXml(zip.Read("xl/workbook.xml"), "workbook");
  std::map<std::string, std::string> targets;
  if (zip.Has("xl/_rels/workbook.xml.rels")) {
    const pugi::xml_document rels = ParseXml(zip.Read("xl/_rels/workbook.xml.rels"), "relationships");
    for (pugi::xml_node r = Child(rels, "Relationships").first_child(); r; r = r.next_sibling())
      if (IsNamed(r, "Relationship")) targets[Attribute(r, "Id").value()] = Attribute(r, "Target").value();
  }
  std::vector<std::string> shared;
  if (zip.Has("xl/sharedStrings.xml")) {
    const pugi::xml_document sst = ParseXml(zip.Read("xl/sharedStrings.xml"), "shared strings");
    for (pugi::xml_node si = Child(sst, "sst").first_child(); si; si = si.next_sibling())
      if (IsNamed(si, "si")) shared.push_back(StringItemText(si));
  }
  Workbook w;
  pugi::xml_node sheets = Child(Child(book, "workbook"), "sheets");
  int number = 0;
  for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling()) {
    if (!IsNamed(s, "sheet")) continue;
    ++number;
    const std::string id = Attribute(s, "id").value();
    const auto it = targets.find(id);
    const std::string part = it != targets.end() ? PartPath(it->second) : "xl/worksheets/sheet" + std::to_string(number) + ".xml";
    Worksheet& sheet = w.AddSheet(Attribute(s, "name").value());
    try {
      std::string text = zip.Read(part);
      pugi::xml_document doc;
      const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
      if (r) {
        ReadSheet(sheet, doc, shared);
      } else {
        // A broken part still gives its rows that ended before the break.
        const std::size_t end = text.rfind("</row>", static_cast<std::size_t>(std::max<std::ptrdiff_t>(r.offset, 0)));
        if (end != std::string::npos) {
          text.resize(end + 6);
          text += "</sheetData></worksheet>";
          pugi::xml_document whole;
          if (whole.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
            ReadSheet(sheet, whole, shared);
        }
        throw XlsxError("broken XML in " + part + ": " + r.description());
      }
    } catch (const XlsxError& e) {
      sheet.SetError(e.what());
    }
  }
  return w;
}

std::vector<std::uint8_t> Workbook::SaveToBytes() const {
  std::vector<std::pair<std::string, std::string>> parts;
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  for (std::size_t i = 0; i < sheets_.size(); ++i)
    types += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i + 1) +
             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  types += "</Types>";
  parts.emplace_back("[Content_Types].xml", types);
  parts.emplace_back("_rels/.rels",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                     "Target=\"xl/workbook.xml\"/></Relationships>");
  pugi::xml_document book;
  pugi::xml_node wb = book.append_child("workbook");
  wb.append_attribute("xmlns") = kMainNs;
  wb.append_attribute("xmlns:r") = kRelNs;
  pugi::xml_node list = wb.append_child("sheets");
  pugi::xml_document rels;
  pugi::xml_node rel_root = rels.append_child("Relationships");
  rel_root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    const std::string id = "rId" + std::to_string(i + 1);
    pugi::xml_node s = list.append_child("sheet");
    s.append_attribute("name") = sheets_[i]->Name().c_str();
    s.append_attribute("sheetId") = static_cast<unsigned>(i + 1);
    s.append_attribute("r:id") = id.c_str();
    pugi::xml_node r = rel_root.append_child("Relationship");
    r.append_attribute("Id") = id.c_str();
    r.append_attribute("Type") = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
    r.append_attribute("Target") = ("worksheets/sheet" + std::to_string(i + 1) + ".xml").c_str();
  }
  parts.emplace_back("xl/workbook.xml", XmlText(book));
  parts.emplace_back("xl/_rels/workbook.xml.rels", XmlText(rels));
  for (std::size_t i = 0; i < sheets_.size(); ++i)
    parts.emplace_back("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", SheetXml(*sheets_[i]));
  return ZipStored(parts);
}

void Workbook::Save(std::FILE* file) const {
  const std::vector<std::uint8_t> bytes = SaveToBytes();
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    throw XlsxError("the workbook could not be written");
}

std::vector<std::string> Workbook::SheetNames() const {
  std::vector<std::string> names;
  for (const auto& s : sheets_) names.push_back(s->Name());
  return names;
}

Worksheet& Workbook::Sheet(const std::string& name) {
  for (const auto& s : sheets_)
    if (s->Name() == name) return *s;
  throw XlsxError("no worksheet " + name);
}

Worksheet& Workbook::AddSheet(const std::string& name) {
  sheets_.push_back(std::make_unique<Worksheet>(name));
  return *sheets_.back();
}

}  // namespace platform::xlsx
