// An undo history of whole-state snapshots kept in two step files, as the project document and
// the objects library use it. Snapshots are numbered from 0 across the two files (the first,
// then the second); the position counts the snapshots before the present state. With depth D,
// the first file fills to D snapshots, the second holds the later ones, and when the second
// reaches D the two swap roles and the oldest D are dropped: between D and 2D snapshots are
// kept. Depth 0 records nothing.
//
// A snapshot stored is written by the store's writer thread while the caller goes on; a read
// of a snapshot waits for the writes before it, and the store's end for all of them. A snapshot
// whose write failed is kept in memory and read from there; the failure is told by
// TakeWriteFailure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/archive/step_writer.hpp"

namespace common {

class UndoSnapshotStore {
 public:
  // One step file: its snapshots' start offsets and its end offset.
  class StepFile {
   public:
    StepFile() = default;
    ~StepFile();
    StepFile(const StepFile&) = delete;
    StepFile& operator=(const StepFile&) = delete;

    // Creates the file anew (empty), open for reading and writing, written through `writer`;
    // throws ArchiveError.
    void Open(const std::string& path, StepWriter& writer);
    std::int32_t Count() const { return static_cast<std::int32_t>(starts_.size()); }
    std::int32_t EndOffset() const { return end_; }
    // When n is below the count, the end moves to the start of snapshot n and the count
    // becomes n.
    void TruncateTo(std::int32_t n);
    void Append(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> Read(std::int32_t index);
    const std::string& Path() const { return path_; }
    // Takes in the blocks whose write failed (their snapshots kept in memory); true when any did.
    bool TakeFailed();

   private:
    std::FILE* file_ = nullptr;
    StepWriter* writer_ = nullptr;
    std::string path_;
    std::int32_t end_ = 0;
    std::vector<std::int32_t> starts_;
    std::vector<std::uint64_t> tags_;  // each snapshot's block, as the writer names it
    std::uint64_t next_tag_ = 1;
    std::unordered_map<std::uint64_t, std::vector<std::uint8_t>> kept_;  // failed writes, by tag
  };

  // The two step files are created anew in `folder` under the given names.
  UndoSnapshotStore(const std::string& folder, const std::string& first_name, const std::string& second_name,
                    std::int32_t depth);

  std::int32_t Depth() const { return depth_; }
  // A new depth applies from the next change on.
  void SetDepth(std::int32_t depth) { depth_ = depth < 0 ? 0 : depth; }
  std::int32_t Position() const { return position_; }
  std::int32_t SnapshotCount() const { return files_[0].Count() + files_[1].Count(); }
  // Snapshots in the first store (which 0) or the second (which 1).
  std::int32_t StoreCount(int which) const { return files_[which == 0 ? first_ : 1 - first_].Count(); }
  // Forgets every snapshot (the files stay, emptied): the present is again unrecorded.
  void Clear();

  // Records the state before a change (a new change drops every snapshot after the position).
  void Store(std::span<const std::uint8_t> snapshot);
  bool CanUndo() const { return depth_ > 0 && position_ > 0; }
  bool CanRedo() const;
  // The snapshot to restore, or empty when undo is not possible. `capture` gives the present
  // state, recorded first when the last change has not been recorded, so that redo returns.
  std::vector<std::uint8_t> Undo(const std::function<std::vector<std::uint8_t>()>& capture);
  std::vector<std::uint8_t> Redo();
  // What went wrong with the writes that failed since the last call ("" when none did); their
  // snapshots are kept in memory. Asks without waiting for the writes under way.
  std::string TakeWriteFailure();
  // Waits until every snapshot stored is written (or has failed).
  void Flush() { writer_.Wait(); }

  // Reading and writing fail with ArchiveError; the counters then are those before the step.
 private:
  std::vector<std::uint8_t> ReadAt(std::int32_t index);

  StepFile files_[2];
  // After the files: it ends (its writes done) before they are closed.
  StepWriter writer_;
  int first_ = 0;  // which of files_ is the first store; the other is the second
  std::int32_t depth_;
  std::int32_t position_ = 0;
  bool unrecorded_ = true;
};

}  // namespace common
