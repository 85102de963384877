// Digests for secrets: passwords are kept only as salted PBKDF2 hashes, tokens only as
// SHA-256 digests, and stored values are compared in constant time.
#pragma once

#include <openssl/types.h>

#include <string>

namespace devservices {

class SecretHash {
public:
    static std::string sha256Hex(const std::string& text);
    static std::string md5Hex(const std::string& text);
    /// `bytes` random bytes from the system's generator, as lowercase hex.
    static std::string randomHex(int bytes);
    /// "salt$hash", both hex; a fresh random salt per call.
    static std::string salted(const std::string& secret);
    static bool matches(const std::string& secret, const std::string& stored);
    static bool equalConstantTime(const std::string& a, const std::string& b);

private:
    static std::string digestHex(const EVP_MD* md, const std::string& text);
    static std::string pbkdf2Hex(const std::string& secret, const std::string& salt);
    static std::string toHex(const unsigned char* bytes, size_t length);
};

} // namespace devservices
