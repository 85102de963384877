#include "server/store/Database.h"

#include "server/Economy.h"
#include "server/store/PgConnection.h"
#include "server/store/SqliteConnection.h"
#include "server/store/Statement.h"

namespace {

// Each step runs once, in order; the connection counts the steps applied. The steps are
// written for SQLite; a PostgreSQL connection translates them (schemaStep).
const char* const kMigrations[] = {
    "CREATE TABLE players(id INTEGER PRIMARY KEY, public_id TEXT NOT NULL UNIQUE, guest_id INTEGER UNIQUE,"
    " fb_id TEXT UNIQUE, fbname TEXT NOT NULL DEFAULT '', gold INTEGER NOT NULL, level INTEGER NOT NULL,"
    " chibi_equipped INTEGER NOT NULL, pet_equipped INTEGER NOT NULL);"
    "CREATE TABLE chibis(player_id INTEGER NOT NULL, chibi_id INTEGER NOT NULL, dress INTEGER NOT NULL,"
    " sleep_until INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(player_id, chibi_id));"
    "CREATE TABLE pets(player_id INTEGER NOT NULL, pet_id INTEGER NOT NULL, level INTEGER NOT NULL,"
    " wait_until INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(player_id, pet_id));"
    "CREATE TABLE owned_dresses(player_id INTEGER NOT NULL, dress_id INTEGER NOT NULL,"
    " PRIMARY KEY(player_id, dress_id));"
    "CREATE TABLE dresses(dress_id INTEGER PRIMARY KEY, cost INTEGER NOT NULL);"
    "CREATE TABLE matches(id INTEGER PRIMARY KEY, player_id INTEGER NOT NULL, chibi_id INTEGER NOT NULL,"
    " pet_id INTEGER NOT NULL, started_at INTEGER NOT NULL, ended INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX matches_open ON matches(player_id, ended);"
    "CREATE TABLE nonces(nonce TEXT PRIMARY KEY);"
    "CREATE TABLE scores(player_id INTEGER NOT NULL, level_complete INTEGER NOT NULL, score INTEGER NOT NULL,"
    " PRIMARY KEY(player_id, level_complete));"
    "CREATE TABLE receipts(receipt TEXT PRIMARY KEY, player_id INTEGER NOT NULL);",
    // A receipt is recorded as pending before its payment is claimed and marked credited with
    // the coins, so a claim whose credit failed is credited when the receipt comes again.
    // Rows written before this step were credited in the same transaction: they stay credited.
    "ALTER TABLE receipts ADD COLUMN pack INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE receipts ADD COLUMN credited INTEGER NOT NULL DEFAULT 1;",
};

bool seedDresses(SqlConnection& db) {
    for (int id = economy::kFirstBoughtDress; id <= economy::kLastDress; ++id) {
        Statement s(db, "INSERT INTO dresses(dress_id, cost) VALUES(?, ?) ON CONFLICT DO NOTHING");
        if (!s.bind(1, id).bind(2, economy::kDressCost(id)).run()) return false;
    }
    return true;
}

} // namespace

Database::~Database() { close(); }

bool Database::open(const std::string& dir, std::string& error) {
    return adopt(SqliteConnection::open(dir + "/plumette.db", error), error);
}

bool Database::openPostgres(const std::string& url, std::string& error) {
    return adopt(PgConnection::open(url, error), error);
}

bool Database::adopt(std::unique_ptr<SqlConnection> connection, std::string& error) {
    if (!connection) return false;
    db_ = std::move(connection);
    if (!migrate()) {
        error = "cannot prepare the database: " + db_->lastError();
        close();
        return false;
    }
    return true;
}

void Database::close() {
    std::lock_guard lock(mutex_);
    db_.reset();
}

int Database::schemaVersion() {
    std::lock_guard lock(mutex_);
    return db_ ? db_->schemaVersion() : -1;
}

bool Database::migrate() {
    const int steps = static_cast<int>(std::size(kMigrations));
    if (!db_->beginWrite()) return false;
    const int version = db_->schemaVersion();
    bool done = version >= 0;
    for (int step = version; done && step < steps; ++step)
        done = db_->exec(db_->schemaStep(kMigrations[step])) && db_->setSchemaVersion(step + 1);
    done = done && seedDresses(*db_) && db_->commit();
    if (!done) db_->rollback();
    return done;
}

struct Database::QueuedWrite {
    const std::function<bool(SqlConnection&)>* change;
    Durability durability;
    std::condition_variable wake; ///< its batch is done, or it may run the next one
    bool done = false;
    bool committed = false;
    std::exception_ptr error;
};

// The first waiting caller while no batch runs becomes the writer: it takes every queued
// change (its own among them) and runs them as one batch; the others wait for their batch.
// Each waiter is woken alone: when its batch is done, or when it is first in the queue and
// the writer has finished, to run the next batch.
bool Database::write(const std::function<bool(SqlConnection&)>& fn, Durability durability) {
    QueuedWrite mine{&fn, durability};
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&mine);
    while (!mine.done) {
        if (writing_) {
            mine.wake.wait(lock);
            continue;
        }
        writing_ = true;
        std::vector<QueuedWrite*> batch;
        batch.swap(queue_);
        lock.unlock();
        writeBatch(batch);
        lock.lock();
        writing_ = false;
        for (QueuedWrite* w : batch) {
            w->done = true;
            if (w != &mine) w->wake.notify_one();
        }
        if (!queue_.empty()) queue_.front()->wake.notify_one();
    }
    lock.unlock();
    if (mine.error) std::rethrow_exception(mine.error);
    return mine.committed;
}

void Database::writeBatch(const std::vector<QueuedWrite*>& batch) {
    std::lock_guard lock(mutex_);
    Durability durability = Durability::Normal;
    for (const QueuedWrite* w : batch) durability = strongest(durability, w->durability);
    if (!db_ || !db_->setDurability(durability) || !db_->beginWrite()) return;
    bool sound = true;
    bool anyChange = false;
    for (QueuedWrite* w : batch) {
        sound = runInSavepoint(*w);
        if (!sound) break;
        anyChange = anyChange || w->committed;
    }
    if (sound && anyChange && db_->commit()) return;
    db_->rollback();
    for (QueuedWrite* w : batch) w->committed = false;
}

bool Database::runInSavepoint(QueuedWrite& w) {
    if (!db_->savepoint()) return false;
    try {
        w.committed = (*w.change)(*db_);
    } catch (...) {
        w.error = std::current_exception();
        w.committed = false;
    }
    if (w.committed) return db_->releaseSavepoint();
    return db_->rollbackToSavepoint() && db_->releaseSavepoint();
}

size_t Database::waitingWrites() {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

void Database::read(const std::function<void(SqlConnection&)>& fn) {
    std::lock_guard lock(mutex_);
    if (db_) fn(*db_);
}
