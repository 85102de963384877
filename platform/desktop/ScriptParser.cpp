/*
 * Turns script text into checked steps without running any of them. parse() cuts the text into
 * lines and hands each one that is neither blank nor a comment to parseLine(), which looks the
 * name up in the signatures and lets the argument kind pick the check. Helpers return a message on
 * failure and nothing on success; parse() adds the line number to the first message and stops
 * there. Parsing changes no member, so one parser can read several texts.
 */
#include "ScriptParser.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

constexpr const char* kSpaces = " \t\r\n";

std::string trim(const std::string& s) {
    const size_t first = s.find_first_not_of(kSpaces);
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(kSpaces);
    return s.substr(first, last - first + 1);
}

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole token must be one finite number: "12abc" stops short of the end, "1e999" is out of
// range, and "inf" parses but fails the isfinite test. from_chars takes no leading plus sign, so
// "+5" is refused too.
std::optional<double> toNumber(const std::string& token) {
    double value = 0;
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The size test is strict, so a word that is only the suffix fails: ".png" is refused, "a.png"
// passes.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

std::string ScriptParser::Error::describe() const { return "script:" + std::to_string(line) + ": " + message; }

ScriptParser::ScriptParser(Signatures signatures) : signatures_(std::move(signatures)) {}

ScriptParser::Result ScriptParser::parse(const std::string& text) const {
    Result result;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before the skip below, so blank and comment lines keep the reported number equal
        // to the line in the file.
        ++number;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ScriptStep step;
        step.line = number;
        if (auto message = parseLine(line, step)) {
            result.error = Error{number, *message};
            return result;
        }
        result.steps.push_back(std::move(step));
    }
    return result;
}

std::optional<std::string> ScriptParser::parseLine(const std::string& line, ScriptStep& step) const {
    // The line arrives trimmed and not empty, so the name has at least one character; "wait 2"
    // gives "wait" and "2".
    const size_t nameEnd = line.find_first_of(kSpaces);
    step.name = line.substr(0, nameEnd);
    const std::string rest = nameEnd == std::string::npos ? std::string() : trim(line.substr(nameEnd));
    auto it = signatures_.find(step.name);
    if (it == signatures_.end()) return "unknown step '" + step.name + "'";
    const StepSignature& sig = it->second;
    const std::string usageHint = " (usage: " + sig.usage + ")";
    std::optional<std::string> problem;
    switch (sig.args) {
    case StepSignature::Args::None:
        if (!rest.empty()) problem = step.name + " takes no arguments";
        break;
    case StepSignature::Args::Numbers: problem = parseNumbers(sig, splitWords(rest), step); break;
    case StepSignature::Args::Words: problem = parseWords(sig, splitWords(rest), step); break;
    case StepSignature::Args::Text:
        if (rest.empty()) problem = step.name + " needs text";
        step.text = rest;
        break;
    }
    if (problem) return *problem + usageHint;
    return std::nullopt;
}

std::optional<std::string> ScriptParser::checkCount(const StepSignature& sig, size_t count) {
    const auto n = static_cast<int>(count);
    // kUnlimited is -1, so without the first test every count would exceed it.
    const bool tooMany = sig.maxCount != StepSignature::kUnlimited && n > sig.maxCount;
    if (n < sig.minCount || tooMany) return "wrong number of arguments (" + std::to_string(n) + ")";
    // Zero is even and passes here; only minCount can demand a first pair.
    if (sig.pairs && n % 2 != 0) return "needs x y pairs, got an odd count (" + std::to_string(n) + ")";
    return std::nullopt;
}

std::optional<std::string> ScriptParser::parseNumbers(const StepSignature& sig, const std::vector<std::string>& tokens,
                                                      ScriptStep& step) {
    if (auto bad = checkCount(sig, tokens.size())) return bad;
    for (const std::string& token : tokens) {
        auto value = toNumber(token);
        if (!value) return "'" + token + "' is not a number";
        if (sig.nonNegative && *value < 0) return "'" + token + "' must not be negative";
        step.numbers.push_back(*value);
    }
    return std::nullopt;
}

std::optional<std::string> ScriptParser::parseWords(const StepSignature& sig, const std::vector<std::string>& tokens,
                                                    ScriptStep& step) {
    if (auto bad = checkCount(sig, tokens.size())) return bad;
    for (const std::string& token : tokens) {
        // An empty list accepts any word, so the flag starts true and the suffix becomes the only
        // test.
        bool allowed = sig.allowed.empty();
        for (const std::string& a : sig.allowed) allowed = allowed || a == token;
        if (!allowed) return "'" + token + "' is not accepted here";
        if (!sig.suffix.empty() && !endsWith(token, sig.suffix)) return "'" + token + "' must end with " + sig.suffix;
        step.words.push_back(token);
    }
    return std::nullopt;
}
