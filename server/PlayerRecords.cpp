/*
 * Reads and writes the rows of one player across the players, chibis, pets and owned_dresses
 * tables. The static functions create a player or find its id; an object built from that id then
 * works on its rows through the caller's connection. No method opens or commits a transaction, so
 * a failed step is reported by its return value and the caller must give up the whole write.
 * Waiting times are stored as end times and compared with the one now_ given at construction, so
 * all checks in a request agree.
 */
#include "server/PlayerRecords.h"

#include "server/Economy.h"
#include "server/store/Statement.h"

// Inserts the player first, because the other rows need the id it returns. An empty result may
// leave some rows inserted, so the caller must let the transaction fail, as both creating
// endpoints do by returning false.
std::optional<long long> PlayerRecords::create(SqlConnection& db, std::optional<long long> guestId,
                                               const std::string& publicId) {
    Statement insert(db, "INSERT INTO players(public_id, guest_id, gold, level, chibi_equipped, pet_equipped)"
                         " VALUES(?, ?, ?, ?, 1, ?) RETURNING id");
    insert.bind(1, publicId).bind(3, economy::kStartCoins).bind(4, economy::kStartLevel).bind(5, economy::kStartPet);
    // Without a guest id, parameter 2 stays unbound; a player created from a Facebook login takes
    // this path.
    if (guestId) insert.bind(2, *guestId);
    if (!insert.row()) return std::nullopt;
    const long long id = insert.integer(0);
    // Wearing and owning are separate rows and both are needed: updateChibi refuses a dress
    // without an owned_dresses row, even one already worn. Chibi 1 starts with dress 0, chibi 2
    // with dress 1.
    for (int chibi = 1; chibi <= economy::kChibis; ++chibi) {
        const int dress = chibi - 1; // each chibi's own dress
        Statement c(db, "INSERT INTO chibis(player_id, chibi_id, dress) VALUES(?, ?, ?)");
        Statement d(db, "INSERT INTO owned_dresses(player_id, dress_id) VALUES(?, ?)");
        if (!c.bind(1, id).bind(2, chibi).bind(3, dress).run() || !d.bind(1, id).bind(2, dress).run())
            return std::nullopt;
    }
    Statement pet(db, "INSERT INTO pets(player_id, pet_id, level) VALUES(?, ?, 1)");
    if (!pet.bind(1, id).bind(2, economy::kStartPet).run()) return std::nullopt;
    return id;
}

// A column name cannot be a bound parameter, so it is joined into the SQL text, while the value is
// bound. Pass only fixed names such as "fb_id" or "public_id".
std::optional<long long> PlayerRecords::findBy(SqlConnection& db, const char* column, const std::string& value) {
    // column is one of our own constants, never input
    const std::string sql = std::string("SELECT id FROM players WHERE ") + column + " = ?";
    Statement s(db, sql.c_str());
    if (s.bind(1, value).row()) return s.integer(0);
    return std::nullopt;
}

std::optional<long long> PlayerRecords::findByGuest(SqlConnection& db, long long guestId) {
    Statement s(db, "SELECT id FROM players WHERE guest_id = ?");
    if (s.bind(1, guestId).row()) return s.integer(0);
    return std::nullopt;
}

int PlayerRecords::level() {
    if (!level_) {
        Statement s(*db_, "SELECT level FROM players WHERE id = ?");
        // A missing player reads as level 0, and that answer is kept as well.
        level_ = s.bind(1, id_).row() ? static_cast<int>(s.integer(0)) : 0;
    }
    return *level_;
}

long long PlayerRecords::gold() {
    Statement s(*db_, "SELECT gold FROM players WHERE id = ?");
    return s.bind(1, id_).row() ? s.integer(0) : 0;
}

// With 50 coins, a delta of -80 would give -30, so the WHERE matches nothing and the result is
// false. With a most of 1000, 950 plus 100 is stored as 1000 and still counts as success. An
// unknown player also gives false.
bool PlayerRecords::addGold(long long delta) {
    // One statement checks and charges: no row comes back when the coins would go below 0.
    // A credit stops at the most coins a player holds.
    static const std::string sql = "UPDATE players SET gold = CASE WHEN gold + ? > " + std::to_string(economy::kMostCoins) +
                                   " THEN " + std::to_string(economy::kMostCoins) +
                                   " ELSE gold + ? END WHERE id = ? AND gold + ? >= 0 RETURNING gold";
    Statement s(*db_, sql);
    // Each ? is a parameter of its own, so delta is bound three times, at 1, 2 and 4, with the id
    // between them at 3.
    return s.bind(1, delta).bind(2, delta).bind(3, id_).bind(4, delta).row();
}

bool PlayerRecords::setLevel(int level) {
    // Dropped before the update, so the next level() reads the row again whether or not the write
    // worked.
    level_.reset();
    return Statement(*db_, "UPDATE players SET level = ? WHERE id = ?").bind(1, level).bind(2, id_).run();
}

bool PlayerRecords::setFacebook(const std::string& fbId, const std::string& name) {
    Statement s(*db_, "UPDATE players SET fb_id = ?, fbname = ? WHERE id = ?");
    return s.bind(1, fbId).bind(2, name).bind(3, id_).run();
}

bool PlayerRecords::hasFacebook() {
    Statement s(*db_, "SELECT CASE WHEN fb_id IS NULL THEN 0 ELSE 1 END FROM players WHERE id = ?");
    return s.bind(1, id_).row() && s.integer(0) != 0;
}

