#include "document/plot_nodes.hpp"

#include <algorithm>
#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "document/plot_document.hpp"

namespace viewer {

namespace {

template <class T>
common::Persistent* Make() {
  return new T;
}

}  // namespace

#define VIEWER_NODE_INFO(Name, Base, Schema)                                                      \
  const common::ClassInfo Name::kClass{#Name, &Base::kClass, Schema, true, &Make<Name>}; \
  namespace {                                                                                     \
  const common::ClassRegistration reg_##Name(Name::kClass);                                      \
  }

VIEWER_NODE_INFO(CObjManGroupSection, CObjManGroup, 0)
VIEWER_NODE_INFO(CObjManGroupStreamtrace, CObjManGroup, 0)
VIEWER_NODE_INFO(CObjManGroupProbe, CObjManGroup, 0)
VIEWER_NODE_INFO(CObjManGroupLabel, CObjManGroup, 0)
VIEWER_NODE_INFO(CObjManGroupTable, CObjManGroup, 1)
VIEWER_NODE_INFO(CObjManSection, CObjManNode, 0)
VIEWER_NODE_INFO(CObjManStreamtrace, CObjManNode, 0)
VIEWER_NODE_INFO(CObjManProbe, CObjManNode, 0)
VIEWER_NODE_INFO(CObjManLabel, CObjManNode, 2)
VIEWER_NODE_INFO(CObjManTable, CObjManNode, 1)
#undef VIEWER_NODE_INFO

const common::ClassInfo CObjManNodeStateObject::kClass{"CObjManNodeState", nullptr, 1, true,
                                                       &Make<CObjManNodeStateObject>};
namespace {
const common::ClassRegistration reg_state(CObjManNodeStateObject::kClass);

}  // namespace

// Groups.

#define VIEWER_GROUP_CLONE(Name)                        \
  std::unique_ptr<CObjManNode> Name::Clone() const {   \
    auto c = std::make_unique<Name>();                  \
    CopyNodeTo(*c);                                     \
    CloneChildrenTo(*c);                                \
    return c;                                           \
  }
VIEWER_GROUP_CLONE(CObjManGroupSection)
VIEWER_GROUP_CLONE(CObjManGroupStreamtrace)
VIEWER_GROUP_CLONE(CObjManGroupProbe)
VIEWER_GROUP_CLONE(CObjManGroupLabel)
#undef VIEWER_GROUP_CLONE

std::unique_ptr<CObjManNode> CObjManGroupTable::Clone() const {
  auto c = std::make_unique<CObjManGroupTable>();
  CopyNodeTo(*c);
  CloneChildrenTo(*c);
  c->expanded_mask = expanded_mask;
  return c;
}

void CObjManGroupSection::serialize(common::Archive& ar) {
  CObjManNode::serialize(ar);
  SerializeChildren(ar, CObjManSection::kClass);
}

void CObjManGroupStreamtrace::serialize(common::Archive& ar) {
  CObjManNode::serialize(ar);
  // Children are streamlines or streamline groups only.
  if (ar.isStoring())
    for (const auto& c : children)
      if (!c->isKindOf(CObjManStreamtrace::kClass) && !c->isKindOf(CObjManGroupStreamtrace::kClass))
        ar.fail(common::ArchiveCause::BadClass, "a streamlines group holds another kind of node");
  SerializeChildren(ar, CObjManNode::kClass);
  if (ar.isLoading())
    for (const auto& c : children)
      if (!c->isKindOf(CObjManStreamtrace::kClass) && !c->isKindOf(CObjManGroupStreamtrace::kClass))
        ar.fail(common::ArchiveCause::BadClass, "a streamlines group holds another kind of node");
  flags |= 0x50000;
}

void CObjManGroupProbe::serialize(common::Archive& ar) {
  CObjManNode::serialize(ar);
  SerializeChildren(ar, CObjManProbe::kClass);
}

void CObjManGroupLabel::serialize(common::Archive& ar) {
  CObjManNode::serialize(ar);
  SerializeChildren(ar, CObjManLabel::kClass);
}

void CObjManGroupTable::serialize(common::Archive& ar) {
  const std::uint32_t schema = ar.isLoading() ? common::CheckObjectSchema(ar, 1) : 1;
  CObjManNode::serialize(ar);
  SerializeChildren(ar, CObjManTable::kClass);
  if (ar.isStoring())
    ar.writeI32(expanded_mask);
  else
    expanded_mask = schema >= 1 ? ar.readI32() : -1;
}

// Sections.

CObjManSection::CObjManSection() {
  flags = kNodeRenamable;
  image_index = 28;
  Adopt(std::make_unique<CPlotSection>());
}

void CObjManSection::Adopt(std::unique_ptr<CPlotSection> s) {
  section = std::move(s);
  if (section) section->node = this;
}

std::unique_ptr<CObjManNode> CObjManSection::Clone() const {
  auto c = std::make_unique<CObjManSection>();
  CopyNodeTo(*c);
  // The plane and the variables; the sampled data is computed afresh.
  CPlotSection& s = *c->section;
  s.SetNormal(section->normal(), false);
  s.SetPosition(section->position(), false);
  s.SetScalarVariable(section->scalar_variable(), false);
  s.SetVectorVariable(section->vector_variable(), false);
  s.SetVectorPaintVariable(section->paint_variable(), false);
  s.rect = section->rect;
  return c;
}

void CObjManSection::serialize(common::Archive& ar) {
  CObjManNode::serialize(ar);
  if (ar.isStoring()) {
    ar.writeObject(section.get());
    return;
  }
  bool is_new = false;
  auto* s = ar.readObjectOf<CPlotSection>(&is_new);
  if (!s || !is_new) ar.fail(common::ArchiveCause::BadClass, "a section node without its own section");
  Adopt(std::unique_ptr<CPlotSection>(s));
}

// Streamlines.

CObjManStreamtrace::CObjManStreamtrace() {
  flags = 0x50000;
  image_index = 30;
  Adopt(std::make_unique<CPlotStreamtrace>());
}

void CObjManStreamtrace::Adopt(std::unique_ptr<CPlotStreamtrace> s) {
  streamtrace = std::move(s);
  if (streamtrace) streamtrace->node = this;
}

std::unique_ptr<CObjManNode> CObjManStreamtrace::Clone() const {
  auto c = std::make_unique<CObjManStreamtrace>();
  CopyNodeTo(*c);
  c->streamtrace->AttachVelocity(streamtrace->velocity());
  c->streamtrace->SetStartPointFrom(*streamtrace);
  c->streamtrace->mode = streamtrace->mode;
  c->streamtrace->automatic = streamtrace->automatic;
  return c;
}

void CObjManStreamtrace::serialize(common::Archive& ar) {
  CObjManNode::serialize(ar);
  if (ar.isStoring()) {
    ar.writeObject(streamtrace.get());
    return;
  }
  bool is_new = false;
  auto* s = ar.readObjectOf<CPlotStreamtrace>(&is_new);
  if (!s || !is_new) ar.fail(common::ArchiveCause::BadClass, "a streamline node without its own streamline");
  Adopt(std::unique_ptr<CPlotStreamtrace>(s));
}

// Probes.

CObjManProbe::CObjManProbe(const Point3& at) : probe(std::make_unique<CProbe>(at)) {
  flags = kNodeRenamable;
  image_index = 64;
  probe->node = this;
}

std::unique_ptr<CObjManNode> CObjManProbe::Clone() const {
  auto c = std::make_unique<CObjManProbe>();
  CopyNodeTo(*c);
  *c->probe = *probe;
  c->probe->node = c.get();
  return c;
}

void CObjManProbe::serialize(common::Archive& ar) {
  CObjManNode::serialize(ar);
  if (ar.isStoring()) {
    ar.writeObject(probe.get());
    return;
  }
  bool is_new = false;
  auto* p = ar.readObjectOf<CProbe>(&is_new);
  if (!p || !is_new) ar.fail(common::ArchiveCause::BadClass, "a probe node without its own probe");
  probe.reset(p);
  probe->node = this;
}

// Mark-up labels.

CObjManLabel::CObjManLabel(int k) : kind(k) { flags = kNodeRenamable; }

std::unique_ptr<CObjManNode> CObjManLabel::Clone() const {
  auto c = std::make_unique<CObjManLabel>(kind);
  CopyNodeTo(*c);
  c->x1 = x1;
  c->y1 = y1;
  c->x2 = x2;
  c->y2 = y2;
  c->text = text;
  c->colour = colour;
  c->font = font;
  c->line_width = line_width;
  return c;
}

void CObjManLabel::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    CObjManNode::serialize(ar);
    for (double v : {x1, y1, x2, y2}) ar.writeF64(v);
    ar.writeString(text);
    ar.writeU32(colour);
    for (std::int32_t v : {font.height, font.width, font.escapement, font.orientation, font.weight}) ar.writeI32(v);
    for (std::uint8_t b : font.bytes) ar.writeU8(b);
    ar.writeString(font.face);
    ar.writeI32(kind);
    ar.writeI32(line_width);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, 2);
  CObjManNode::serialize(ar);
  // Older labels placed their points in pixels of a view this headless document has not got:
  // they keep the default fractions.
  if (schema >= 2) {
    double v[4];
    for (double& d : v) {
      d = ar.readF64();
      if (!std::isfinite(d)) ar.fail(common::ArchiveCause::Generic, "a label point is not a number");
    }
    x1 = v[0];
    y1 = v[1];
    x2 = v[2];
    y2 = v[3];
  } else {
    ar.readI32();
    ar.readI32();
  }
  text = ar.readString();
  colour = ar.readU32();
  for (std::int32_t* f : {&font.height, &font.width, &font.escapement, &font.orientation, &font.weight}) *f = ar.readI32();
  for (std::uint8_t& b : font.bytes) b = ar.readU8();
  font.face = ar.readString();
  if (font.face.size() > 31) font.face.resize(31);
  kind = 0;
  line_width = 1;
  if (schema == 0) return;
  kind = ar.readI32();
  if (schema == 1) {
    ar.readI32();
    ar.readI32();
  }
  line_width = ar.readI32();
  if (kind < 0 || kind > 2) ar.fail(common::ArchiveCause::Generic, "a label kind outside 0 to 2");
}

