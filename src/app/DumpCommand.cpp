/*
 * Prints a save or timer file as indented JSON. The bytes are decoded into the game's own state,
 * turned back into a graph of records, and that graph is walked recursively to build the JSON.
 * Going through the decoder means that a file it rejects yields an error instead of partial
 * output. Lists, dictionaries, type references and enumerations are recognised before the general
 * record form, so they appear as plain values.
 */
#include "app/DumpCommand.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/files/GuardedFile.h"
#include "progress/GlobalPlayerState.h"
#include "progress/TimerData.h"
#include "progress/Timers.h"
#include "progress/nrbf/ArrayObject.h"
#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/RuntimeForms.h"
#include "progress/save/PlayerStateCodec.h"
#include "progress/save/SaveTypes.h"
#include "progress/save/TimerFile.h"

namespace rotavo {
namespace {

using Json = nlohmann::ordered_json;
using nrbf::ClassObject;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::RuntimeForms;
using nrbf::Value;
using ClassPtr = std::shared_ptr<ClassObject>;

// Unsigned 64-bit values have their own case because those above the signed maximum would not fit
// the signed path that the remaining types share.
Json PrimitiveJson(const Primitive& value) {
    switch (value.Type()) {
        case PrimitiveType::Boolean:
            return value.AsBool();
        case PrimitiveType::Single:
        case PrimitiveType::Double:
            return value.AsDouble();
        case PrimitiveType::UInt64:
            return value.AsUInt64();
        default:
            return value.AsInt64();
    }
}

// An enumeration by its value's name where the game knows it.
Json EnumJson(const ClassObject& box, std::int32_t number) {
    // The number is used as an index into the names: with three names, 2 gives the last one, while
    // 3 or -1 is printed as a number.
    auto names = SaveTypes::EnumNames(box.className);
    if (number >= 0 && static_cast<std::size_t>(number) < names.size()) {
        return std::string(names[static_cast<std::size_t>(number)]);
    }
    return number;
}

Json ToJson(const Value& value);

// The ordered JSON type keeps insertion order, so the class name comes first and the members
// follow in record order. Together with ToJson this recurses through references without
// remembering visited objects: a shared record is printed at each place that refers to it, and the
// graph must have no cycles.
Json ClassJson(const ClassObject& object) {
    Json json = Json::object();
    json["class"] = object.className;
    for (const nrbf::Member& member : object.members) json[member.name] = ToJson(member.value);
    return json;
}

Json ToJson(const Value& value) {
    if (auto* primitive = std::get_if<Primitive>(&value)) return PrimitiveJson(*primitive);
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* array = std::get_if<std::shared_ptr<nrbf::ArrayObject>>(&value)) {
        Json items = Json::array();
        // A null array pointer gives an empty list, while a null object below gives JSON null.
        if (*array) {
            for (const Value& item : (*array)->items) items.push_back(ToJson(item));
        }
        return items;
    }
    auto* object = std::get_if<ClassPtr>(&value);
    if (!object || !*object) return nullptr;
    // Lists and dictionaries are class objects too, so these tests must come before ClassJson,
    // which would print their internal members instead of their contents.
    if (auto items = RuntimeForms::ListItems(value)) {
        Json list = Json::array();
        for (const Value& item : *items) list.push_back(ToJson(item));
        return list;
    }
    if (auto pairs = RuntimeForms::DictionaryPairs(value)) {
        Json table = Json::object();
        for (const auto& [key, entry] : *pairs) {
            Json name = ToJson(key);
            // JSON keys must be strings, so a key of another kind is written as its JSON text: the
            // number 3 becomes "3".
            table[name.is_string() ? name.get<std::string>() : name.dump()] = ToJson(entry);
        }
        return table;
    }
    if (auto type = RuntimeForms::ReferencedType(value)) return *type;
    // A value type that is not an enumeration falls through and is printed as a record.
    if ((*object)->valueType) {
        if (auto number = RuntimeForms::EnumValue(value)) return EnumJson(**object, *number);
    }
    return ClassJson(**object);
}

Json StateJson(const GlobalPlayerState& state, const Value& graph) {
    Json json = ClassJson(*std::get<ClassPtr>(graph));
    // The index counts from 0 and replaces anything already stored under that name. If no entry
    // matches, the JSON stays as the graph gave it.
    if (state.selectedRotavo && state.rotavos) {
        for (std::size_t i = 0; i < state.rotavos->size(); ++i) {
            if ((*state.rotavos)[i] == state.selectedRotavo) json["selectedRotavo"] = i;
        }
    }
    return json;
}

}  // namespace

int RunDumpCommand(const CommandLine& line) {
    return RunDumpCommand(line, std::cout, std::cerr);
}

int RunDumpCommand(const CommandLine& line, std::ostream& out, std::ostream& err) {
    // Any tool other than SaveDump is treated as the timer dump, so the caller must have ruled out
    // None.
    bool save = line.tool == CommandLine::Tool::SaveDump;
    std::filesystem::path file = !line.toolFile.empty() ? std::filesystem::path(line.toolFile)
                                 : save                 ? GlobalPlayerState::GetSaveFilePath()
                                        : platform::DataFolder::Resolve(Timers::TIMER_DATA_FILE);
    std::string error;
    std::optional<std::string> text =
        platform::FileSystem::ReadAll(file, &error, platform::GuardedFile::MAX_BYTES);
    if (!text) {
        err << "rotavo: " << error << '\n';
        return 1;
    }
    // The span only views the text's memory, so `text` has to outlive the decoding.
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
    nrbf::NrbfError problem;
    // Stays null until a dump succeeds, which makes it the failure mark for both branches; a
    // successful dump is an object, never null.
    Json json;
    if (save) {
        PlayerStateCodec codec;
        auto state = codec.Decode(bytes, problem);
        // Encoding can fail after a good decode, so a null graph counts as a failure as well.
        Value graph = state ? codec.ToGraph(*state, problem) : Value{};
        if (state && !std::holds_alternative<nrbf::Null>(graph)) json = StateJson(*state, graph);
    } else if (auto timers = TimerFile::Decode(bytes, problem)) {
        json = ClassJson(*std::get<ClassPtr>(TimerFile::ToGraph(*timers)));
    }
    if (json.is_null()) {
        err << "rotavo: cannot read '" << file.string() << "': " << problem.Describe() << '\n';
        return 1;
    }
    out << json.dump(2) << '\n';
    return 0;
}

}  // namespace rotavo
