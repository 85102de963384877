// Text form of the settings store: a header line, then one line per key,
//   <type> <key>=<value>
// with type b (0/1), i (decimal int), f (shortest round-trip float) or s (string), and
// backslash escapes for '\\', '=', newline, carriage return and NUL in keys and values.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SettingValue = std::variant<bool, int, float, std::string>;
using SettingsMap = std::map<std::string, SettingValue>;

class SettingsCodec {
public:
    struct Decoded {
        SettingsMap values;
        bool headerOk = false; ///< false: not a settings file at all, values is empty
        size_t badLines = 0;   ///< lines skipped as malformed
    };

    static std::string encode(const SettingsMap& values);
    static Decoded decode(std::string_view text);

private:
    static void escapeInto(std::string& out, std::string_view raw);
    static bool unescapeUntil(std::string_view text, size_t& pos, char stop, std::string& out);
    static bool decodeLine(std::string_view line, SettingsMap& values);
    static bool parseValue(char type, const std::string& raw, SettingValue& value);
    static void encodeValue(std::string& out, const SettingValue& value);
};

} // namespace engine
