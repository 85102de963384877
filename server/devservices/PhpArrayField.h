// Reads the PHP-serialised one-element arrays in which the client sends the product
// members of a portal transaction: a:1:{i:0;s:N:"TEXT";} and a:1:{i:0;i:N;}.
#pragma once

#include <optional>
#include <string>

namespace devservices {

class PhpArrayField {
public:
    /// The text element; nullopt when malformed or when N is not its byte length.
    static std::optional<std::string> text(const std::string& field);
    static std::optional<long long> integer(const std::string& field);

private:
    static std::optional<long long> decimal(const std::string& digits);
};

} // namespace devservices
