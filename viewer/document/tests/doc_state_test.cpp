#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "common/archive/byte_stream.hpp"
#include "common/testing/temp_folder.hpp"
#include "document/plot_state.hpp"
#include "document/tests/doc_fixture.hpp"

namespace viewer {
namespace {

using testing::BuildResult;

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Settings files go into a fresh folder of the test's own, removed however the test ends.
using TempDir = common::testing::TempFolder;

// A document with something in every plotting group and changed node states.
void Populate(CPlot3DDoc& doc) {
  BuildResult(doc);
  doc.set_undo_recording(false);
  doc.AddSection("Cut", false, nullptr, nullptr);
  doc.MoveSectionPlane(2, 1.25, doc.GetCurrentSection());
  doc.GetCurrentSection()->SetClipRect(0.5, 0.1, 1.5, 0.9);
  const Point3 a{0.5, 1, 0.5};
  doc.AddStreamtrace("", nullptr, nullptr, 0, &a, 2);
  auto group = std::make_unique<CObjManGroupStreamtrace>();
  group->name = "Group1";
  CObjManNode* g = doc.streamlines->Append(std::move(group));
  doc.AddStreamtrace("", g, nullptr, 1, &a, 0);
  doc.SetStreamlineVariable(doc.scalars[0].get());
  doc.AddProbe({1, 1, 0.5}, "", false);
  CObjManLabel* l = doc.AddLabelObject(10, 20, 0, 100, 100);
  l->text = "Inlet\r\nside";
  l->colour = 0x0000FF;
  auto table = std::make_unique<CObjManTable>();
  table->name = "Table-1";
  table->objects = {"/Model/A", "/Model/B"};
  table->codes = {3, 14};
  doc.tables->Append(std::move(table));
  doc.tables->expanded_mask = 5;
  doc.component_root->children[1]->SetFlags(0, kNodeHidden);
  doc.component_root->children[2]->SetFlags(0, kNodeCollapsed);
  doc.scalars[0]->palette_min = 1.5;
  doc.set_undo_recording(true);
}

TEST(SettingsFile, WrittenReadAndRewrittenByteIdentical) {
  TempDir dir;
  CPlot3DDoc doc;
  Populate(doc);
  std::string error;
  ASSERT_TRUE(doc.SaveSettings((dir / "a.pcf"), error)) << error;
  CPlot3DDoc other;
  BuildResult(other);
  ASSERT_TRUE(other.LoadSettings((dir / "a.pcf"), error)) << error;
  ASSERT_TRUE(other.SaveSettings((dir / "b.pcf"), error)) << error;
  EXPECT_EQ(ReadAll((dir / "a.pcf")), ReadAll((dir / "b.pcf")));
  // The same groups and states.
  ASSERT_EQ(other.sections->children.size(), 2u);
  EXPECT_EQ(other.sections->children[1]->name, "Cut");
  ASSERT_TRUE(other.GetCurrentSection());
  EXPECT_EQ(other.GetCurrentSection()->position(), 1.25);
  EXPECT_TRUE(other.GetCurrentSection()->rect.defined);
  EXPECT_FALSE(other.GetCurrentSection()->pieces().empty());  // sampled again
  ASSERT_EQ(other.streamlines->children.size(), 2u);
  EXPECT_EQ(other.streamlines->children[1]->children[0]->name, "L2");
  EXPECT_EQ(other.streamline_settings.strVariable, "T");
  auto* line = static_cast<CObjManStreamtrace*>(other.streamlines->children[0].get());
  EXPECT_EQ(line->streamtrace->mode, 2);
  EXPECT_EQ(line->streamtrace->velocity(), other.velocity.get());
  EXPECT_EQ(static_cast<CObjManLabel*>(other.labels->children[0].get())->text, "Inlet\r\nside");
  EXPECT_EQ(static_cast<CObjManGroupTable*>(other.tables.get())->expanded_mask, 5);
  EXPECT_TRUE(other.component_root->children[1]->flags & kNodeHidden);
  EXPECT_TRUE(other.component_root->children[2]->flags & kNodeCollapsed);
  EXPECT_EQ(other.scalars[0]->palette_min, 1.5);
  // One undo step takes the whole file back.
  other.UndoViewChange();
  EXPECT_EQ(other.sections->children.size(), 1u);
  EXPECT_FALSE(other.component_root->children[1]->flags & kNodeHidden);
}

TEST(SettingsFile, DamagedFilesFailAndLeaveTheDocumentAsItWas) {
  TempDir dir;
  CPlot3DDoc doc;
  Populate(doc);
  const auto good = doc.SettingsBytes();
  CPlot3DDoc target;
  BuildResult(target);
  const auto before = target.SettingsBytes();
  std::string error;
  for (std::size_t n = 0; n < good.size(); ++n) {
    if (n == good.size() - 8) continue;  // the archive without its footer: read below
    error.clear();
    ASSERT_FALSE(target.LoadSettingsBytes(std::span(good).first(n), "bad.pcf", error)) << n;
    EXPECT_NE(error.find("bad.pcf"), std::string::npos);
  }
  EXPECT_EQ(target.SettingsBytes(), before);
  std::mt19937 rng(44);
  for (int n = 0; n < 1000; ++n) {
    auto copy = good;
    const std::size_t at = rng() % copy.size();
    copy[at] = static_cast<std::uint8_t>(copy[at] ^ (1 + rng() % 255));
    error.clear();
    ASSERT_FALSE(target.LoadSettingsBytes(copy, "bad.pcf", error)) << at;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(target.SettingsBytes(), before);
  EXPECT_FALSE(target.CanUndo());
  // Through files: a truncated one and a missing one.
  const std::string bad = (dir / "bad.pcf");
  WriteAll(bad, std::vector<std::uint8_t>(good.begin(), good.end() - 1));
  EXPECT_FALSE(target.LoadSettings(bad, error));
  EXPECT_NE(error.find("damaged"), std::string::npos);
  EXPECT_FALSE(target.LoadSettings((dir / "missing.pcf"), error));
  EXPECT_EQ(target.SettingsBytes(), before);
}

// Settings files written without the footer (by other writers) still read, and give the same
// state; the footer's own damage is caught by the table above.
TEST(SettingsFile, AFileWithoutTheFooterIsRead) {
  CPlot3DDoc doc;
  Populate(doc);
  const auto good = doc.SettingsBytes();
  CPlot3DDoc target;
  BuildResult(target);
  std::string error;
  ASSERT_TRUE(target.LoadSettingsBytes(std::span(good).first(good.size() - 8), "plain.pcf", error)) << error;
  EXPECT_EQ(target.SettingsBytes(), good);
}

TEST(SettingsFile, AFailedWriteKeepsTheOldFile) {
  TempDir dir;
  CPlot3DDoc doc;
  Populate(doc);
  std::string error;
  EXPECT_FALSE(doc.SaveSettings((dir / "no/such/folder/x.pcf"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists((dir / "no")));
  CPlot3DDoc empty;
  EXPECT_FALSE(empty.SaveSettings((dir / "x.pcf"), error));
  EXPECT_FALSE(std::filesystem::exists((dir / "x.pcf")));
}

std::vector<std::uint8_t> Store(common::Persistent& object) {
  common::MemorySink sink;
  common::Archive ar(sink);
  ar.writeObject(&object);
  return sink.take();
}

template <class T>
std::unique_ptr<T> Load(const std::vector<std::uint8_t>& bytes) {
  common::MemorySource source(bytes);
  common::Archive ar(source);
  return std::unique_ptr<T>(ar.readObjectOf<T>());
}

TEST(TreeArchive, LoadedNodesKeepTheirClassBitsAndGroupsTheirKinds) {
  CObjManGroupStreamtrace group;
  auto line = std::make_unique<CObjManStreamtrace>();
  line->name = "L1";
  line->flags = kNodeHidden;  // rename and check-box bits cleared
  group.Append(std::move(line));
  group.flags = 0;
  auto loaded = Load<CObjManGroupStreamtrace>(Store(group));
  ASSERT_EQ(loaded->children.size(), 1u);
  EXPECT_EQ(loaded->children[0]->flags, 0x50000u | kNodeHidden);
  EXPECT_EQ(loaded->children[0]->parent, loaded.get());
  EXPECT_EQ(loaded->flags & 0x50000u, 0x50000u);
  EXPECT_EQ(Store(*loaded), Store(*Load<CObjManGroupStreamtrace>(Store(*loaded))));

  // A sections group holding a probe, a streamlines group holding a section: bad class.
  CObjManGroupSection sections;
  sections.Append(std::make_unique<CObjManProbe>());
  try {
    Load<CObjManGroupSection>(Store(sections));
    ADD_FAILURE() << "a probe in the sections group was accepted";
  } catch (const common::ArchiveError& e) {
    EXPECT_EQ(e.cause(), common::ArchiveCause::BadClass);
  }
  CObjManGroupStreamtrace lines;
  lines.Append(std::make_unique<CObjManSection>());
  common::MemorySink sink;
  common::Archive ar(sink);
  EXPECT_THROW(ar.writeObject(&lines), common::ArchiveError);
}

TEST(TreeArchive, ClonesKeepWhatTheyShould) {
  CPlot3DDoc doc;
  BuildResult(doc);
  auto* s = static_cast<CObjManSection*>(doc.sections->children[0].get());
  auto clone = s->Clone();
  auto* sc = static_cast<CObjManSection*>(clone.get());
  EXPECT_EQ(sc->section->normal(), s->section->normal());
  EXPECT_EQ(sc->section->position(), s->section->position());
  EXPECT_EQ(sc->section->scalar_variable(), s->section->scalar_variable());
  EXPECT_TRUE(sc->section->pieces().empty());  // no sampled data until it takes the fields
  EXPECT_EQ(sc->section->node, sc);
  sc->section->UpdateFields(doc.fields.get());
  EXPECT_EQ(sc->section->pieces().size(), s->section->pieces().size());
  const Point3 at{1, 1, 0.5};
  CPlotStreamtrace* l = doc.AddStreamtrace("", nullptr, nullptr, 0, &at, 0);
  l->Retrace(nullptr);
  auto lc = l->node->Clone();
  auto* line = static_cast<CObjManStreamtrace*>(lc.get());
  EXPECT_EQ(line->streamtrace->start(), at);
  EXPECT_TRUE(line->streamtrace->points().empty());
  EXPECT_TRUE(line->streamtrace->changed());
}

// A view whose whole state is one number, as bytes.
struct NumberView : IUndoableView {
  std::uint8_t state = 0;
  std::vector<std::uint8_t> SaveViewState() const override { return {state}; }
  void RestoreViewState(std::span<const std::uint8_t> s) override { state = s.empty() ? 0 : s[0]; }
  // A change as a view makes one: the old state goes into the history.
  void Change(CPlot3DDoc& doc, int kind, std::uint8_t to) {
    doc.RecordViewStateChange(kind, SaveViewState());
    state = to;
  }
};

TEST(ViewStateUndo, ViewStepsInterleaveWithTheDocumentsInOneHistory) {
  CPlot3DDoc doc;
  BuildResult(doc);
  NumberView scene, section;
  doc.SetUndoableView(kUndoStepScene, &scene);
  doc.SetUndoableView(kUndoStepSection, &section);
  scene.Change(doc, kUndoStepScene, 1);        // camera turned
  doc.AddProbe({1, 1, 0.5}, "", false);        // a document change
  section.Change(doc, kUndoStepSection, 7);    // section view zoomed
  scene.Change(doc, kUndoStepScene, 2);        // camera turned again

  ASSERT_TRUE(doc.UndoViewChange());
  EXPECT_EQ(scene.state, 1);
  EXPECT_EQ(section.state, 7);
  ASSERT_TRUE(doc.UndoViewChange());
  EXPECT_EQ(section.state, 0);
  EXPECT_EQ(doc.probes->children.size(), 1u);
  ASSERT_TRUE(doc.UndoViewChange());
  EXPECT_TRUE(doc.probes->children.empty());
  EXPECT_EQ(scene.state, 1);
  ASSERT_TRUE(doc.UndoViewChange());
  EXPECT_EQ(scene.state, 0);
  EXPECT_FALSE(doc.CanUndo());

  // Redo gives every step back in order.
  ASSERT_TRUE(doc.RedoViewChange());
  EXPECT_EQ(scene.state, 1);
  ASSERT_TRUE(doc.RedoViewChange());
  EXPECT_EQ(doc.probes->children.size(), 1u);
  ASSERT_TRUE(doc.RedoViewChange());
  EXPECT_EQ(section.state, 7);
  ASSERT_TRUE(doc.RedoViewChange());
  EXPECT_EQ(scene.state, 2);
  EXPECT_FALSE(doc.CanRedo());

  // A new change drops what could be redone.
  ASSERT_TRUE(doc.UndoViewChange());
  section.Change(doc, kUndoStepSection, 9);
  EXPECT_FALSE(doc.CanRedo());
  ASSERT_TRUE(doc.UndoViewChange());
  EXPECT_EQ(section.state, 7);
  EXPECT_EQ(scene.state, 1);

  // A closed view's steps are passed over, and redone as nothing.
  doc.SetUndoableView(kUndoStepSection, nullptr);
  ASSERT_TRUE(doc.UndoViewChange());  // the section's zoom: its view is gone
  EXPECT_EQ(section.state, 7);
  ASSERT_TRUE(doc.UndoViewChange());  // the probe
  EXPECT_TRUE(doc.probes->children.empty());
  doc.SetUndoableView(kUndoStepSection, &section);
  ASSERT_TRUE(doc.RedoViewChange());
  ASSERT_TRUE(doc.RedoViewChange());
  EXPECT_EQ(section.state, 7);  // nothing was kept to give back
  EXPECT_EQ(doc.probes->children.size(), 1u);
}

// A view with a camera byte and a settings byte, each kept apart.
struct LookView : NumberView {
  std::uint8_t look = 0;
  int looks_taken = 0;
  std::vector<std::uint8_t> SaveViewSettings() const override { return {look, 0xA5}; }
  void RestoreViewSettings(std::span<const std::uint8_t> s) override {
    if (s.size() != 2 || s[1] != 0xA5) return;
    look = s[0];
    ++looks_taken;
  }
};

// The schema stored in a state's class record (before the class name's length and the name).
std::size_t StateSchemaOffset(const std::vector<std::uint8_t>& bytes) {
  const std::string name = "CPlot3DState";
  const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  return at == bytes.end() ? 0 : static_cast<std::size_t>(at - bytes.begin()) - 4;
}

TEST(ViewSettingsCopies, TheSettingsFileCarriesTheViewsLooksAndAnOlderFileLeavesThem) {
  CPlot3DDoc doc;
  BuildResult(doc);
  LookView scene, section;
  doc.SetUndoableView(kUndoStepScene, &scene);
  doc.SetUndoableView(kUndoStepSection, &section);
  scene.state = 3, scene.look = 5, section.state = 4, section.look = 6;
  const std::vector<std::uint8_t> file = doc.SettingsBytes();

  // The file gives back both the cameras and the looks; loading it is one undo step.
  scene.state = 0, scene.look = 50, section.look = 60;
  std::string error;
  ASSERT_TRUE(doc.LoadSettingsBytes(file, "views.pcf", error)) << error;
  EXPECT_EQ(scene.state, 3);
  EXPECT_EQ(scene.look, 5);
  EXPECT_EQ(section.look, 6);
  ASSERT_TRUE(doc.UndoViewChange());
  EXPECT_EQ(scene.look, 50);
  EXPECT_EQ(section.look, 60);
  EXPECT_EQ(scene.state, 0);

  // A rotation's undo step is the camera's alone: the look stays.
  scene.Change(doc, kUndoStepScene, 9);
  scene.look = 77;
  ASSERT_TRUE(doc.UndoViewChange());
  EXPECT_EQ(scene.state, 0);
  EXPECT_EQ(scene.look, 77);

  // A file of the format before the settings copies (schema 9, the same parts without them
  // and without the streamlines, whose settings were then a name alone) still loads: cameras
  // back, looks untouched.
  std::span<const std::uint8_t> archive;
  bool had_footer = false;
  ASSERT_TRUE(StripFooter(file, archive, had_footer));
  auto old_state = LoadState(archive, &doc);
  old_state->parts &= ~(kUndoViewSettings | kUndoStreamlines);
  std::vector<std::uint8_t> old_archive = SaveState(*old_state, &doc);
  const std::size_t schema_at = StateSchemaOffset(old_archive);
  ASSERT_GT(schema_at, 0u);
  ASSERT_EQ(old_archive[schema_at], 11);
  old_archive[schema_at] = 9;
  const int taken = scene.looks_taken;
  ASSERT_TRUE(doc.LoadSettingsBytes(WithFooter(old_archive), "old.pcf", error)) << error;
  EXPECT_EQ(scene.state, 3);
  EXPECT_EQ(scene.look, 77);
  EXPECT_EQ(scene.looks_taken, taken);

  // A newer schema is refused whole.
  old_archive[schema_at] = 12;
  EXPECT_FALSE(doc.LoadSettingsBytes(WithFooter(old_archive), "new.pcf", error));
}

}  // namespace
}  // namespace viewer
