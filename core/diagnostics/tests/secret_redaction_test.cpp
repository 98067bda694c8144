// Redaction of support texts: the pattern scan, known values, the percent-decoded pass
// and the merging of what the detectors found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv/core/diagnostics/redaction.hpp"
#include "qv/core/diagnostics/secret_scan.hpp"

namespace qv::diagnostics {
namespace {

struct Case {
  const char* name;
  std::string text;
  std::string expected;
};

const std::vector<std::string> kNone;

TEST(SecretPatternScan, ReplacesWhatLooksSecret) {
  const Case cases[] = {
      {"two-word user folder", R"(C:\Users\John Smith\AppData\Local\quorvel.log)",
       R"(C:\Users\[REDACTED_USER]\AppData\Local\quorvel.log)"},
      {"home folder", "open /home/alice/.config/quorvel failed", "open /home/[REDACTED_USER]/.config/quorvel failed"},
      {"quoted path", R"(path="/Users/bob/Movies")", R"(path="/Users/[REDACTED_USER]/Movies")"},
      {"public folder", R"(C:\Users\Public\Videos)", R"(C:\Users\Public\Videos)"},
      {"lower-case public is a name", R"(C:\Users\public\Videos)", R"(C:\Users\[REDACTED_USER]\Videos)"},
      {"mixed separators", R"(at C:/Users\Bob Ray/x)", R"(at C:/Users\[REDACTED_USER]/x)"},
      {"home glued to a word", "tmpx/home/bob/file", "tmpx/home/bob/file"},
      {"masked folder stays as it is", "/home/[REDACTED_USER]/x", "/home/[REDACTED_USER]/x"},
      {"private key block",
       "-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBgkqhkiG9w0BAQEFAASC\nbm90IGEgcmVhbCBrZXk=\n-----END PRIVATE KEY-----",
       "-----BEGIN PRIVATE KEY-----\n[REDACTED]\n-----END PRIVATE KEY-----"},
      {"certificate block", "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----",
       "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----"},
      {"key block cut off",
       "-----BEGIN RSA PRIVATE KEY-----\r\nProc-Type: 4,ENCRYPTED\r\nabcd1234\r\nefgh\r\nthe end of it",
       "-----BEGIN RSA PRIVATE KEY-----\r\n[REDACTED]\r\nthe end of it"},
      {"rtmp stream key", "rtmp://a.rtmp.youtube.com/live2/abcd-efgh-ijkl-mnop",
       "rtmp://a.rtmp.youtube.com/live2/[REDACTED]"},
      {"rtmp application only", "rtmp://example.com/app/", "rtmp://example.com/app/"},
      {"whip one segment", "whip://host:8080/s3cretpath", "whip://host:8080/[REDACTED]"},
      {"https whip path", "POST https://example.com/whip/abc123?x=1 done",
       "POST https://example.com/whip/[REDACTED]?x=1 done"},
      {"webrtc publish path", "https://h.example/webrtc/publish/k3y", "https://h.example/webrtc/publish/[REDACTED]"},
      {"url credentials", "https://user:hunter2@example.com/x", "https://[REDACTED]/x"},
      {"discord webhook", "https://discord.com/api/webhooks/1234567890/AbCdEf-token_XYZ",
       "https://discord.com/api/webhooks/1234567890/[REDACTED]"},
      {"slack webhook", "https://hooks.slack.com/services/T000/B000/XXXX",
       "https://hooks.slack.com/services/T000/[REDACTED]"},
      {"plain pair", "refresh with token=abc123 now", "refresh with token=[REDACTED] now"},
      {"json member", R"({"access_token": "abc123", "n": 1})", R"({"access_token": "[REDACTED]", "n": 1})"},
      {"escaped json member", R"("{\"password\":\"pa\\\\ss\",\"x\":1}")", R"("{\"password\":\"[REDACTED]\",\"x\":1}")"},
      {"json null", R"({"token": null})", R"({"token": null})"},
      {"placeholder true", "password=true", "password=true"},
      {"empty value", "password= ;", "password= ;"},
      {"code query parameter", "GET /callback?state=1&code=4/0AbC", "GET /callback?state=1&code=[REDACTED]"},
      {"pairing code in a query", "https://h.example/link#pair=Xy12", "https://h.example/link#pair=[REDACTED]"},
      {"code and pair elsewhere", R"({"code": "E42"} pair: x)", R"({"code": "E42"} pair: x)"},
      {"code in a longer word", "barcode=123 code: 5", "barcode=123 code: 5"},
      {"bearer header", "Authorization: Bearer abcdef", "Authorization: Bearer [REDACTED]"},
      {"other auth scheme", "Authorization: Digest abc123\n", "Authorization: [REDACTED]\n"},
      {"basic with padding", "Authorization: Basic dXNlcjpwYXNz==", "Authorization: Basic [REDACTED]"},
      {"cookie header", "Cookie: sid=1; theme=dark\r\nHost: x", "Cookie: [REDACTED]\r\nHost: x"},
      {"stream key pair", "stream_key: live_98765_AbCdEfGh", "stream_key: [REDACTED]"},
      {"twitch chat token", "PASS oauth:abcdefghij", "PASS [REDACTED]"},
      {"stripe key", "key sk_live_4eC39HqLyjWDarjtT1zdp7dc", "key [REDACTED]"},
      {"stripe webhook secret", "whsec_abcd", "[REDACTED]"},
      {"github token", "ghp_abcdefgh used", "[REDACTED] used"},
      {"google key", "AIzaSyA1234 used", "[REDACTED] used"},
      {"slack token", "xoxb-12345", "[REDACTED]"},
      {"age identity", "AGE-SECRET-KEY-1QQQQ", "[REDACTED]"},
      {"own relay token", "qvr_abcd qva_wxyz", "[REDACTED] [REDACTED]"},
      {"api key inside a word", "xqv_key_abc-1", "x[REDACTED]"},
      {"short api key", "qv_key_ab", "qv_key_ab"},
      {"jwt", "id eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln end", "id [REDACTED] end"},
      {"random mixed-case word", "Ab3dEf7hIj9kLm1nOp2qRs4t", "[REDACTED]"},
      {"random lower-case word", "ab3def7hij9klm1nop2qrs4t", "ab3def7hij9klm1nop2qrs4t"},
      {"random word with slash", "Ab3dEf7hIj9k/m1nOp2qRs4tU", "Ab3dEf7hIj9k/m1nOp2qRs4tU"},
      {"email", "mail bob@example.de now", "mail [REDACTED_EMAIL] now"},
      {"email with digit tld", "a@b.c1 x@localhost", "a@b.c1 x@localhost"},
      {"ipv4 with port", "connect 192.168.1.20:1935 failed", "connect [REDACTED_IP]:1935 failed"},
      {"version and time", "v 1.2.3 at 12:30:45 on 2024-01-02", "v 1.2.3 at 12:30:45 on 2024-01-02"},
      {"bracketed ipv6", "listen [::1]:8080", "listen [[REDACTED_IP]]:8080"},
      {"ipv6 with zone", "via fe80::1%eth0.", "via [REDACTED_IP]."},
      {"nothing to hide", "Stream started with 3 destinations.", "Stream started with 3 destinations."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(redact_secrets(c.text, kNone, kNone), c.expected) << c.name;
  }
}

TEST(SecretPatternScan, SpansCoverTheSecretOnly) {
  std::vector<SecretSpan> spans;
  scan_secret_patterns("[::1]", spans);
  EXPECT_EQ(spans, (std::vector<SecretSpan>{{0, 5, RedactionKind::Ip, true}}));
  spans.clear();
  scan_secret_patterns("a 10.0.0.1:80", spans);
  EXPECT_EQ(spans, (std::vector<SecretSpan>{{2, 10, RedactionKind::Ip, false}}));
  spans.clear();
  scan_secret_patterns("plain words only, nothing: here", spans);
  EXPECT_TRUE(spans.empty());
}

TEST(SecretPatternScan, Placeholders) {
  for (const char* v : {"null", "TRUE", "False", "none", "\u2022\u2022\u2022", "[REDACTED]", "[REDACTED_IP]"}) {
    EXPECT_TRUE(is_placeholder_value(v)) << v;
  }
  for (const char* v : {"", "[redacted]", "nil", "\u2022\u2022"}) EXPECT_FALSE(is_placeholder_value(v)) << v;
}

TEST(SecretRedaction, KnownValuesAndUserNames) {
  struct KnownCase {
    const char* name;
    std::vector<std::string> secrets;
    std::vector<std::string> users;
    std::string text;
    std::string expected;
  };
  const KnownCase cases[] = {
      {"empty text", {"abcd"}, {"bob"}, "", ""},
      {"short secret ignored", {"abc"}, {}, "abc abc", "abc abc"},
      {"secret inside words", {"pa55"}, {}, "xpa55y pa55", "x[REDACTED]y [REDACTED]"},
      {"user in capitals", {}, {"bob"}, "BOB's stream", "[REDACTED_USER]'s stream"},
      {"user as folder", {}, {"bob"}, R"(D:\data\bob\cache)", R"(D:\data\[REDACTED_USER]\cache)"},
      {"longer word keeps the name", {}, {"bob"}, "bobby", "bobby"},
      {"short user ignored", {}, {"al"}, "al", "al"},
      {"name changes length", {}, {"\u0130sa"}, "\u0130sa isa", "[REDACTED_USER] isa"},
      {"text changes length", {}, {"bob"}, "\u0130 BOB bob", "\u0130 BOB [REDACTED_USER]"},
      {"platform token", {"8x0vlzmn3a7kq9w2"}, {}, "refresh 8x0vlzmn3a7kq9w2 ok", "refresh [REDACTED] ok"},
      {"webhook address", {"https://discord.com/api/webhooks/1187/Tk-9aZ"}, {},
       "posting to https://discord.com/api/webhooks/1187/Tk-9aZ failed", "posting to [REDACTED] failed"},
      {"password with a blank", {"correct horse"}, {}, "obs auth correct horse!", "obs auth [REDACTED]!"},
      {"percent-encoded secret", {"s3cr3tv"}, {}, "GET /cb?v=%73%33%63%72%33%74%76 HTTP", "GET /cb?v=[REDACTED] HTTP"},
      {"mixed encoding", {"s3cr3tv"}, {}, "x=s3%63r3tv&y=1", "x=[REDACTED]&y=1"},
      {"control escapes left alone", {}, {}, "100%0a%zz%", "100%0a%zz%"},
      {"email that is a secret", {"me@mail.example.com"}, {}, "to me@mail.example.com", "to [REDACTED]"},
      {"touching secrets", {"abcd", "efgh"}, {}, "abcdefgh", "[REDACTED][REDACTED]"},
      {"joined with a bracketed address", {"::1]:80"}, {}, "[::1]:80 up", "[REDACTED] up"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(redact_secrets(c.text, c.secrets, c.users), c.expected) << c.name;
  }
}

TEST(SecretRedaction, SpansAreSortedAndDisjoint) {
  const auto spans = find_secret_spans("bob@example.com and token=x 10.1.1.1", {"example"}, {"bob"});
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0], (SecretSpan{0, 15, RedactionKind::Email, false}));  // the inner spans are dropped
  for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].end, spans[i].start);
}

}  // namespace
}  // namespace qv::diagnostics
