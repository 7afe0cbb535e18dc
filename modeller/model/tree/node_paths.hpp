// Names, path names (/A/B/C below a root), placements composed up the tree and flags over
// whole subtrees.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CGroupObj;

// A node's name goes into path names ("/"), the solver's files (one record a line) and the
// listings: a name with a slash, a backslash or a control character (a line break, a tab) is
// not valid.
bool IsValidNodeName(const std::string& name);
bool HoldsControlCharacter(const std::string& text);
// Every control character as a blank: names read from project files.
std::string ReplaceControlCharacters(std::string text);
// A name taken from an imported file: control characters as blanks, slashes and backslashes as
// "_", trimmed of blanks at both ends.
std::string CleanImportedName(const std::string& raw);
bool IsUniqueAmongSiblings(const CGroupObj* group, const std::string& name, const CNodeObj* node);

// Checks a name for a node among the children of a group (either may be null).
class CNodeNameChecker {
 public:
  CNodeNameChecker(const CGroupObj* group, const CNodeObj* node) : group_(group), node_(node) {}
  virtual ~CNodeNameChecker() = default;
  virtual bool IsValidName(const std::string& name) const { return IsValidNodeName(name); }
  virtual bool IsUnique(const std::string& name) const;
  // True (out = name) when the name is free; else false and out = the name numbered with the
  // first free number after an existing "-n" ending (Fan → Fan-1, Fan-3 → Fan-4).
  bool MakeUniqueName(const std::string& name, std::string& out) const;

 private:
  const CGroupObj* group_;
  const CNodeObj* node_;
};

class CParentWindow;
// Before a node moves into a group: a taken name is replaced by one the name-conflict dialog
// asks for. False when the dialog was cancelled (or there is none) or the answer is still not
// a valid free name; the node keeps its name then.
bool EnsureUniqueNodeName(const CGroupObj* group, CNodeObj* node, CParentWindow* parent);

// "/" and the names from below `root` down to the node; the node's own name when it is not
// below the root; internal nodes are left out when skip_internal is set.
std::string GetNodePath(const CNodeObj* node, const CNodeObj* root, bool skip_internal);
std::string GetNodePathWithSeparator(const CNodeObj* node, const CNodeObj* root, char separator);
CNodeObj* FindNodeByPath(CNodeObj* start, const std::string& path);

// The node's local frame in the ancestor's local frame; false (out untouched) when the
// ancestor is not above the node.
bool GetRelativeTransform(CTransform& out, const CNodeObj* node, const CNodeObj* ancestor);
// The box, in the node's own frame, to which the groups up to the ancestor limit it.
void GetAllowedBox(TBox3D& out, const CNodeObj* node, const CNodeObj* ancestor);

void SetNodeFlagsRecursive(CNodeObj* node, std::uint32_t set, std::uint32_t clear);
void GetSubtreeFlags(const CNodeObj* node, std::uint32_t* or_out, std::uint32_t* and_out);

}  // namespace modeller
