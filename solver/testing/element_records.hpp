// Test support: element sections of the elements file, laid out as the modeller writes them
// (the keyword line, then one value a line followed by its label; index boxes in two 8-column
// fields). Every builder gives a valid section; tests edit single lines with replace_item to
// make malformed variants.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace solver::testing {

using Lines = std::vector<std::string>;
using Box6 = std::array<int, 6>;  // iMin iMax jMin jMax kMin kMax, or nNorm plane beg1 end1 beg2 end2

// The value line of an item: the value, blanks, then the label.
std::string item_line(const std::string& value, const std::string& label);
// Three (2I8) lines of a box with the given label.
Lines box_lines(const Box6& box, const std::string& label);

// Replaces the value of the `occurrence`-th line (0-based) whose label is `label`; the line
// keeps its label. Returns false when there is no such line.
bool replace_item(Lines& lines, const std::string& label, const std::string& value, int occurrence = 0);
// Appends `tail` to `lines`.
void append(Lines& lines, const Lines& tail);

Lines solid_record(int id, const std::string& name, const Box6& box, int type = 2);
Lines pcm_record(int id, const std::string& name, const Box6& box);
Lines vsolid_record(int id, const std::string& name, const Box6& box, int component = 17);
Lines delphi_record(int id, const std::string& name, const Box6& box, int dir = 3);
Lines porous_record(int id, const std::string& name, const Box6& box);
Lines tec_record(int id, const std::string& name, const Box6& box);
Lines grdblk_record(int block, int type, const Box6& box);
Lines stubblk_record(int own_block, const Box6& box);
Lines tricell_record(int id, const std::string& name, const Box6& box, int type = 4);
Lines surface_record(int id, const std::string& name, const Box6& box, int triangles = 1, int edges = 1);
Lines fan_record(int id, const std::string& name, const Box6& rect, int type = 1);
Lines open_record(int id, const std::string& name, const Box6& rect);
Lines vent_record(int id, const std::string& name, const Box6& rect);
Lines perf_record(int id, const std::string& name, const Box6& rect);
Lines plate_record(int id, const std::string& name, const Box6& rect, int simple = 2);
// A wall of the given type whose value (for type 1 a temperature relative to the reference
// level) is `value`: by default at the reference level, so that a closed box at rest stays so.
Lines wall_record(int id, const std::string& name, const Box6& rect, int type = 1, double value = 0.0);
Lines symm_record(int id, const std::string& name, const Box6& rect);
Lines cyclic_record(int id, const std::string& name, const Box6& rect);
Lines hole_record(int id, const std::string& name, const Box6& rect);
Lines radsrf_record(const std::string& name, const Box6& rect, double emissivity = 0.9);
Lines hsrc_record(int id, const std::string& name, const Box6& box, double power = 10.0);
Lines msrc_record(int id, const std::string& name, const Box6& rect);
Lines sbdout_record(int id, const std::string& name, const Box6& box, const std::string& file = "sub.sbd");
Lines region_record(int id, const std::string& name, const Box6& box, int medium = 2);
// The probe section (comment lines are the reader's business: none here).
Lines probe_record(const std::string& name, int index, double x, double y, double z);
// One arbitrary-property record (without the count line).
Lines arbprop_record(int id, int type = 2);

}  // namespace solver::testing
