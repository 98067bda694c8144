// A writer killed with SIGKILL at an arbitrary point keeps every commit it reported and
// leaves its JSON document readable (or its .bak).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "qv/json/parse.hpp"
#include "qv/store/db.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "store_fixture.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;

struct Report {
  char what;  // 'D': row n committed; 'F': document n saved
  std::int64_t n;
};

[[noreturn]] void run_child(const fs::path& folder, int out) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto db = Db::open_and_migrate(folder);
  if (!db) ::_exit(3);
  const std::string pad(32 * 1024, 'p');
  for (std::int64_t n = 1; n < 1'000'000; ++n) {
    auto r = (*db)->write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
      return c.execute("INSERT INTO quotes(text, added_by, at) VALUES (?1, 'crash', ?2)", {std::to_string(n), n});
    });
    if (!r) ::_exit(4);
    Report d{'D', n};
    if (::write(out, &d, sizeof d) != sizeof d) ::_exit(5);
    auto doc = R"({"n":)" + std::to_string(n) + R"(,"pad":")" + pad + R"("})";
    if (!save_json_file(folder / "state.json", doc)) ::_exit(6);
    Report f{'F', n};
    if (::write(out, &f, sizeof f) != sizeof f) ::_exit(5);
  }
  ::_exit(0);
}

std::optional<std::int64_t> doc_number(const fs::path& path) {
  auto bytes = read_file_retrying(path);
  if (!bytes) return std::nullopt;
  auto v = json::parse(*bytes);
  if (!v) return std::nullopt;
  const auto* n = v->find("n");
  if (n == nullptr || n->as_u64() == nullptr) return std::nullopt;
  return static_cast<std::int64_t>(*n->as_u64());
}

TEST(KilledWriter, LosesNothingCommittedAndLeavesTheDocumentReadable) {
  for (int kill_after : {1, 2, 5, 17, 40, 111}) {
    SCOPED_TRACE("killed after " + std::to_string(kill_after) + " reports");
    testkit::TempDir dir;
    ASSERT_TRUE(Db::open_and_migrate(dir.path()));  // migrated before the child starts

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      run_child(dir.path(), fds[1]);
    }
    ::close(fds[1]);

    std::int64_t committed = 0;
    std::int64_t saved = 0;
    auto take = [&](const Report& r) { (r.what == 'D' ? committed : saved) = r.n; };
    for (int got = 0; got < kill_after;) {
      pollfd p{fds[0], POLLIN, 0};
      ASSERT_EQ(::poll(&p, 1, 20'000), 1) << "the writer stopped reporting";
      Report r{};
      ASSERT_EQ(::read(fds[0], &r, sizeof r), static_cast<ssize_t>(sizeof r));
      take(r);
      ++got;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own: " << status;
    // Reports written before the kill name work that is done too.
    for (Report r{}; ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);) take(r);
    ::close(fds[0]);

    auto db = Db::open_and_migrate(dir.path());
    ASSERT_TRUE(db) << db.error().text();
    (*db)->read_connection([&](Connection& c) {
      auto rows = c.query_row("SELECT COUNT(*) FROM quotes WHERE at <= ?1", {committed});
      ASSERT_TRUE(rows && *rows);
      EXPECT_EQ((*rows)->int64(0).value(), committed);
    });

    auto doc = doc_number(dir / "state.json");
    if (doc) {
      EXPECT_GE(*doc, saved);
    } else {
      // Only a document never saved whole may be missing, and then its copy must read.
      EXPECT_EQ(saved, 0);
      if (fs::exists(dir / "state.json.bak")) {
        EXPECT_TRUE(doc_number(dir / "state.json.bak"));
      }
    }
  }
}

}  // namespace
}  // namespace qv::store
