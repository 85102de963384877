// On a PostgreSQL run whose server could not start at all (no PostgreSQL on this machine),
// every test of the run is skipped with the reason, which ctest reports as skipped.
#include <gtest/gtest.h>

#include "integration/PgTestDatabase.h"

namespace engine::test {
namespace {

class PgTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!PgTestDatabase::enabled()) return;
        const std::string reason = PgTestDatabase::unavailableReason();
        if (!reason.empty()) GTEST_SKIP() << "[  SKIPPED ] PostgreSQL cannot run here: " << reason;
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new PgTestEnvironment);

} // namespace
} // namespace engine::test
