#pragma once
// The smaller requests callers hand to the Studio host, in one include.
#include "qv/engine/host/captions_settings.hpp"
#include "qv/engine/host/file_pick.hpp"
#include "qv/engine/host/library_request.hpp"
#include "qv/engine/host/projector_req.hpp"
#include "qv/engine/host/transcription.hpp"
#include "qv/engine/host/vertical_follow_request.hpp"
