#include "bridge/RandomString.h"

#include <cstdlib>
#include <random>

#include "base/Log.h"

std::string RandomString(int n) { return RandomString(n, [] { return lrand48(); }); }

std::string RandomNonce(int n) {
    std::random_device device;
    std::uniform_int_distribution<long> draw(0, (1L << 31) - 1);
    return RandomString(n, [&] { return draw(device); });
}

std::string RandomString(int n, const std::function<long()>& draw) {
    std::string text = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Outside 1..62 the deletion below never reaches n and ends dividing by zero.
    if (n < 1 || n > static_cast<int>(text.size())) {
        engine::log("RandomString: length %d outside 1..%zu", n, text.size());
        return "";
    }
    // Deleting at r mod (length - 1) never touches the last character, hence the final "z".
    while (text.size() != static_cast<size_t>(n)) {
        const long r = draw();
        text.erase(static_cast<size_t>(r) % (text.size() - 1), 1);
    }
    return text;
}
