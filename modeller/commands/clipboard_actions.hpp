// Copy, Cut, Paste and Delete of the current object. The object goes, with its subtree and its
// placement, through the program's clipboard (the system's between running modellers, a
// script's without windows), and every running modeller is told of a copy.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/actions/action_table.hpp"

namespace modeller {

class CKelviaDoc;
class CNodeObj;
struct DocumentCommandState;

struct ObjectClipboard {
  std::function<bool(const std::vector<std::uint8_t>& block)> put;   // under the program's format
  std::function<std::optional<std::vector<std::uint8_t>>()> take;  // none: no block of ours
  std::function<bool()> holds;                                      // a block of ours is there
  std::function<void()> announce;  // every running modeller, this one too, hears of the copy
  // The object this modeller copied last (only compared, never read): any modeller's copy
  // notice clears it, and so do its deletion and another project.
  const CNodeObj* source = nullptr;
};

inline constexpr const char* kMsgConfirmDelete = "Are you sure you want to delete this object?";  // 700

// The four rows on `state`'s document through `clipboard`, which must outlive the table.
void AddClipboardActions(actions::ActionTable& table, DocumentCommandState& state, ObjectClipboard& clipboard);

// The commands themselves, for the rows and for tests.
bool CopyCurrentObject(CKelviaDoc& doc, ObjectClipboard& clipboard);
bool DeleteCurrentObject(CKelviaDoc& doc, ObjectClipboard& clipboard, bool confirm);
bool PasteObject(CKelviaDoc& doc, ObjectClipboard& clipboard);

}  // namespace modeller
