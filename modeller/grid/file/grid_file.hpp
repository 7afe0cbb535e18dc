// The solver's grid file: the node coordinates of every grid block, nested blocks widened by
// the parent line beyond each face they share cells across; and the three comment lines that
// open every solver input file.
#pragma once

#include <ctime>
#include <ostream>
#include <string>

namespace modeller {

class CKelviaDoc;
class CSolvElemsContainer;

// The texts a run keeps for the headers of its input files.
struct SolverRunStamp {
  std::string on_go_save;  // the run's project path
  std::string run_time;    // set at the first header when empty, then kept
};

// A run's time as the headers carry it: strftime "%c" in the C locale, whatever the program's
// locale (the solver copies the text as it is); empty when it cannot be formatted.
std::string RunTimeText(std::time_t when);

// "# Project", "# OnGoSave" and "# Version" lines; false when the stream failed.
bool WriteFileHeader(const CKelviaDoc& doc, std::ostream& out, SolverRunStamp& stamp);

// The blocks of the containers (the tree root writes none itself), depth first; false when the
// stream failed, so a file cut short is never taken as written.
bool WriteGridBlocks(std::ostream& out, const CSolvElemsContainer& container, bool is_tree_root);

// Moves anchor lines of nested grids that lie closer than the minimum object size to a line of
// their parent onto it, through the whole tree below `container`.
void AlignNestedGridLines(CSolvElemsContainer& container, double min_object_size);

// The whole file: first line, header, block count, blocks. False when anything failed.
bool WriteGridFile(const CKelviaDoc& doc, std::ostream& out, CSolvElemsContainer& root, SolverRunStamp& stamp);
bool WriteGridFile(const CKelviaDoc& doc, const std::string& path, CSolvElemsContainer& root, SolverRunStamp& stamp);

}  // namespace modeller
