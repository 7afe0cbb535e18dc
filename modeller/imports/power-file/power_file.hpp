// Powers of many objects moved in and out of the model as a table: a workbook (".xlsx"; tables
// of points travel in column pairs beside the list) or a CSV file (name, separator, constant).
// The core collects, writes, reads, matches rows to objects and applies them; the file dialogs
// and the "Imported Data" dialog belong to the caller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "modeller/model/tree/dependent_prop.hpp"
#include "platform/xlsx/workbook.hpp"

namespace modeller {

class CKelviaDoc;

struct PowerEntry {
  std::string path;  // "/" and the names from the model down, internal nodes left out
  CDependentPropImpl power;
};

struct PowerImportRow {
  std::string name;
  CDependentPropImpl value;
  std::string display;
  CNodeObj* target = nullptr;
};

// The list separator of CSV files: ';' where the decimal point is ',', else ','.
std::string DefaultListSeparator();

// Objects with a power (parameter 7, else 75), in walk order; only the selected ones (or those
// below a selected group) when `selected_only`. Objects inside parametric objects and objects
// without a property dialog are left out.
std::vector<PowerEntry> CollectPowerEntries(CKelviaDoc& doc, bool selected_only);

// The files are written to a new file renamed over the old one: false (an existing file left
// as it was) on any failure.
bool WritePowerCsv(const std::string& path, const std::vector<PowerEntry>& entries, const std::string& separator);
bool WritePowerWorkbook(const std::string& path, const std::vector<PowerEntry>& entries);
// The sheet of a workbook export: names in A, constants or formulas naming their table's header
// in B, tables "Table n" in the column pairs D:E, G:H, ...
void FillPowerSheet(platform::xlsx::Worksheet& sheet, const std::vector<PowerEntry>& entries);

// Reads the points below the header cell at `address` (argument and value side by side) until a
// row where either is not a number.
std::vector<TPlfPoint> ReadPowerTable(const platform::xlsx::Worksheet& sheet, const std::string& address);

// The rows of a CSV file; false when it cannot be opened.
bool ReadPowerCsv(const std::string& path, const std::string& separator, std::vector<PowerImportRow>& rows);
// The rows of a workbook's first sheet up to the first row that is not a name and a power;
// false (with the rows read before kept) when the workbook cannot be read.
bool ReadPowerWorkbook(const std::string& path, std::vector<PowerImportRow>& rows);
std::vector<PowerImportRow> ReadPowerSheet(const platform::xlsx::Worksheet& sheet);

// Each row's target: the first object, depth first from the model root, whose path contains the
// row's name (letter case aside).
void MatchPowerRows(CKelviaDoc& doc, std::vector<PowerImportRow>& rows);
// Sets the power of every row's target (parameter 7, else 75) with one combined notification;
// opens no undo step.
void ApplyPowerRows(CKelviaDoc& doc, const std::vector<PowerImportRow>& rows);

// The commands with the path the caller chose. Export: message "Objects with power were not
// found." when there is nothing to write; a file that cannot be written is reported and false.
// `separator` is the CSV list separator setting.
bool ExportPowerFile(CKelviaDoc& doc, const std::string& path, bool selected_only,
                     const std::string& separator = DefaultListSeparator());
// Import: reads, matches, lets `confirm` see and change the rows (the "Imported Data" dialog;
// null confirms), applies. A workbook that cannot be read shows "Error loading XLSX file
// '%s'." and goes on with the rows read; a CSV file that cannot be opened is reported; a row
// whose power the project's reader would refuse in its object once saved applies nothing
// (kMsgImportRefused, naming the file, the object and the value); false when nothing was applied.
bool ImportPowerFile(CKelviaDoc& doc, const std::string& path,
                     const std::function<bool(std::vector<PowerImportRow>&)>& confirm = {},
                     const std::string& separator = DefaultListSeparator());

namespace power_file_testing {
// Called after a file's contents were written, before it replaces the old one: false makes the
// write fail there (tests of the failure path). Null by default.
extern std::function<bool()> after_write;
}  // namespace power_file_testing

}  // namespace modeller
