// The component information block ("jex.dat"): the model's groups and components as the result
// viewer shows them, each component with the link identifier that ties it to its elements and
// to the result file. Built with the block library's writers while the object-to-identifier map
// is filled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "modeller/solver-input/input-set/solver_input.hpp"

class CJexNode;

namespace modeller {

class CKelviaDoc;
class CNodeObj;
class CRoomSettings;

// The type code of a group by its model class; of a component by its property kind and geometry.
std::int32_t JexGroupCode(const CNodeObj& group);
std::int32_t JexComponentCode(std::int32_t props_kind, std::int32_t geometry_kind);
// Display state from the node flags (3 hidden by a filter, 0, 2, else 1) and the flag argument.
std::int32_t JexState(std::uint32_t flags);
bool JexFlag(std::uint32_t flags);

struct JexBuildOptions {
  bool includeEnclosureSides = true;  // false in a sub-model: its vents, openings and fans are the boundary's
  bool transient = false;             // a power that follows a variable is left out
  std::string defaultWallName;        // a wall patch of this name is left out with the sides
  // A probe's position among the monitored objects (its second text); null or -1: its label.
  std::function<std::int32_t(const CNodeObj&)> probeIndex;
  // The data-centre room: its raised floor and drop ceiling carry their heights in the second text.
  const CRoomSettings* room = nullptr;
};

// The node of `node` and its subtree, or null when nothing in it qualifies; one reference for the caller.
CJexNode* BuildJexTree(const CNodeObj& node, const CNodeObj& root, const JexBuildOptions& options,
                       SolverObjectIds& ids);

// Writes the block of the document's model; false with a message naming the file.
bool WriteJexFile(CKelviaDoc& doc, const std::string& path, const JexBuildOptions& options, SolverObjectIds& ids,
                  std::string& message);

// The build options the document asks for (sub-model, run mode, default wall name).
JexBuildOptions JexOptionsOf(CKelviaDoc& doc);

}  // namespace modeller
