#pragma once
// What OBS's vertical-canvas plug-in answers to the vendor request "status". Read only.
#include "qv/json/read.hpp"

namespace qv::golive {

struct VerticalStatus {
  bool success = false;    // the plug-in handled the request
  bool streaming = false;  // its vertical output is streaming
  bool operator==(const VerticalStatus&) const = default;
};
QV_JSON_RECORD(VerticalStatus,
               field("success", &Self::success, defaulted),
               field("streaming", &Self::streaming, defaulted))

}  // namespace qv::golive
