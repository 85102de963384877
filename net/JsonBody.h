// A compact JSON object written member by member in the caller's order, as the game
// server expects its request bodies: no white space, texts escaped, numbers in decimal.
// It keeps a second rendering for the log in which secret values are masked.
#pragma once

#include <string>
#include <string_view>

class JsonBody {
public:
    JsonBody& number(std::string_view name, long long value);
    JsonBody& text(std::string_view name, std::string_view value);
    /// A text that must not reach the log (token, receipt, password, player id): logged masked.
    JsonBody& secret(std::string_view name, std::string_view value);
    /// A number that must not reach the log (a guest id): sent as a number, logged masked.
    JsonBody& secretNumber(std::string_view name, long long value);
    JsonBody& object(std::string_view name, const JsonBody& members);

    std::string wire() const { return "{" + wire_ + "}"; }
    std::string logged() const { return "{" + logged_ + "}"; }

    /// `text` as the inside of a JSON string literal.
    static std::string escape(std::string_view text);

private:
    void member(std::string_view name, const std::string& wireValue, const std::string& loggedValue);

    std::string wire_;
    std::string logged_;
};
