/*
 * Reads the physics settings from JSON and keeps the table of which layers collide.
 * LoadFromContent fetches the text and passes it to Parse, which starts from the defaults and lets
 * SettingsReader overwrite the values that prove valid. Problems are collected in a ContentReport
 * instead of stopping the load, so the caller gets usable settings even from a missing or broken
 * file.
 */
#include "platform/physics/PhysicsSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"

namespace rotavo::platform {

using nlohmann::json;

namespace {

// Guards both the array index and the bit shift in the mask code. It also rejects the -1 that
// ReadLayer returns on failure.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < Layers::COUNT;
}

// Each reader method either stores a checked value or reports the problem and leaves the setting
// alone, so one bad entry does not stop the rest from being read.
class SettingsReader {
public:
    SettingsReader(const std::string& file, ContentReport& report) : file_(file), report_(report) {}

    void Read(const json& document, PhysicsSettings& settings) {
        if (!document.is_object()) {
            report_.Add(file_, "", "expected an object of physics settings");
            return;
        }
        for (const auto& [key, value] : document.items()) {
            std::string at = "/" + key;
            if (key == "gravity")
                ReadVector(value, at, settings.gravity);
            else if (key == "velocityIterations")
                ReadIterations(value, at, settings.velocityIterations);
            else if (key == "positionIterations")
                ReadIterations(value, at, settings.positionIterations);
            else if (key == "queriesHitTriggers")
                ReadBool(value, at, settings.queriesHitTriggers);
            else if (key == "queriesStartInColliders")
                ReadBool(value, at, settings.queriesStartInColliders);
            else if (key == "ignoredLayerCollisions")
                ReadIgnoredPairs(value, at, settings);
            else
                report_.Add(file_, at, "unknown setting \"" + key + "\"");
        }
    }

private:
    void ReadVector(const json& value, const std::string& at, Vector2& out) {
        constexpr float MAX_GRAVITY = 1000.f;  // metres per second squared, either way
        std::optional<float> x, y;
        // Anything but an array of two leaves x and y empty, so a wrong shape and a wrong element
        // end in the same message.
        if (value.is_array() && value.size() == 2) x = JsonFloat(value[0]), y = JsonFloat(value[1]);
        if (!x || !y)
            report_.Add(file_, at, "expected [x, y]");
        else if (std::fabs(*x) > MAX_GRAVITY || std::fabs(*y) > MAX_GRAVITY)
            report_.Add(file_, at, value.dump() + " is out of range (from -1000 to 1000)");
        else
            out = {*x, *y};
    }
    void ReadIterations(const json& value, const std::string& at, int& out) {
        // The range is checked as a double, so a huge integer such as 5000000000 is refused before
        // it could be narrowed to int. A value written as 8.0 is refused too, because JSON parsing
        // makes it a float.
        if (value.is_number_integer() && value.get<double>() >= 1 && value.get<double>() <= 100)
            out = value.get<int>();
        else
            report_.Add(file_, at, "expected a whole number from 1 to 100");
    }
    void ReadBool(const json& value, const std::string& at, bool& out) {
        if (value.is_boolean())
            out = value.get<bool>();
        else
            report_.Add(file_, at, "expected true or false");
    }
    // Layers collide unless listed, so each valid pair only switches collisions off. A faulty pair
    // is reported and skipped, and the pairs after it still count.
    void ReadIgnoredPairs(const json& value, const std::string& at, PhysicsSettings& settings) {
        if (!value.is_array()) {
            report_.Add(file_, at, "expected an array of [layer, layer] pairs");
            return;
        }
        for (size_t i = 0; i < value.size(); ++i) {
            std::string pairAt = at + "/" + std::to_string(i);
            const json& pair = value[i];
            if (!pair.is_array() || pair.size() != 2) {
                report_.Add(file_, pairAt, "expected a pair of layer names");
                continue;
            }
            // Both names are read before either is checked, so a pair with two unknown layers gets
            // two reports.
            int a = ReadLayer(pair[0], pairAt + "/0");
            int b = ReadLayer(pair[1], pairAt + "/1");
            if (ValidLayer(a) && ValidLayer(b)) settings.SetLayersCollide(a, b, false);
        }
    }
    int ReadLayer(const json& value, const std::string& at) {
        if (!value.is_string()) {
            report_.Add(file_, at, "expected a layer name");
            return -1;
        }
        int layer = Layers::NameToLayer(value.get<std::string>());
        if (layer < 0) report_.Add(file_, at, "unknown layer \"" + value.get<std::string>() + "\"");
        return layer;
    }

    // Held by reference: the file name and report passed in must outlive the reader, which Parse
    // ensures by using it within one statement.
    const std::string& file_;
    ContentReport& report_;
};

}  // namespace

std::array<std::uint32_t, Layers::COUNT> PhysicsSettings::AllCollide() {
    std::array<std::uint32_t, Layers::COUNT> masks;
    masks.fill(0xFFFFFFFFu);
    return masks;
}

// Layers out of range collide with nothing. For 3 and 5 it reads bit 5 of mask 3; the symmetry
// kept by SetLayersCollide makes the other half redundant.
bool PhysicsSettings::LayersCollide(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (collisionMasks[static_cast<size_t>(a)] >> b) & 1u;
}

// Writes both halves to keep the table symmetric: switching off 3 and 5 clears bit 5 of mask 3 and
// bit 3 of mask 5. With equal layers the same bit is simply written twice.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    auto set = [collide](std::uint32_t& mask, int bit) {
        mask = collide ? (mask | (1u << bit)) : (mask & ~(1u << bit));
    };
    set(collisionMasks[static_cast<size_t>(a)], b);
    set(collisionMasks[static_cast<size_t>(b)], a);
}

PhysicsSettings PhysicsSettings::Parse(std::string_view text, const std::string& file,
                                       ContentReport& report) {
    PhysicsSettings settings;
    if (auto document = ParseJson(text, file, report))
        SettingsReader(file, report).Read(*document, settings);
    return settings;
}

PhysicsSettings PhysicsSettings::LoadFromContent(ContentReport* report) {
    ContentReport local;
    // Without a caller's report, problems gather in the local one and are logged at the end. With
    // one, the local report stays empty and the caller has to deal with the problems.
    ContentReport& target = report ? *report : local;
    const std::string file = "content/" + std::string(FILE);
    std::string error;
    PhysicsSettings settings;
    if (auto text = FileSystem::ReadAll(ContentFolder::Resolve(std::string(FILE)), &error))
        settings = Parse(*text, file, target);
    else
        target.Add(file, "", error + " (the built-in physics settings are used)");
    local.Log();
    return settings;
}

}  // namespace rotavo::platform
