#include "shell/view_states.hpp"

#include "common/archive/archive.hpp"
#include "common/archive/archive_error.hpp"
#include "common/archive/byte_stream.hpp"
#include "common/archive/mem_file.hpp"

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

}  // namespace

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
