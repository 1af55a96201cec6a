#pragma once

#include <string>
#include <string_view>

namespace rotavo::platform {

// The key-value preference store: small settings and counters kept in "preferences.json" in the
// data folder, guarded like the save file (a backup of the previous file; a damaged one set
// aside). Loaded on first use; an entry that cannot be read is left out with a warning and the
// rest kept. Changes stay in memory until Save(). Each key holds one typed value, and reading it
// as another type gives the default, as if it were absent.
class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Encodes the whole store now and writes it to its file on the writer thread
    // (BackgroundWriter), so the caller never waits for the disk. A write that fails is logged
    // as an error with the file and the reason; the values stay in memory for the next save.
    static void Save();
    // Forgets what is in memory; the next use reads the file again (after a change of the data
    // folder, or to look at what a restart would see).
    static void Reload();

    static constexpr const char* FILE_NAME = "preferences.json";
};

}  // namespace rotavo::platform
