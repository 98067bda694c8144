#include "qv/core/designs/design_file_manifest.hpp"
#include "qv/core/designs/pack_manifest.hpp"

namespace qv::designs {

namespace {
constexpr json::WriteOptions kPretty{.layout = json::Layout::Pretty};
}  // namespace

namespace design_file {

Result<Manifest, json::Error> Manifest::read(std::string_view bytes) { return json::read_text<Manifest>(bytes); }
std::string Manifest::write_pretty() const { return json::write_text(*this, kPretty); }

}  // namespace design_file

namespace pack {

Result<Manifest, json::Error> Manifest::read(std::string_view bytes) { return json::read_text<Manifest>(bytes); }
std::string Manifest::write_pretty() const { return json::write_text(*this, kPretty); }

}  // namespace pack

}  // namespace qv::designs
