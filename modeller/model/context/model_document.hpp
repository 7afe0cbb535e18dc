// The model's one seam to the document and the application above it: the owning document's
// state, update hints, settings and room, asked through a small interface that the document
// implements (and tests fake). A node finds its document at the top of its tree; outside a
// document every question has a fixed answer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/guid.hpp"

namespace common {
class CTexturesLibsContainer;
}

namespace modeller {

class CNodeObj;
struct ModelServices;  // the program's hooks (modeller/document/app/model_services.hpp)

// Update hints of the model (64-bit flag word).
namespace hints {
inline constexpr std::uint64_t kUnitsChanged = 0x2;
inline constexpr std::uint64_t kEnableDisable = 0x400;
inline constexpr std::uint64_t kObjectChanged = 0x1000;
inline constexpr std::uint64_t kCurrentObjectChanged = 0x4000;
inline constexpr std::uint64_t kNodeDestroyed = 0x800000000ull;
}  // namespace hints

// Kinds of tree an object lies in (GetContainerKind).
enum class ContainerKind : std::int32_t { None = 0, Model = 1, ProjectObjects = 2, LibraryObject = 3 };

class IModelDocument {
 public:
  virtual ~IModelDocument() = default;

  // Updates: passed on at once, or accumulated while a held level is open.
  virtual void NotifyUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) = 0;
  virtual void HoldUpdates() = 0;
  virtual void ReleaseUpdates(bool send) = 0;
  // A node of the document's trees is going: the views and lists drop their pointers to it.
  virtual void NodeDestroyed(CNodeObj* node) = 0;

  // The trees and their state.
  virtual CNodeObj* GetModelRoot() = 0;
  // The size of the root package (its enclosure); false when there is no root package.
  virtual bool GetRootPackageSize(double size[3]) = 0;
  virtual CNodeObj* GetActiveContainer() = 0;
  virtual ContainerKind GetContainerKind(const CNodeObj* object) = 0;
  virtual bool IsNewProjectSetup() = 0;
  virtual CNodeObj* GetSelectableObject(CNodeObj* node) = 0;
  virtual void SetObjectDisabled(CNodeObj* node, bool disable) = 0;

  // Settings the model reads.
  virtual double GetMinObjectSize() = 0;        // the model's length tolerance (m)
  virtual bool IsTransient() = 0;
  virtual bool HasGlobalSettings() = 0;
  virtual double GetAmbientTemperature() = 0;   // K
  virtual double GetAmbientPressure() = 0;      // Pa
  virtual std::int32_t GetTurbulenceModel() = 0;
  virtual double GetKinematicViscosity() = 0;   // m²/s
  virtual double GetFluidConductivity() = 0;    // W/(m K)
  virtual bool HasRoomSettings() = 0;
  // The data-centre room's raised floor and ceiling, known by their fixed ids.
  virtual bool IsRoomFixedId(const GUID& id) = 0;
  virtual bool ReportIncludesObject(const std::string& path_name) = 0;
  virtual common::CTexturesLibsContainer* GetTexturesContainer() = 0;
  // The project's title (its file name without folder and extension); empty when untitled.
  virtual std::string GetProjectTitle() { return {}; }
  // The hooks of the document's program; null for a document of no program.
  virtual ModelServices* Services() { return nullptr; }
};

inline constexpr const char* kProjectFileExtension = ".hcb";

// An object of the model that finds the document whose tree holds it (null outside one).
class IDocumentMember {
 public:
  virtual IModelDocument* GetDocument() const = 0;

 protected:
  ~IDocumentMember() = default;
};

// The link of a part (a geometry, a set) to the object that holds it; a copy of the part is
// held by nobody until its new holder links it.
class DocumentLink {
 public:
  DocumentLink() = default;
  DocumentLink(const DocumentLink&) {}
  DocumentLink& operator=(const DocumentLink&) { return *this; }
  void Set(const IDocumentMember* holder) { holder_ = holder; }
  IModelDocument* Document() const { return holder_ != nullptr ? holder_->GetDocument() : nullptr; }

 private:
  const IDocumentMember* holder_ = nullptr;
};

// The hooks of a document's program; null without a document or a program.
inline ModelServices* ServicesOf(IModelDocument* document) { return document != nullptr ? document->Services() : nullptr; }

// The model's length tolerance: the document's minimum object size, 1e-6 without a document.
double GetModelTolerance(const IModelDocument* document);

// The constraint kinds (rows 0..7): whether the solver evaluates a kind; false outside the table.
bool IsSolverConstraint(std::int32_t kind);
// Objective-function kinds every node supports (0..6).
bool IsNodeObjFuncKind(std::int32_t kind);

}  // namespace modeller
