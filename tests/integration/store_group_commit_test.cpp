// The store's group commit on a real SQLite file: writes queued behind a running batch form
// the next batch, one transaction with a savepoint for each change. A refused change (or one
// that throws) undoes only itself while the others of its batch commit; a failed commit fails
// every change of the batch and keeps none. A batch holding a change that asks for full
// durability commits with synchronous=FULL; the batches after it without one go back to NORMAL.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/store/Database.h"
#include "server/store/Statement.h"
#include "support/TempDir.h"

namespace engine::test {
namespace {

/// What one change of the batch does once it runs.
enum class Outcome { Keep, Refuse, Throw };

struct Change {
    const char* name; ///< the row it inserts
    Outcome outcome;
    const char* alsoRun = nullptr; ///< more SQL it runs before it ends
    Durability durability = Durability::Normal;
};

class StoreGroupCommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(db.open(dir.path(), error)) << error;
        ASSERT_TRUE(db.write([](SqlConnection& c) { return c.exec("CREATE TABLE rows(name TEXT PRIMARY KEY)"); }));
    }

    static bool insert(SqlConnection& c, const std::string& name) {
        return Statement(c, "INSERT INTO rows(name) VALUES(?)").bind(1, name).run();
    }

    std::vector<std::string> names() {
        std::vector<std::string> all;
        db.read([&](SqlConnection& c) {
            Statement s(c, "SELECT name FROM rows ORDER BY name");
            while (s.row()) all.push_back(s.text(0));
        });
        return all;
    }

    /// Holds the writer inside a change of its own (inserting "a") while `changes` queue
    /// behind it, in this order, so they run as the next batch once it lets go; what each
    /// write() returned ("threw" for an exception) and the row count each change saw.
    void runAsOneBatch(const std::vector<Change>& changes, std::vector<std::string>& results,
                       std::vector<long long>& seen) {
        std::atomic<bool> holding{false}, release{false};
        results.assign(changes.size(), "");
        seen.assign(changes.size(), -1);
        std::thread writer([&] {
            db.write([&](SqlConnection& c) {
                holding = true;
                while (!release) std::this_thread::yield();
                return insert(c, "a");
            });
        });
        while (!holding) std::this_thread::yield();
        std::vector<std::thread> queued;
        for (size_t i = 0; i < changes.size(); ++i) {
            queued.emplace_back([&, i] {
                try {
                    const bool kept = db.write([&](SqlConnection& c) {
                        Statement count(c, "SELECT COUNT(*) FROM rows");
                        seen[i] = count.row() ? count.integer(0) : -1;
                        if (!insert(c, changes[i].name)) return false;
                        if (changes[i].alsoRun && !c.exec(changes[i].alsoRun)) return false;
                        if (changes[i].outcome == Outcome::Throw) throw std::runtime_error("change failed");
                        return changes[i].outcome == Outcome::Keep;
                    }, changes[i].durability);
                    results[i] = kept ? "kept" : "refused";
                } catch (const std::runtime_error&) {
                    results[i] = "threw";
                }
            });
            while (db.waitingWrites() < i + 1) std::this_thread::yield();
        }
        release = true;
        writer.join();
        for (auto& t : queued) t.join();
    }

    /// The connection's synchronous setting: 1 NORMAL, 2 FULL.
    long long synchronous() {
        long long level = -1;
        db.read([&](SqlConnection& c) {
            Statement s(c, "PRAGMA synchronous");
            if (s.row()) level = s.integer(0);
        });
        return level;
    }

    TempDir dir;
    Database db;
};

TEST_F(StoreGroupCommitTest, ARefusedChangeInABatchChangesNothingAndTheOthersCommit) {
    const std::vector<Change> changes{
        {"b", Outcome::Keep}, {"c", Outcome::Refuse}, {"d", Outcome::Keep}, {"e", Outcome::Throw}, {"f", Outcome::Keep}};
    std::vector<std::string> results;
    std::vector<long long> seen;
    runAsOneBatch(changes, results, seen);

    EXPECT_EQ(results, (std::vector<std::string>{"kept", "refused", "kept", "threw", "kept"}));
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 2, 3, 3})) << "each change sees the kept ones before it, not the undone";
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "d", "f"}));
}

TEST_F(StoreGroupCommitTest, AFailedCommitFailsEveryChangeOfTheBatch) {
    // A deferred foreign key is checked only at COMMIT: the second change makes it fail.
    db.read([](SqlConnection& c) { ASSERT_TRUE(c.exec("PRAGMA foreign_keys=ON")); });
    ASSERT_TRUE(db.write([](SqlConnection& c) {
        return c.exec("CREATE TABLE parents(id INTEGER PRIMARY KEY);"
                      "CREATE TABLE children(parent INTEGER REFERENCES parents(id) DEFERRABLE INITIALLY DEFERRED)");
    }));
    std::vector<std::string> results;
    std::vector<long long> seen;
    runAsOneBatch({{"b", Outcome::Keep}, {"c", Outcome::Keep, "INSERT INTO children(parent) VALUES(42)"}}, results,
                  seen);

    EXPECT_EQ(results, (std::vector<std::string>{"refused", "refused"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"a"})) << "only the batch before";
    EXPECT_TRUE(db.write([](SqlConnection& c) { return insert(c, "after"); })) << "the store writes again";
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "after"}));
}

TEST_F(StoreGroupCommitTest, ABatchCommitsAsDurablyAsItsMostDurableChange) {
    constexpr auto Full = Durability::Full;
    struct Case {
        const char* what;
        std::vector<Change> batch;
        long long synchronous;
    };
    const Case cases[] = {
        {"normal changes only", {{"b", Outcome::Keep}, {"c", Outcome::Keep}}, 1},
        {"one full change among normal ones", {{"d", Outcome::Keep}, {"e", Outcome::Keep, nullptr, Full}}, 2},
        {"normal again after a full batch", {{"f", Outcome::Keep}}, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> results;
        std::vector<long long> seen;
        runAsOneBatch(c.batch, results, seen);
        EXPECT_EQ(synchronous(), c.synchronous) << c.what;
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

} // namespace
} // namespace engine::test
