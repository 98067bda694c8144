#pragma once
// Process-wide logger set-up and tear-down. Call from the main thread.
#include <filesystem>

namespace qv::log {

// Installs the logger: filter from QUORVEL_LOG, console output, the file output
// "logs/quorvel.log" in `data_dir` (skipped silently when it cannot be made), the
// noise-removal warning limit and its reporting thread; then logs "Quorvel starting".
// Never fails. A second call does nothing.
void init_logging(const std::filesystem::path& data_dir);

// Asks the file writer to write out what it holds and waits for it, at most about 2 s.
// Never fails; does nothing when there is no file output. Safe from any thread.
void flush_log_writer();

// Flushes and stops every output and the limiter thread, for a clean process exit.
// Records logged afterwards are dropped (test captures still see them).
void shutdown_logging();

}  // namespace qv::log