// Tables.

std::unique_ptr<CObjManNode> CObjManTable::Clone() const {
  auto c = std::make_unique<CObjManTable>();
  CopyNodeTo(*c);
  c->objects = objects;
  c->codes = codes;
  c->grouping = grouping;
  return c;
}

void CObjManTable::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    CObjManNode::serialize(ar);
    ar.writeU32(static_cast<std::uint32_t>(objects.size()));
    for (const auto& o : objects) ar.writeString(o);
    ar.writeU32(static_cast<std::uint32_t>(codes.size()));
    for (std::int32_t c : codes) ar.writeI32(c);
    ar.writeI32(grouping);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, 1);
  CObjManNode::serialize(ar);
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 1);
  objects.clear();
  for (std::uint32_t q = 0; q < n; ++q) objects.push_back(ar.readString());
  const std::uint32_t m = ar.readU32();
  ar.checkCount(m, 4);
  codes.clear();
  for (std::uint32_t q = 0; q < m; ++q) codes.push_back(ar.readI32());
  grouping = schema >= 1 ? ar.readI32() : 0;  // the first form always grouped by object
}

void CObjManTable::AddColumn(const std::string& object) {
  if (std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
}

std::string CObjManTable::GetColumnName(int index) const {
  return index >= 0 && index < GetColumnCount() ? objects[static_cast<std::size_t>(index)] : std::string();
}

std::int32_t CObjManTable::GetRowCode(int index) const {
  return index >= 0 && index < GetRowCount() ? codes[static_cast<std::size_t>(index)] : 0;
}

// Node states.

void CObjManNodeStateObject::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeU32(state.flags);
    ar.writeI32(state.display_mode);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, 1);
  state = CObjManNodeState{};
  state.flags = ar.readU32();
  if (schema >= 1) {
    state.display_mode = ar.readI32();
    state.valid = true;
  }
}

}  // namespace viewer
