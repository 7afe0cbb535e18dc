// Projects of the first program versions: raw little-endian records behind one of eight
// "QTE Version" banners instead of an object archive. They are read into a current document
// (settings, model size, enclosure sides, components and groups, the user's grid lines);
// every value is taken in the units currently chosen in the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/archive/archive.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

struct ModelServices;

// The header (80 bytes from the start): true on one of the banners with its terminating zero,
// and then the document's version word is 2.00.000i for banner i. A shorter file is no match.
bool MatchOldProjectBanner(CKelviaDoc& doc, common::Archive& ar);
// Reads everything after the header into the emptied document. A short read or a count larger
// than the data left throws the generic archive error; nothing read is kept apart from the
// document's own parts.
void LoadOldFormat(CKelviaDoc& doc, common::Archive& ar);
// Exactly `length` bytes or the generic archive error.
void ReadExact(common::Archive& ar, void* buffer, std::size_t length);

// The project-file hook: true when the open file was of this format (then read or an archive
// error thrown), false when it is not (the file's position is then undefined).
bool ReadOldProjectFile(CKelviaDoc& doc, std::FILE* file, const std::string& path);
// Makes the project file reader of a program try this format first (idempotent).
void InstallOldProjectReader(ModelServices& services);

}  // namespace modeller
