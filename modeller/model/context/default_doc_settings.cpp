#include "modeller/model/context/default_doc_settings.hpp"

namespace modeller {

namespace {
const DefaultDocSettings kFactory;
const DefaultDocSettings* g_settings = nullptr;
}  // namespace

const DefaultDocSettings& GetDefaultDocSettings() { return g_settings != nullptr ? *g_settings : kFactory; }
void SetDefaultDocSettings(const DefaultDocSettings* settings) { g_settings = settings; }

}  // namespace modeller
