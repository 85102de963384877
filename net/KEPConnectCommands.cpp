// KEPConnect::callByName: every request (and setMode) by its name, for the headless driver.
#include <charconv>
#include <functional>

#include "net/KEPConnect.h"

namespace {

/// The arguments of one call, checked against the command's kinds before it runs.
class CallArgs {
public:
    // Keeps a reference, not a copy, so the vector must outlive this object. In callByName it
    // does, because the command runs before that method returns.
    explicit CallArgs(const std::vector<std::string>& raw) : raw_(raw) {}
    const std::string& text(size_t i) const { return raw_[i]; }
    // Drops the parse status because checkArgs has already put each 'N' argument through
    // isDecimalInt; text that is not a number would read as 0 here.
    int num(size_t i) const {
        int value = 0;
        std::from_chars(raw_[i].data(), raw_[i].data() + raw_[i].size(), value);
        return value;
    }

private:
    const std::vector<std::string>& raw_;
};

// The length of kinds is also the number of arguments, and the indexes used in run must stay below
// it, since CallArgs does not check them.
struct Command {
    const char* name;
    const char* kinds; ///< one letter an argument: 'T' text, 'N' decimal integer
    std::function<void(KEPConnect&, const CallArgs&)> run;
};

bool isDecimalInt(const std::string& s) {
    int value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // The end test rejects trailing characters, as in "12x", and ec rejects a number that does not
    // fit an int. from_chars takes a minus sign but no plus sign or leading white space, so "-5"
    // passes and "+5" fails.
    return !s.empty() && ec == std::errc() && ptr == end;
}

const std::vector<Command>& commands() {
    using A = const CallArgs&;
    using C = KEPConnect&;
    // Built once, at the first call. Kinds follow the order of the request's parameters: "NT" for
    // reqBuyItem makes argument 0 the item and argument 1 the receipt.
    static const std::vector<Command> table = {
        {"setMode", "N", [](C c, A a) { c.setMode(a.num(0)); }},
        {"reqVersion", "", [](C c, A) { c.reqVersion(); }},
        {"reqLoginAsGuest", "", [](C c, A) { c.reqLoginAsGuest(); }},
        {"reqLoginByFacebook", "T", [](C c, A a) { c.reqLoginByFacebook(a.text(0)); }},
        {"reqReloginByFacebook", "", [](C c, A) { c.reqReloginByFacebook(); }},
        {"reqGetPlayerData", "", [](C c, A) { c.reqGetPlayerData(); }},
        {"reqDressList", "", [](C c, A) { c.reqDressList(); }},
        {"reqUpdate", "NNN", [](C c, A a) { c.reqUpdate(a.num(0), a.num(1), a.num(2)); }},
        {"reqUpdateChibi", "NNNNNNNNN",
         [](C c, A a) {
             c.reqUpdateChibi(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5), a.num(6), a.num(7), a.num(8));
         }},
        {"reqBuyDress", "N", [](C c, A a) { c.reqBuyDress(a.num(0)); }},
        {"reqBuyItem", "NT", [](C c, A a) { c.reqBuyItem(a.num(0), a.text(1)); }},
        {"reqBuyItemQuillo", "TTN", [](C c, A a) { c.reqBuyItemQuillo(a.text(0), a.text(1), a.num(2)); }},
        {"reqStartMatch", "NNNNNN",
         [](C c, A a) { c.reqStartMatch(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5)); }},
        {"reqEndMatch", "TNNNNN",
         [](C c, A a) { c.reqEndMatch(a.text(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5)); }},
        {"reqLeaderboards", "N", [](C c, A a) { c.reqLeaderboards(a.num(0)); }},
        {"reqLoginByQuillo", "TT", [](C c, A a) { c.reqLoginByQuillo(a.text(0), a.text(1)); }},
        {"reqRegisterByQuillo", "TTT", [](C c, A a) { c.reqRegisterByQuillo(a.text(0), a.text(1), a.text(2)); }},
    };
    return table;
}

/// "" when args fit kinds, else the reason.
std::string checkArgs(const Command& command, const std::vector<std::string>& args) {
    const std::string kinds = command.kinds;
    if (args.size() != kinds.size())
        return std::string(command.name) + " takes " + std::to_string(kinds.size()) + " arguments, not " +
               std::to_string(args.size());
    // Only 'N' needs a check, since any text fits 'T', even an empty one. The message counts from
    // 1, so a bad args[0] is reported as argument 1.
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == 'N' && !isDecimalInt(args[i]))
            return std::string(command.name) + ": argument " + std::to_string(i + 1) + " '" + args[i] +
                   "' is not a decimal integer";
    }
    return "";
}

} // namespace

bool KEPConnect::callByName(const std::string& name, const std::vector<std::string>& args, std::string& error) {
    for (const Command& command : commands()) {
        if (name != command.name) continue;
        // Overwrites error even when the arguments fit, so it is empty after a true return. True
        // means that the call was made, not that the server accepted it.
        error = checkArgs(command, args);
        if (!error.empty()) return false;
        command.run(*this, CallArgs(args));
        return true;
    }
    error = "unknown server request '" + name + "'";
    return false;
}
