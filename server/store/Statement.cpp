/*
 * Borrows the connection's kept statement and remembers errors: after a failed prepare, bind or
 * step, row() returns false without stepping and run() returns false, so a caller can chain binds
 * and check once at the end.
 */
#include "server/store/Statement.h"

Statement::Statement(SqlConnection& db, const std::string& sql) {
    stmt_ = db.cached(sql);
    // Resetting a statement another handle is still stepping would lose that handle's place.
    if (stmt_ && stmt_->inUse) {
        own_ = db.fresh(sql);
        stmt_ = own_.get();
    }
    if (!stmt_) {
        failed_ = true;
        return;
    }
    stmt_->reset();
    stmt_->inUse = true;
}

Statement::~Statement() {
    if (!stmt_) return;
    stmt_->reset();
    stmt_->inUse = false;
}

Statement& Statement::bind(int index, long long value) {
    if (!stmt_ || !stmt_->bind(index, value)) failed_ = true;
    return *this;
}

Statement& Statement::bind(int index, const std::string& value) {
    if (!stmt_ || !stmt_->bind(index, value)) failed_ = true;
    return *this;
}

bool Statement::row() {
    if (failed_) return false;
    const int rc = stmt_->step();
    if (rc == 1) return true;
    // Zero is the normal end and leaves failed_ alone, which is how run() tells completion from an
    // error.
    if (rc < 0) failed_ = true;
    return false;
}

bool Statement::run() {
    while (row()) {
    }
    return !failed_;
}

long long Statement::integer(int column) const { return stmt_ ? stmt_->integer(column) : 0; }

std::string Statement::text(int column) const { return stmt_ ? stmt_->text(column) : ""; }
