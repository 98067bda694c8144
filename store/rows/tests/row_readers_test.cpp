#include "qv/store/rows/row_readers.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace qv::store {
namespace {

Row row(std::vector<SqlValue> values) { return Row(std::move(values)); }

TEST(RowReaders, Int32TakesOnlyTheSigned32BitRange) {
  struct Case {
    SqlValue v;
    std::optional<std::int32_t> want;
  } cases[] = {
      {std::int64_t{std::numeric_limits<std::int32_t>::max()}, std::numeric_limits<std::int32_t>::max()},
      {std::int64_t{std::numeric_limits<std::int32_t>::min()}, std::numeric_limits<std::int32_t>::min()},
      {std::int64_t{std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1}, std::nullopt},
      {SqlNull{}, std::nullopt},
      {std::string("5"), std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = read_int32(row({c.v}), 0);
    EXPECT_EQ(got.has_value(), c.want.has_value());
    if (got && c.want) {
      EXPECT_EQ(*got, *c.want);
    }
  }
}

TEST(RowReaders, TopChatterToleratesAMissingNameAndANegativeCount) {
  auto t = read_top_chatter(row({std::string("kick"), SqlNull{}, std::int64_t{-4}})).value();
  EXPECT_EQ(t, (TopChatter{Platform::Kick, "", 0}));
  EXPECT_FALSE(read_top_chatter(row({std::string("myspace"), std::string("a"), std::int64_t{1}})));
}

TEST(RowReaders, EventOriginOutsideTheSetFailsTheRow) {
  const std::string data =
      R"({"type":"follow","actor":{"platform":"twitch","id":null,"login":null,"display_name":"A","avatar_url":null,"color":null}})";
  auto make = [&](std::string origin) {
    return row({std::string("id"), std::string("twitch"), SqlNull{}, std::move(origin), std::int64_t{1},
                std::int64_t{2}, data, std::int64_t{7}});
  };
  auto ok = read_event(make("backfill"), EventColumns::Recent);
  ASSERT_TRUE(ok) << ok.error().text();
  EXPECT_EQ(ok->seq, 7u);
  EXPECT_EQ(ok->origin, EventOrigin::Backfill);
  auto bad = read_event(make("import"), EventColumns::Recent);
  ASSERT_FALSE(bad);
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(bad.error().kind));
}

TEST(RowReaders, CollectStopsAtTheFirstBadRow) {
  std::vector<Row> rows{row({std::string("a"), std::int64_t{1}}), row({std::string("b"), SqlNull{}}),
                        row({std::string("c"), std::int64_t{3}})};
  EXPECT_FALSE(collect_rows<TextAmount>(rows, read_text_amount));
  rows.erase(rows.begin() + 1);
  EXPECT_EQ(collect_rows<TextAmount>(rows, read_text_amount).value().size(), 2u);
}

TEST(RowReaders, MarkersTolerateUnknownNamesAndClampTheOffset) {
  using studio::MarkerKind;
  struct Case {
    SqlValue started;
    std::string kind;
    SqlValue platform;
    std::optional<std::int64_t> offset;
    MarkerKind want_kind;
    std::optional<Platform> want_platform;
  } cases[] = {
      {std::int64_t{400}, "raid", std::string("kick"), 600, MarkerKind::Raid, Platform::Kick},
      {SqlNull{}, "fireworks", std::string("myspace"), std::nullopt, MarkerKind::Manual, std::nullopt},
      {std::int64_t{5000}, "clip", SqlNull{}, 0, MarkerKind::Clip, std::nullopt},
  };
  for (const auto& c : cases) {
    auto m = read_stream_marker(row({std::int64_t{1}, std::int64_t{1000}, c.started, c.kind, std::string("l"),
                                     c.platform, std::int64_t{1}}))
                 .value();
    EXPECT_EQ(m.offset_ms, c.offset) << c.kind;
    EXPECT_EQ(m.kind, c.want_kind) << c.kind;
    EXPECT_EQ(m.platform, c.want_platform) << c.kind;
    EXPECT_TRUE(m.clip);
  }
}

TEST(RowReaders, StatusOutsideSixteenBitsReadsAsZero) {
  struct Case {
    std::int64_t v;
    std::uint16_t want;
  } cases[] = {{200, 200}, {65535, 65535}, {70000, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(read_status(row({c.v}), 0).value(), c.want) << c.v;
}

TEST(RowReaders, GenericRowMapsEachStorageClass) {
  auto obj = read_generic_row(row({SqlNull{}, std::int64_t{-3}, 2.5, std::numeric_limits<double>::infinity(),
                                   std::string("t"), Blob{1, 2}}),
                              {"n", "i", "r", "inf", "t", "b"})
                 .value();
  json::Object want{{"n", json::Value()},   {"i", json::Value(-3)},  {"r", json::Value(2.5)},
                    {"inf", json::Value()}, {"t", json::Value("t")}, {"b", json::Value()}};
  EXPECT_EQ(obj, want);
  EXPECT_TRUE(read_generic_row(row({}), {}).value().empty());
  EXPECT_FALSE(read_generic_row(row({std::string("\xff")}), {"bad"}));
}

}  // namespace
}  // namespace qv::store
