/*
 * Wraps OpenSSL's digests, random generator and PBKDF2 so that callers handle only lowercase hex
 * strings. A secret is stored through salted() and later checked through matches(), which derives
 * the hash again with the stored salt. The digest, random and PBKDF2 helpers return an empty
 * string when OpenSSL reports failure.
 */
#include "SecretHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

namespace devservices {

namespace {
// Neither this count nor the hash length is written into the stored string, so changing either
// makes existing hashes fail to match.
constexpr int kIterations = 10000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
} // namespace

std::string SecretHash::digestHex(const EVP_MD* md, const std::string& text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), out, &length, md, nullptr) != 1) return "";
    return toHex(out, length);
}

std::string SecretHash::sha256Hex(const std::string& text) { return digestHex(EVP_sha256(), text); }

std::string SecretHash::md5Hex(const std::string& text) { return digestHex(EVP_md5(), text); }

std::string SecretHash::toHex(const unsigned char* bytes, size_t length) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < length; ++i) {
        // High half first, so the byte 0x0A becomes "0a" and every byte gives two characters.
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0xF];
    }
    return hex;
}

std::string SecretHash::randomHex(int bytes) {
    std::vector<unsigned char> buffer(static_cast<size_t>(bytes));
    if (RAND_bytes(buffer.data(), bytes) != 1) return "";
    return toHex(buffer.data(), buffer.size());
}

std::string SecretHash::pbkdf2Hex(const std::string& secret, const std::string& salt) {
    unsigned char out[kHashBytes];
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kIterations, EVP_sha256(), kHashBytes, out) != 1) {
        return "";
    }
    return toHex(out, kHashBytes);
}

std::string SecretHash::salted(const std::string& secret) {
    const std::string salt = randomHex(kSaltBytes);
    // The salt enters PBKDF2 as its hex text, not as raw bytes; matches() passes the same text.
    // The result is normally 32 + 1 + 64 = 97 characters.
    return salt + "$" + pbkdf2Hex(secret, salt);
}

bool SecretHash::matches(const std::string& secret, const std::string& stored) {
    const size_t split = stored.find('$');
    if (split == std::string::npos) return false;
    const std::string hash = pbkdf2Hex(secret, stored.substr(0, split));
    // An empty hash means the derivation failed and must not match a stored string that has
    // nothing after the '$'.
    return !hash.empty() && equalConstantTime(hash, stored.substr(split + 1));
}

bool SecretHash::equalConstantTime(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp reads a.size() bytes from both, so the sizes must agree first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace devservices
