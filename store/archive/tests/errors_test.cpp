#include <gtest/gtest.h>

#include <string>

#include "qv/store/archive/design_file_error.hpp"
#include "qv/store/archive/pack_error.hpp"

namespace qv::store {
namespace {

TEST(PackError, TextsAndStoreError) {
  struct Case {
    PackError error;
    std::string text;
  };
  const Case cases[] = {
      {{PackError::NotAPack{}}, "That file isn't a .quorpack."},
      {{PackError::Damaged{"its manifest can't be read"}}, "The pack is damaged: its manifest can't be read"},
      {{PackError::TooNew{7}}, "This pack was made by a newer Quorvel (pack version 7). Update Quorvel, then import it."},
      {{PackError::TooLarge{"The pack has more than 20000 files."}}, "The pack has more than 20000 files."},
      {{PackError::UnsafeName{"media/../x"}}, "The pack has an unsafe file name: media/../x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.text(), c.text);
    EXPECT_EQ(c.error.to_store_error(), StoreError(StoreError::Pack{c.text}));
  }
}

TEST(DesignFileError, TextsAndApiAnswers) {
  struct Case {
    DesignFileError error;
    std::string text;
    std::uint16_t status;
    std::string_view code;
    std::string hint;
  };
  const Case cases[] = {
      {{DesignFileError::NotADesignFile{}}, "That file isn't a .quordesign.", 415, "bad_design_file",
       "Pick a .quordesign file exported from Quorvel."},
      {{DesignFileError::ForeignFile{"\"run.sh\""}},
       "The design file has a file Quorvel never imports: \"run.sh\". Design files only carry designs, pictures, "
       "sounds and videos.",
       415, "unsafe_design_file", "Ask whoever shared it to export it again from Quorvel."},
      {{DesignFileError::Damaged{"bad CRC"}}, "The design file is damaged: bad CRC", 415, "damaged_design_file",
       "The file may not have finished downloading. Get it again."},
      {{DesignFileError::UnsupportedType{"x"}}, "x", 415, "unsupported_type",
       "Replace that file in the design, then export again."},
      {{DesignFileError::TooNew{4294967295u}},
       "This design file was made by a newer Quorvel (format 4294967295). Update Quorvel, then import it.", 422,
       "design_too_new", "Update Quorvel, then import it again."},
      {{DesignFileError::Invalid{""}}, "", 422, "invalid_design",
       "Ask whoever shared it to open and save it in Quorvel, then export again."},
      {{DesignFileError::TooLarge{"Design files can be up to 100 MB."}}, "Design files can be up to 100 MB.", 413,
       "too_large", "Remove large videos from the design, then export it again."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.text(), c.text);
    const ApiError api = c.error.to_api_error();
    EXPECT_EQ(api.status, c.status) << c.code;
    EXPECT_EQ(api.code, c.code);
    EXPECT_EQ(api.message, c.text);
    EXPECT_EQ(api.hint, c.hint);
  }
}

TEST(DesignFileError, UnreadableAndCheckFailures) {
  struct Case {
    std::string bytes;
    DesignFileError expected;
  };
  const Case cases[] = {
      {R"({"schema":7,"name":5})", {DesignFileError::TooNew{7}}},
      {R"({"schema":99999999999})", {DesignFileError::TooNew{4294967295u}}},
      {R"({"schema":2})", {DesignFileError::Invalid{"designs/1.json can't be read: bad name."}}},
      {R"({"schema":4.5})", {DesignFileError::Invalid{"designs/1.json can't be read: bad name."}}},
      {R"([{"schema":9}])", {DesignFileError::Invalid{"designs/1.json can't be read: bad name."}}},
      {R"({"schema":7)", {DesignFileError::Invalid{"designs/1.json can't be read: bad name."}}},
  };
  for (const auto& c : cases) EXPECT_EQ(unreadable_design_error(c.bytes, "designs/1.json", "bad name"), c.expected) << c.bytes;

  EXPECT_EQ(design_check_error("designs/2.json", {std::uint32_t{5}}), DesignFileError{DesignFileError::TooNew{5}});
  EXPECT_EQ(design_check_error("designs/2.json", {std::string("no layers")}),
            DesignFileError{DesignFileError::Invalid{"designs/2.json: no layers"}});
}

}  // namespace
}  // namespace qv::store
