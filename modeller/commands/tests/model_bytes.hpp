// Shared by the commands' tests: the model as the project file writes it (trees, settings and
// mates), to compare before and after an edit and its undo. The new-object memory, also in the
// file, is no part of an undo step and stays out.
#pragma once

#include <cstdint>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller::testing {

inline std::vector<std::uint8_t> ModelBytes(CKelviaDoc& doc) {
  common::MemorySink sink;
  common::Archive ar(sink, "model");
  ar.setContext<common::IDocumentPath>(&doc);
  ar.writeObject(doc.GetProjectObjects());
  ar.writeObject(doc.GetRoot());
  ar.writeObject(doc.GetGlobalSettings());
  ar.writeObject(doc.GetProjectSettings());
  ar.writeObject(doc.GetSolverSettings());
  ar.writeObject(doc.GetRoomSettings());
  ar.writeI32(static_cast<std::int32_t>(doc.Mates().size()));
  for (const auto& mate : doc.Mates()) ar.writeObject(mate.get());
  return sink.take();
}

}  // namespace modeller::testing
