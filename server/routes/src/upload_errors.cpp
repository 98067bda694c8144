#include "qv/server/routes/upload_errors.hpp"

#include <optional>
#include <string_view>

namespace qv::server {

namespace {

struct UploadTexts {
  std::string_view too_large_message;
  std::string_view too_large_hint;
  std::string_view prefix;
  std::optional<std::string_view> hint;
};

ApiError upload_error(const http::MultipartFailure& failure, const UploadTexts& t) {
  if (failure.status == 413) {
    return ApiError::with_hint(413, "too_large", std::string(t.too_large_message), t.too_large_hint);
  }
  ApiError e = ApiError::invalid(std::string(t.prefix) + failure.text);
  if (t.hint) e.hint = std::string(*t.hint);
  return e;
}

constexpr std::string_view kCompressHint = "Compress the file or pick a shorter one.";
constexpr std::string_view kArrivedPrefix = "The upload didn't arrive whole: ";
constexpr std::string_view kPackHint = "Pick a .quorpack file you exported from Quorvel.";

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

ApiError media_upload_error(const http::MultipartFailure& failure) {
  return upload_error(failure,
                      {"Videos can be up to 50 MB.", kCompressHint, "The upload couldn't be read: ", std::nullopt});
}

ApiError pack_upload_error(const http::MultipartFailure& failure) {
  return upload_error(failure, {"Packs can be up to 2 GB.",
                                "Remove large videos from the media library on the other computer, then export again.",
                                kArrivedPrefix, "Try again; if it keeps failing, export the pack again."});
}

ApiError import_upload_error(const http::MultipartFailure& failure) {
  return upload_error(failure, {"The upload is too big: each file can be up to 10 MB.",
                                "Export only the columns you need, or split the file, then try again.", kArrivedPrefix,
                                "Pick the files again and retry."});
}

ApiError design_upload_error(const http::MultipartFailure& failure) {
  return upload_error(
      failure, {"Design files can be up to 100 MB.", "Remove large videos from the design, then export it again.",
                kArrivedPrefix, "Try again; if it keeps failing, get the file again."});
}

ApiError too_large_video(std::string message) {
  return ApiError::with_hint(413, "too_large", std::move(message), kCompressHint);
}

ApiError from_pack_error(const store::PackError& error) {
  using P = store::PackError;
  std::string text = error.text();
  return std::visit(
      Overloaded{
          [&](const P::NotAPack&) { return ApiError::with_hint(415, "bad_pack", text, kPackHint); },
          [&](const P::Damaged&) {
            return ApiError::with_hint(415, "damaged_pack", text,
                                       "The file may not have finished downloading or copying. Export it again.");
          },
          [&](const P::TooNew&) {
            return ApiError::with_hint(422, "pack_too_new", text, "Update Quorvel, then import the pack again.");
          },
          [&](const P::TooLarge&) {
            return ApiError{413, "too_large", text, std::nullopt, std::nullopt};
          },
          [&](const P::UnsafeName&) { return ApiError::with_hint(415, "bad_pack", text, kPackHint); },
      },
      error.kind);
}

}  // namespace qv::server
