// The client half's check: a settings file after its writer was killed must read back whole,
// the last complete save with the key the writer keeps changing.
#pragma once

#include <string>

class SettingsCheck {
public:
    /// "" when the file at path decodes cleanly and holds key; else what is wrong.
    static std::string problemWith(const std::string& path, const std::string& key);
};
