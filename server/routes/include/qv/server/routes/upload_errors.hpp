#pragma once
// The answers of the upload routes when their multipart body fails, and of pack errors.
// Pure; any thread.
#include <string>

#include "qv/errors/api_error.hpp"
#include "qv/http/multipart_failure.hpp"
#include "qv/store/archive/pack_error.hpp"

namespace qv::server {

// POST /media: 413 "Videos can be up to 50 MB." or 400 "The upload couldn't be read: …".
[[nodiscard]] ApiError media_upload_error(const http::MultipartFailure& failure);
// POST /import: 413 "Packs can be up to 2 GB." or 400 "The upload didn't arrive whole: …".
[[nodiscard]] ApiError pack_upload_error(const http::MultipartFailure& failure);
// POST /import/streamlabs/preview.
[[nodiscard]] ApiError import_upload_error(const http::MultipartFailure& failure);
// POST /designs/import.
[[nodiscard]] ApiError design_upload_error(const http::MultipartFailure& failure);
// 413 too_large with the message and the hint to compress the file.
[[nodiscard]] ApiError too_large_video(std::string message);

// The pack error's own text with its status, code and hint.
[[nodiscard]] ApiError from_pack_error(const store::PackError& error);

}  // namespace qv::server
