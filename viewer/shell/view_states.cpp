#include "shell/view_states.hpp"

#include "common/archive/archive.hpp"
#include "common/archive/archive_error.hpp"
#include "common/archive/byte_stream.hpp"
#include "common/archive/mem_file.hpp"

#include <memory>

namespace viewer::shell {

namespace {

template <class State, class Serialize>
std::vector<std::uint8_t> ToBytes(State state, Serialize serialize) {
  common::CMemFileEx file(256);
  {
    common::Archive ar(static_cast<common::ByteSink&>(file));
    serialize(ar, state);
  }
  return std::vector<std::uint8_t>(file.Buffer(), file.Buffer() + file.GetLength());
}

template <class State, class Serialize>
bool FromBytes(std::span<const std::uint8_t> bytes, State& state, Serialize serialize) {
  try {
    common::MemorySource source(bytes);
    common::Archive ar(source);
    State read = state;
    serialize(ar, read);
    if (ar.remaining() != 0) return false;
    state = read;
    return true;
  } catch (const common::ArchiveError&) {
    return false;
  }
}

template <class Record>
std::vector<std::uint8_t> RecordBytes(const Record& settings) {
  Record copy = settings;  // storing may touch the record (smooth drawing)
  return ToBytes(0, [&copy](common::Archive& ar, int) { ar.writeObject(&copy); });
}

template <class Record>
bool RecordFromBytes(std::span<const std::uint8_t> bytes, Record& settings) {
  try {
    common::MemorySource source(bytes);
    common::Archive ar(source);
    bool is_new = false;
    std::unique_ptr<Record> read(ar.readObjectOf<Record>(&is_new));
    if (!read || !is_new) {
      read.release();  // a reference belongs to the archive
      return false;
    }
    if (ar.remaining() != 0) return false;
    settings = *read;
    return true;
  } catch (const common::ArchiveError&) {
    return false;
  }
}

}  // namespace

std::vector<std::uint8_t> SettingsObjectBytes(const CModelViewSettings& settings) { return RecordBytes(settings); }
std::vector<std::uint8_t> SettingsObjectBytes(const CSectionViewSettings& settings) { return RecordBytes(settings); }
bool SettingsObjectFromBytes(std::span<const std::uint8_t> bytes, CModelViewSettings& settings) {
  return RecordFromBytes(bytes, settings);
}
bool SettingsObjectFromBytes(std::span<const std::uint8_t> bytes, CSectionViewSettings& settings) {
  return RecordFromBytes(bytes, settings);
}

std::vector<std::uint8_t> SceneStateBytes(const CSceneViewState& state) { return ToBytes(state, SerializeSceneViewState); }
std::vector<std::uint8_t> SectionStateBytes(const CSectionViewState& state) {
  return ToBytes(state, SerializeSectionViewState);
}
bool SceneStateFromBytes(std::span<const std::uint8_t> bytes, CSceneViewState& state) {
  return FromBytes(bytes, state, SerializeSceneViewState);
}
bool SectionStateFromBytes(std::span<const std::uint8_t> bytes, CSectionViewState& state) {
  return FromBytes(bytes, state, SerializeSectionViewState);
}

void CSceneUndoView::RestoreViewState(std::span<const std::uint8_t> bytes) {
  CSceneViewState state;
  if (SceneStateFromBytes(bytes, state)) view_.RestoreViewState(state);
}

void CSectionUndoView::RestoreViewState(std::span<const std::uint8_t> bytes) {
  CSectionViewState state;
  if (SectionStateFromBytes(bytes, state)) view_.RestoreViewState(state);
}

}  // namespace viewer::shell

namespace viewer::shell {

namespace {
template <class Record>
std::vector<std::uint8_t> CopyBytes(const std::function<Record*()>& settings) {
  Record* record = settings ? settings() : nullptr;
  return record != nullptr ? SettingsObjectBytes(*record) : std::vector<std::uint8_t>();
}
template <class Record>
void RestoreCopy(std::span<const std::uint8_t> bytes, const std::function<Record*()>& settings,
                 const std::function<void()>& restored) {
  Record* record = settings ? settings() : nullptr;
  Record read;
  if (record == nullptr || !SettingsObjectFromBytes(bytes, read)) return;
  *record = read;
  if (restored) restored();
}
}  // namespace

std::vector<std::uint8_t> CSceneUndoView::SaveViewSettings() const { return CopyBytes(settings); }
void CSceneUndoView::RestoreViewSettings(std::span<const std::uint8_t> bytes) {
  RestoreCopy(bytes, settings, settings_restored);
}
std::vector<std::uint8_t> CSectionUndoView::SaveViewSettings() const { return CopyBytes(settings); }
void CSectionUndoView::RestoreViewSettings(std::span<const std::uint8_t> bytes) {
  RestoreCopy(bytes, settings, settings_restored);
}

}  // namespace viewer::shell