// The end second itself counts as awake: with sleep_until 1060, the chibi sleeps at 1059 and not
// at 1060. A missing row also counts as awake.
bool PlayerRecords::chibiSleeping(int chibiId) {
    Statement s(*db_, "SELECT sleep_until FROM chibis WHERE player_id = ? AND chibi_id = ?");
    return s.bind(1, id_).bind(2, chibiId).row() && s.integer(0) > now_;
}

bool PlayerRecords::sleepChibi(int chibiId, int seconds) {
    Statement s(*db_, "UPDATE chibis SET sleep_until = ? WHERE player_id = ? AND chibi_id = ?");
    // Stores the end time, replacing an earlier one instead of adding to it: 60 seconds at 1000
    // gives 1060.
    return s.bind(1, now_ + seconds).bind(2, id_).bind(3, chibiId).run();
}

bool PlayerRecords::setChibiDress(int chibiId, int dressId) {
    Statement s(*db_, "UPDATE chibis SET dress = ? WHERE player_id = ? AND chibi_id = ?");
    return s.bind(1, dressId).bind(2, id_).bind(3, chibiId).run();
}

// Checks neither range nor ownership; updatePlayer does both before it calls this.
bool PlayerRecords::setEquipped(int chibiId, int petId) {
    Statement s(*db_, "UPDATE players SET chibi_equipped = ?, pet_equipped = ? WHERE id = ?");
    return s.bind(1, chibiId).bind(2, petId).bind(3, id_).run();
}

// An empty result means the pet is not owned, which updatePlayer and grantPet rely on.
std::optional<int> PlayerRecords::petLevel(int petId) {
    Statement s(*db_, "SELECT level FROM pets WHERE player_id = ? AND pet_id = ?");
    if (s.bind(1, id_).bind(2, petId).row()) return static_cast<int>(s.integer(0));
    return std::nullopt;
}

// False for a pet not owned as well, so it cannot stand in for an ownership check.
bool PlayerRecords::petWaiting(int petId) {
    Statement s(*db_, "SELECT wait_until FROM pets WHERE player_id = ? AND pet_id = ?");
    return s.bind(1, id_).bind(2, petId).row() && s.integer(0) > now_;
}

bool PlayerRecords::restPet(int petId, int seconds) {
    Statement s(*db_, "UPDATE pets SET wait_until = ? WHERE player_id = ? AND pet_id = ?");
    return s.bind(1, now_ + seconds).bind(2, id_).bind(3, petId).run();
}

bool PlayerRecords::grantPet(int petId) {
    if (const auto level = petLevel(petId)) {
        // At the top level the grant succeeds without a write, so a caller does not take it for a
        // storage failure.
        if (*level >= economy::kMaxPetLevel) return true;
        Statement s(*db_, "UPDATE pets SET level = level + 1 WHERE player_id = ? AND pet_id = ?");
        return s.bind(1, id_).bind(2, petId).run();
    }
    return Statement(*db_, "INSERT INTO pets(player_id, pet_id, level) VALUES(?, ?, 1)").bind(1, id_).bind(2, petId).run();
}

bool PlayerRecords::ownsDress(int dressId) {
    Statement s(*db_, "SELECT 1 FROM owned_dresses WHERE player_id = ? AND dress_id = ?");
    return s.bind(1, id_).bind(2, dressId).row();
}

bool PlayerRecords::addDress(int dressId) {
    Statement s(*db_, "INSERT INTO owned_dresses(player_id, dress_id) VALUES(?, ?)");
    return s.bind(1, id_).bind(2, dressId).run();
}

// Takes the rows as they stand now, including this transaction's own changes, so call it after the
// last change.
PlayerSnapshot PlayerRecords::reply() {
    PlayerSnapshot snapshot;
    readPlayer(snapshot);
    readChibis(snapshot);
    readPets(snapshot);
    readDresses(snapshot);
    return snapshot;
}

void PlayerRecords::readPlayer(PlayerSnapshot& out) {
    // The LEFT JOIN keeps the player's row even when the equipped chibi has none. The reads below
    // go by column position, so a change to this list must be matched there.
    Statement s(*db_, "SELECT p.public_id, p.gold, p.level, p.chibi_equipped, p.pet_equipped, p.fbname, c.dress"
                     " FROM players p LEFT JOIN chibis c ON c.player_id = p.id AND c.chibi_id = p.chibi_equipped"
                     " WHERE p.id = ?");
    // Leaves found false, which later gives an empty "player" member.
    if (!s.bind(1, id_).row()) return;
    out.found = true;
    out.publicId = s.text(0);
    out.gold = s.integer(1);
    out.level = s.integer(2);
    out.chibiEquipped = s.integer(3);
    out.petEquipped = s.integer(4);
    out.fbName = s.text(5);
    out.dressEquipped = s.integer(6);
}

void PlayerRecords::readChibis(PlayerSnapshot& out) {
    Statement s(*db_, "SELECT chibi_id, dress, sleep_until FROM chibis WHERE player_id = ?");
    s.bind(1, id_);
    while (s.row()) out.chibis.push_back({s.integer(0), s.integer(1), left(s.integer(2))});
}

void PlayerRecords::readPets(PlayerSnapshot& out) {
    Statement s(*db_, "SELECT pet_id, level, wait_until FROM pets WHERE player_id = ?");
    s.bind(1, id_);
    while (s.row()) out.pets.push_back({s.integer(0), s.integer(1), left(s.integer(2))});
}

void PlayerRecords::readDresses(PlayerSnapshot& out) {
    Statement s(*db_, "SELECT dress_id FROM owned_dresses WHERE player_id = ?");
    s.bind(1, id_);
    while (s.row()) out.dresses.push_back(s.integer(0));
}
