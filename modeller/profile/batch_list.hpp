// The batch queue's list of projects to solve one after the other, and its file (".bqf"): the
// archive of the list with no header, a count, the current index and one record per item.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace modeller {

struct CBatchItem {
  enum State : std::int32_t { kWaiting = 0, kRunning = 1, kCompleted = 2, kFailed = 3 };

  std::int32_t state = kWaiting;
  std::string modelFile;         // the project to solve, full path
  std::int32_t restart = 0;      // nonzero: the run restarts from the restart file
  std::string restartFile = ".fld";  // short form, relative to the model file
  std::string statusText;        // why the last run failed
  // Not stored in the file:
  std::int32_t prepared = 0;     // the model opened while the batch was prepared
  std::string serverName;
  std::int32_t finishValue = 0;  // run time reported by a remote end, 0 for local runs

  // The restart file's full path: empty is the model itself, an extension replaces the
  // model's, a bare name lies in the model's folder, anything else is taken as it is.
  std::string GetFullPath() const;
  // Stores `chosen` in its shortest form against the model file (letter case ignored).
  void SetRestartFile(const std::string& chosen);
};

class CBatchList {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  CBatchItem& Item(std::int32_t index) { return *items_.at(static_cast<std::size_t>(index)); }
  const CBatchItem& Item(std::int32_t index) const { return *items_.at(static_cast<std::size_t>(index)); }
  std::int32_t CurrentIndex() const { return current_; }
  void SetCurrentIndex(std::int32_t index) { current_ = index; }
  bool IsModified() const { return modified_; }
  const std::string& FileName() const { return file_name_; }
  // An item edited in place (its project replaced) changes the list as a whole.
  void SetModified() { modified_ = true; }

  // A negative index counts as 0, one past the end appends. An item inserted while another runs
  // is prepared, so that the running batch takes it too.
  void InsertItem(std::int32_t index, std::unique_ptr<CBatchItem> item);
  // An item above the current one lowers the current index by one.
  void RemoveItem(std::int32_t index);
  // `to` is the drop position the item goes before; returns the item's new index.
  std::int32_t MoveItem(std::int32_t from, std::int32_t to);
  void Clear();        // every item gone, current index -1, modified
  void Reset();        // a new batch: also no file name, not modified
  void ResetStates();  // every item waiting with no status text, current index -1, modified
  std::int32_t CountInState1() const;
  bool IsItemInState1(std::int32_t index) const;

  // False and an empty list when the file cannot be read or is not a whole list.
  bool ReadFile(const std::string& path);
  // False and the list as it was when the file cannot be written.
  bool WriteFile(const std::string& path);

 private:
  std::vector<std::unique_ptr<CBatchItem>> items_;
  std::string file_name_;
  bool modified_ = false;
  std::int32_t current_ = -1;
};

// The file form of a list's items and current index; the parser answers false on bytes that
// are not a whole list (a count or a string longer than the bytes left), leaving `items` empty.
std::vector<std::uint8_t> EncodeBatchFile(const std::vector<const CBatchItem*>& items, std::int32_t current);
bool ParseBatchFile(std::span<const std::uint8_t> bytes, std::vector<std::unique_ptr<CBatchItem>>& items,
                    std::int32_t& current);

}  // namespace modeller
