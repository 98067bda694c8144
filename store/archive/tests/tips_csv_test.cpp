#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "archive_fixture.hpp"
#include "qv/store/archive/tips_csv.hpp"

namespace qv::store {
namespace {

TEST(TipsCsv, FormatMinorAmount) {
  struct Case {
    std::int64_t minor;
    std::string currency;
    std::string text;
  };
  const Case cases[] = {
      {1234, "USD", "12.34"},  {5, "USD", "0.05"},      {-150, "USD", "-1.50"},   {-50, "USD", "-0.50"},
      {1500, "JPY", "1500"},   {-7, "JPY", "-7"},       {12345, "KWD", "12.345"}, {1000, "jpy", "10.00"},
      {0, "EUR", "0.00"},      {std::numeric_limits<std::int64_t>::min(), "USD", "-92233720368547758.08"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_minor_amount(c.minor, c.currency), c.text) << c.minor << c.currency;
}

TEST(TipsCsv, CsvField) {
  struct Case {
    std::string cell;
    std::string written;
  };
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"-1.50", "'-1.50"},
      {"-5 stars", "'-5 stars"},
      {"=SUM(A1), hi", "\"'=SUM(A1), hi\""},
      {"+1", "'+1"},
      {"@me", "'@me"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"Hi, all", "\"Hi, all\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_field(c.cell), c.written) << c.cell;
}

class TipsCsvDb : public test::ArchiveTest {
 protected:
  std::string csv() {
    auto text = db_->read_connection([](Connection& c) { return write_tips_csv(c); });
    EXPECT_TRUE(text) << text.error().text();
    return text.value_or("");
  }
  void event(int n, const std::string& kind, std::int64_t at, const std::string& data) {
    exec("INSERT INTO events (id, platform, kind, origin, occurred_at, received_at, data) VALUES ('e" +
         std::to_string(n) + "', 'tips', '" + kind + "', 'live', " + std::to_string(at) + ", 0, '" + data + "')");
  }
};

TEST_F(TipsCsvDb, NoTipsIsTheHeaderAlone) { EXPECT_EQ(csv(), std::string(kTipsCsvHeader)); }

TEST_F(TipsCsvDb, ImportedTipsFirstThenEventsBySeq) {
  exec("INSERT INTO imported_tips (source, source_id, occurred_at, name, amount_minor, currency, message, provider, "
       "imported_at) VALUES "
       "('streamlabs', 'b', 200, 'Ann', 500, 'USD', NULL, 'paypal', 0),"
       "('streamlabs', 'a', 200, '-5 stars', 1000, 'jpy', 'line\none', 'stripe', 0),"
       "('se', 'z', 100, 'Bo', 1, 'KWD', 'Hi, all', 'paypal', 0)");
  // Out of occurred_at order on purpose: seq decides.
  event(1, "tip", 900,
        R"({"type":"tip","provider":"kofi","payment_ref":"p1","actor":{"display_name":"=SUM(A1), hi"},)"
        R"("money":{"minor":1000,"currency":"jpy"},"status":"completed","message":"ty"})");
  event(2, "reversal", 300, R"({"type":"reversal","original_source_id":"p1"})");
  event(3, "reversal", 301, R"({"type":"reversal","original_source_id":"p2","reason":"chargeback"})");
  event(4, "reversal", 302, R"({"type":"reversal","reason":""})");
  event(5, "tip", 303, "not json");
  event(6, "tip", 304, R"({"type":"tip","money":{"minor":1.5,"currency":"USD"}})");
  event(7, "follow", 305, R"({"type":"tip"})");

  EXPECT_EQ(csv(), std::string(kTipsCsvHeader) +
                       "100,se:paypal,z,Bo,0.001,KWD,imported,\"Hi, all\"\n"
                       "200,streamlabs:stripe,a,'-5 stars,10.00,jpy,imported,\"line\none\"\n"
                       "200,streamlabs:paypal,b,Ann,5.00,USD,imported,\n"
                       "900,kofi,p1,\"'=SUM(A1), hi\",1000,jpy,completed,ty\n"
                       "300,,p1,,,,reversal,\n"
                       "301,,p2,,,,chargeback,\n"
                       "302,,,,,,,\n"
                       "303,,,,,,reversal,\n"
                       "304,,,,0.00,USD,,\n");
}

TEST_F(TipsCsvDb, BadStoredColumnFailsWholeText) {
  exec("INSERT INTO imported_tips (source, source_id, occurred_at, name, amount_minor, currency, message, provider, "
       "imported_at) VALUES ('s', 'a', 'soon', 'Ann', 1, 'USD', NULL, 'p', 0)");
  auto text = db_->read_connection([](Connection& c) { return write_tips_csv(c); });
  ASSERT_FALSE(text);
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(text.error().kind)) << text.error().text();
}

}  // namespace
}  // namespace qv::store
