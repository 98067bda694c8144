#include "qv/core/events/media_file_kind.hpp"

namespace qv {

std::string_view media_file_kind_name(MediaFileKind k) { return json::enum_of<MediaFileKind>.name_of(k); }

}  // namespace qv
