#include "modeller/profile/batch_list.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/archive/archive.hpp"
#include "common/files/file_ops.hpp"
#include "common/text/text_helpers.hpp"

namespace modeller {
namespace {

// The smallest item record: four int32-sized fields and three empty strings' length bytes
// (state, restart flag and the two strings' prefixes counted together).
constexpr std::uint64_t kSmallestItemBytes = 4 + 1 + 4 + 1 + 1;

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/:"); }

std::string FolderPart(const std::string& path) {
  const std::size_t s = LastSeparator(path);
  return s == std::string::npos ? std::string() : path.substr(0, s + 1);
}

std::string NamePart(const std::string& path) {
  const std::size_t s = LastSeparator(path);
  return s == std::string::npos ? path : path.substr(s + 1);
}

// The position of the extension's dot within the file name, or the path's length.
std::size_t ExtensionStart(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t sep = LastSeparator(path);
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return path.size();
  return dot;
}

// Two texts agree over the longer of their lengths: they are equal, letter case ignored.
bool SameIgnoringCase(const std::string& a, const std::string& b) { return common::LowerAscii(a) == common::LowerAscii(b); }

}  // namespace

std::string CBatchItem::GetFullPath() const {
  if (restartFile.empty()) return modelFile;
  if (restartFile.front() == '.') return modelFile.substr(0, ExtensionStart(modelFile)) + restartFile;
  if (LastSeparator(restartFile) == std::string::npos) return FolderPart(modelFile) + restartFile;
  return restartFile;
}

void CBatchItem::SetRestartFile(const std::string& chosen) {
  if (SameIgnoringCase(chosen, modelFile)) {
    restartFile.clear();
  } else if (!chosen.empty() && chosen.front() == '.') {
    restartFile = chosen;
  } else if (SameIgnoringCase(chosen.substr(0, ExtensionStart(chosen)), modelFile.substr(0, ExtensionStart(modelFile)))) {
    restartFile = chosen.substr(ExtensionStart(chosen));
  } else if (!FolderPart(chosen).empty() && !SameIgnoringCase(FolderPart(chosen), FolderPart(modelFile))) {
    restartFile = chosen;
  } else {
    restartFile = NamePart(chosen);
  }
}

void CBatchList::InsertItem(std::int32_t index, std::unique_ptr<CBatchItem> item) {
  if (CountInState1() > 0) item->prepared = 1;
  const std::int32_t at = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + at, std::move(item));
  modified_ = true;
}

void CBatchList::RemoveItem(std::int32_t index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  // The current index names the item started last: an item removed above it moves it up, so
  // that the run's end still lands on the item that runs.
  if (index < current_) --current_;
  modified_ = true;
}

std::int32_t CBatchList::MoveItem(std::int32_t from, std::int32_t to) {
  if (from < 0 || from >= Count()) return from;
  to = std::clamp(to, 0, Count());
  std::int32_t landed = from;
  if (to > from + 1) {
    landed = to - 1;
    std::rotate(items_.begin() + from, items_.begin() + from + 1, items_.begin() + to);
  } else if (to < from) {
    landed = to;
    std::rotate(items_.begin() + to, items_.begin() + from, items_.begin() + from + 1);
  }
  if (landed >= current_ || from >= current_) current_ = -1;
  modified_ = true;
  return landed;
}

void CBatchList::Clear() {
  items_.clear();
  current_ = -1;
  modified_ = true;
}

void CBatchList::Reset() {
  items_.clear();
  current_ = -1;
  file_name_.clear();
  modified_ = false;
}

void CBatchList::ResetStates() {
  for (auto& item : items_) {
    item->state = CBatchItem::kWaiting;
    item->statusText.clear();
  }
  current_ = -1;
  modified_ = true;
}

std::int32_t CBatchList::CountInState1() const {
  return static_cast<std::int32_t>(
      std::count_if(items_.begin(), items_.end(), [](const auto& i) { return i->state == CBatchItem::kRunning; }));
}

bool CBatchList::IsItemInState1(std::int32_t index) const {
  return index >= 0 && index < Count() && items_[static_cast<std::size_t>(index)]->state == CBatchItem::kRunning;
}

std::vector<std::uint8_t> EncodeBatchFile(const std::vector<const CBatchItem*>& items, std::int32_t current) {
  common::MemorySink sink;
  common::Archive ar(sink);
  ar.writeI32(static_cast<std::int32_t>(items.size()));
  ar.writeI32(current);
  for (const CBatchItem* item : items) {
    ar.writeI32(item->state);
    ar.writeString(item->modelFile);
    ar.writeI32(item->restart);
    ar.writeString(item->restartFile);
    ar.writeString(item->statusText);
  }
  return sink.take();
}

bool ParseBatchFile(std::span<const std::uint8_t> bytes, std::vector<std::unique_ptr<CBatchItem>>& items,
                    std::int32_t& current) {
  items.clear();
  common::MemorySource source(bytes);
  common::Archive ar(source);
  try {
    const std::int32_t count = ar.readI32();
    const std::int32_t index = ar.readI32();
    if (count < 0) return false;
    ar.checkCount(static_cast<std::uint64_t>(count), kSmallestItemBytes);
    std::vector<std::unique_ptr<CBatchItem>> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
      auto item = std::make_unique<CBatchItem>();
      item->state = ar.readI32();
      item->modelFile = ar.readString();
      item->restart = ar.readI32();
      item->restartFile = ar.readString();
      item->statusText = ar.readString();
      read.push_back(std::move(item));
    }
    items = std::move(read);
    current = index;
    return true;
  } catch (const common::ArchiveError&) {
    return false;
  }
}

bool CBatchList::ReadFile(const std::string& path) {
  if (common::IsDirectory(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::int32_t current = -1;
  const bool ok = ParseBatchFile(bytes, items_, current);
  if (!ok) return false;
  current_ = current;
  file_name_ = path;
  modified_ = false;
  return true;
}

bool CBatchList::WriteFile(const std::string& path) {
  std::vector<const CBatchItem*> items;
  for (const auto& item : items_) items.push_back(item.get());
  const std::vector<std::uint8_t> bytes = EncodeBatchFile(items, current_);
  const bool ok = common::WriteFileReplacing(
      path, [&](std::FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); });
  if (!ok) return false;
  file_name_ = path;
  modified_ = false;
  return true;
}

}  // namespace modeller
