/*
 * Converts the player's state to and from the bytes of a .NET binary-formatter graph. Encoding
 * runs ToGraph and then the nrbf writer; decoding runs the nrbf reader and then FromGraph. Both
 * directions pass through VisitMembers, with GraphWriter or GraphReader as the visitor, so the
 * names and their order are shared. Each visitor remembers the records it has handled, which keeps
 * the selected model and its list entry one object. Failures inside the mapping are thrown as
 * Unusable and come back to the caller as an NrbfError.
 */
#include "progress/save/PlayerStateCodec.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "level/LevelConfig.h"
#include "missions/Mission.h"
#include "platform/engine/Logger.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/Reader.h"
#include "progress/nrbf/RuntimeForms.h"
#include "progress/nrbf/Writer.h"
#include "progress/save/MemberReader.h"
#include "progress/save/MemberWriter.h"

namespace rotavo {

using nrbf::ClassObject;
using nrbf::MemberType;
using nrbf::NrbfError;
using nrbf::Null;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::RuntimeForms;
using nrbf::RuntimeType;
using nrbf::Value;
using ClassPtr = std::shared_ptr<ClassObject>;

namespace {

constexpr const char* TYPE_HOLDER = "System.UnitySerializationHolder";

// Thrown inside the mapping only; FromGraph turns it into the error.
struct Unusable {
    NrbfError error;
};

// Builds a class object under the record's own ClassName and lets Reflect fill it through a
// MemberWriter. The error carries offset 0, since a graph being built has no position in a file.
template <class Record>
Value RecordToClass(Record& record) {
    auto object =
        std::make_shared<ClassObject>(std::string(record.ClassName()), SaveTypes::GAME_LIBRARY);
    MemberWriter writer(*object);
    record.Reflect(writer);
    if (!writer.Error().empty()) throw Unusable{{0, object->className, writer.Error()}};
    return object;
}

// A model or mission record; null entries stay null.
template <class Record>
std::vector<Value> RecordsToClasses(const std::vector<std::shared_ptr<Record>>& records,
                                    std::unordered_map<const Record*, Value>& written) {
    std::vector<Value> items;
    for (const auto& record : records) {
        if (!record) {
            items.emplace_back(Null{});
            continue;
        }
        // The map is keyed by the record's address. A record met again reuses the stored value,
        // which holds the same class pointer, so the graph gets one object with two references
        // instead of two copies.
        auto [entry, added] = written.try_emplace(record.get());
        if (added) entry->second = RecordToClass(*record);
        items.push_back(entry->second);
    }
    return items;
}

// Every member of the root, in the file's order: the one list of the state's saved names.
template <class State, class Visitor>
void VisitMembers(State& state, Visitor& visit) {
    // The same calls serve a const state being written and a mutable one being filled; the field's
    // type selects the visitor's overload. Changing a name here changes it for both directions,
    // and older saves would then leave that field at its default.
    visit("isFirstTimeGameServicesAuthentication", state.isFirstTimeGameServicesAuthentication);
    visit("isVirtualJoystickDialogShown", state.isVirtualJoystickDialogShown);
    visit("isGDPRConsentGiven", state.isGDPRConsentGiven);
    visit("timestamp", state.timestamp);
    visit("coins", state.coins);
    visit("awesomeness", state.awesomeness);
    // The selection comes before the list, so its record is converted or read first and the list
    // then finds it in the visitor's map.
    visit("selectedRotavo", state.selectedRotavo);
    visit("BestTime", state.BestTime);
    visit("highScore", state.highScore);
    visit("unlockedLevels", state.unlockedLevels);
    visit("desertCost", state.desertCost);
    visit("scores", state.scores);
    visit("rotavos", state.rotavos);
    visit("IsTutorialShown", state.IsTutorialShown);
    visit("IsSoundMuted", state.IsSoundMuted);
    visit("IsMusicMuted", state.IsMusicMuted);
    visit("missions", state.missions);
    visit("LastMissionType", state.LastMissionType);
    visit("HasPassedTutorial", state.HasPassedTutorial);
    visit("InterstitialAdsDisabled", state.InterstitialAdsDisabled);
}

const RuntimeType& RotavoType() {
    static const RuntimeType type = SaveTypes::GameClass("Rotavo");
    return type;
}
const RuntimeType& MissionType() {
    static const RuntimeType type = SaveTypes::GameClass("Mission");
    return type;
}
const RuntimeType& ScoreType() {
    static const RuntimeType type = RuntimeType::Primitive(PrimitiveType::Int32);
    return type;
}

// The declaration of a member holding one of the runtime's forms: the class an empty one has.
MemberType DeclarationOf(const Value& form) {
    // The form must hold a class object, since std::get throws on any other alternative and the
    // pointer is followed unchecked.
    return MemberType::SystemClass(std::get<ClassPtr>(form)->className);
}

// Visitor that adds one root member per call, with the overload chosen by the field's type.
// Optional and pointer fields are written with a declared type even when their value is null.
class GraphWriter {
public:
    explicit GraphWriter(ClassObject& root) : root(root) {}

    void operator()(const char* name, bool value) { root.Add(name, Primitive::Boolean(value)); }
    void operator()(const char* name, int value) { root.Add(name, Primitive::Int32(value)); }
    void operator()(const char* name, std::int64_t value) {
        root.Add(name, Primitive::Int64(value));
    }
    void operator()(const char* name, float value) { root.Add(name, Primitive::Single(value)); }

    void operator()(const char* name, const std::shared_ptr<Rotavo>& selected) {
        Value value = Null{};
        // A one-item list sends the selected model through the same map as the full list, so both
        // end up sharing one class object. One record in gives one value out, which makes front()
        // valid.
        if (selected)
            value = RecordsToClasses(GlobalPlayerState::RotavoList{selected}, rotavos).front();
        // The declared type is the base class Rotavo, while the value's own class may be a derived
        // one such as UfoRotavo.
        root.Add(name, RotavoType().declaration, value);
    }
    void operator()(const char* name, const std::optional<GlobalPlayerState::LevelList>& levels) {
        static const MemberType declaration =
            DeclarationOf(RuntimeForms::List(SaveTypes::Level(), {}));
        // A missing list becomes null and an empty one becomes a list without items; the reader
        // keeps the two apart in the same way.
        if (!levels) return root.Add(name, declaration, Null{});
        std::vector<Value> items;
        for (LevelConfig::Level level : *levels) items.push_back(Level(level));
        root.Add(name, declaration, RuntimeForms::List(SaveTypes::Level(), std::move(items)));
    }
    void operator()(const char* name, const std::optional<GlobalPlayerState::ScoreTable>& scores) {
        // The declaration is taken once from an empty dictionary, so it is the same whether the
        // scores are present or null.
        static const MemberType declaration =
            DeclarationOf(RuntimeForms::Dictionary(SaveTypes::Level(), ScoreType(), {}));
        if (!scores) return root.Add(name, declaration, Null{});
        RuntimeForms::Pairs pairs;
        for (const auto& [level, score] : *scores)
            pairs.emplace_back(Level(level), Primitive::Int32(score));
        root.Add(name, declaration,
                 RuntimeForms::Dictionary(SaveTypes::Level(), ScoreType(), std::move(pairs)));
    }
    void operator()(const char* name, const std::optional<GlobalPlayerState::RotavoList>& list) {
        AddList(name, RotavoType(), list, rotavos);
    }
    void operator()(const char* name, const std::optional<GlobalPlayerState::MissionList>& list) {
        AddList(name, MissionType(), list, missions);
    }
    // The last mission's class, as a reference to the type.
    void operator()(const char* name, const std::string& typeName) {
        Value value = Null{};
        // An empty name is stored as null, and on reading a null leaves the field as it was.
        if (!typeName.empty())
            value = RuntimeForms::TypeReference(typeName, SaveTypes::GAME_LIBRARY);
        root.Add(name, MemberType::SystemClass(TYPE_HOLDER), value);
    }

private:
    static Value Level(LevelConfig::Level level) {
        return RuntimeForms::Enum(SaveTypes::Level(), static_cast<int>(level));
    }

    template <class Record>
    void AddList(const char* name, const RuntimeType& item,
                 const std::optional<std::vector<std::shared_ptr<Record>>>& list,
                 std::unordered_map<const Record*, Value>& written) {
        // The class name comes from an empty list of the same item type, so a null list is still
        // declared correctly.
        MemberType declaration = DeclarationOf(RuntimeForms::List(item, {}));
        if (!list) return root.Add(name, declaration, Null{});
        root.Add(name, declaration, RuntimeForms::List(item, RecordsToClasses(*list, written)));
    }

    ClassObject& root;
    // The keys are plain addresses, so the state must keep its records alive while the graph is
    // written. Both maps last for one ToGraph call.
    std::unordered_map<const Rotavo*, Value> rotavos;
    std::unordered_map<const Mission*, Value> missions;
};

// Visitor that fills one state field per call from the root's members. A missing member leaves the
// field at its default, while one of the wrong form throws Unusable and ends the whole read.
class GraphReader {
public:
    GraphReader(const SaveTypes& types, const ClassObject& root) : types(types), root(root) {
        for (const nrbf::Member& member : root.members) {
            // Names are reduced in the same way as in MemberReader, and the first of two equal
            // plain names wins. The pointers lead into the root, which must stay unchanged while
            // reading.
            members.try_emplace(MemberReader::PlainName(member.name), &member.value);
        }
    }

    void operator()(const char* name, bool& field) {
        if (auto* value = Primitive(name, PrimitiveType::Boolean, "a boolean"))
            field = value->AsBool();
    }
    void operator()(const char* name, int& field) {
        // Only a stored Int32 is accepted here, unlike in MemberReader, which takes other widths
        // that fit. The narrowing cast therefore loses nothing.
        if (auto* value = Primitive(name, PrimitiveType::Int32, "a 32-bit integer")) {
            field = static_cast<int>(value->AsInt64());
        }
    }
    void operator()(const char* name, std::int64_t& field) {
        if (auto* value = Primitive(name, PrimitiveType::Int64, "a 64-bit integer"))
            field = value->AsInt64();
    }
    void operator()(const char* name, float& field) {
        if (auto* value = Primitive(name, PrimitiveType::Single, "a 32-bit number")) {
            field = static_cast<float>(value->AsDouble());
        }
    }
    void operator()(const char* name, std::shared_ptr<Rotavo>& selected) {
        const Value* value = Find(name);
        // A null selection counts as a missing one, so the state's own default stays.
        if (!value || std::holds_alternative<Null>(*value)) return;
        selected = ReadRecord<Rotavo>(*value, types.rotavo, "a model");
    }
    void operator()(const char* name, std::optional<GlobalPlayerState::LevelList>& levels) {
        auto items = List(name);
        if (!items) return;
        // emplace starts an empty list, so default contents are replaced and not added to.
        levels.emplace();
        for (const Value& item : *items) levels->push_back(Level(name, item));
    }
    void operator()(const char* name, std::optional<GlobalPlayerState::ScoreTable>& scores) {
        const Value* value = Find(name);
        if (!value || std::holds_alternative<Null>(*value)) return;
        auto pairs = RuntimeForms::DictionaryPairs(*value);
        if (!pairs) Fail(name, "is not a dictionary");
        scores.emplace();
        // When a level occurs twice among the pairs, the later score overwrites the earlier one.
        for (const auto& [key, score] : *pairs) {
            auto* number = std::get_if<nrbf::Primitive>(&score);
            if (!number || number->Type() != PrimitiveType::Int32) {
                Fail(name, "holds a score that is not a 32-bit integer");
            }
            (*scores)[Level(name, key)] = static_cast<int>(number->AsInt64());
        }
    }
    void operator()(const char* name, std::optional<GlobalPlayerState::RotavoList>& list) {
        ReadList(name, list, types.rotavo, "a model");
    }
    void operator()(const char* name, std::optional<GlobalPlayerState::MissionList>& list) {
        ReadList(name, list, types.mission, "a mission");
    }
    void operator()(const char* name, std::string& typeName) {
        const Value* value = Find(name);
        if (!value || std::holds_alternative<Null>(*value)) return;
        auto type = RuntimeForms::ReferencedType(*value);
        if (!type) Fail(name, "is not a type reference");
        typeName = *type;
    }

private:
    // Reports the class object at fault with its offset, so a damaged record can be found in the
    // file.
    [[noreturn]] void Fail(const ClassObject& where, std::string message) const {
        throw Unusable{{where.offset, where.className, std::move(message)}};
    }
    // Problems with a root member are reported at the root's offset, with the member's name in the
    // message.
    [[noreturn]] void Fail(const char* member, std::string message) const {
        Fail(root, "member \"" + std::string(member) + "\" " + message);
    }

    const Value* Find(const char* name) const {
        auto found = members.find(name);
        return found == members.end() ? nullptr : found->second;
    }

    // Tells two cases apart: a missing member gives nullptr and keeps the default, while a member
    // that is present with another type, or null, throws.
    const nrbf::Primitive* Primitive(const char* name, PrimitiveType type, const char* what) const {
        const Value* value = Find(name);
        if (!value) return nullptr;
        auto* primitive = std::get_if<nrbf::Primitive>(value);
        if (!primitive || primitive->Type() != type) Fail(name, std::string("is not ") + what);
        return primitive;
    }

    std::optional<std::vector<Value>> List(const char* name) const {
        const Value* value = Find(name);
        if (!value || std::holds_alternative<Null>(*value)) return std::nullopt;
        // Fail does not return, so the items are known to exist past the check.
        auto items = RuntimeForms::ListItems(*value);
        if (!items) Fail(name, "is not a list");
        return items;
    }

    LevelConfig::Level Level(const char* name, const Value& value) const {
        auto number = RuntimeForms::EnumValue(value);
        // The name count is the upper bound, which requires levels numbered from 0 without gaps.
        // With three names, 0 to 2 pass and 3 fails; the check has to come before the cast to the
        // enumeration.
        if (!number || *number < 0 ||
            *number >= static_cast<int>(platform::EnumNames<LevelConfig::Level>::names.size())) {
            Fail(name, "holds a value that is no level");
        }
        return static_cast<LevelConfig::Level>(*number);
    }

    template <class Record, class Factory>
    void ReadList(const char* name, std::optional<std::vector<std::shared_ptr<Record>>>& list,
                  const Factory& factory, const char* what) {
        auto items = List(name);
        if (!items) return;
        // The list is created before its items are looked at, so one holding only nulls becomes an
        // empty list and not a missing one.
        list.emplace();
        for (const Value& item : *items) {
            // The runtime's lists may hold nulls; the game's never do.
            if (std::holds_alternative<Null>(item)) continue;
            list->push_back(ReadRecord<Record>(item, factory, what));
        }
    }

    // One record per class object: a second reference to it gives the same record.
    template <class Record, class Factory>
    std::shared_ptr<Record> ReadRecord(const Value& value, const Factory& factory,
                                       const char* what) {
        // Looks the class object up by address, and only on a first meeting creates the record
        // through the factory and fills it. Returning the known record for a repeated reference is
        // what makes the selection and its list entry the same pointer.
        auto* object = std::get_if<ClassPtr>(&value);
        if (!object || !*object)
            Fail(root, std::string("a member that should hold ") + what + " holds none");
        auto known = records.find(object->get());
        if (known != records.end()) {
            // The kind guards the cast below, because the stored pointer has lost its type.
            // Callers reading the same sort of record must pass equal text: "a model" is used for
            // both the selection and the list.
            if (known->second.kind != what)
                Fail(**object, std::string("the record is not ") + what);
            return std::static_pointer_cast<Record>(known->second.record);
        }
        // The factory may be empty or return null for a class name it does not know; both end in
        // the failure below.
        std::shared_ptr<Record> record = factory ? factory((*object)->className) : nullptr;
        if (!record)
            Fail(**object,
                 "class \"" + (*object)->className + "\" is not " + what + " the game knows");
        MemberReader reader(**object);
        record->Reflect(reader);
        // The reader collects its error instead of throwing, so it has to be checked before the
        // record is kept.
        if (!reader.Error().empty()) Fail(**object, reader.Error());
        records.emplace(object->get(), Known{record, what});
        return record;
    }

    // Holds models and missions in one map. The shared_ptr<void> still owns the record, and kind
    // views a string literal, which outlives the reader.
    struct Known {
        std::shared_ptr<void> record;
        std::string_view kind;
    };

    const SaveTypes& types;
    const ClassObject& root;
    std::unordered_map<std::string, const Value*> members;
    std::unordered_map<const ClassObject*, Known> records;
};

// The selected model is one of the player's own, written once and shared with the list. A
// damaged graph can name another record: the listed one of the same id takes its place, or,
// when there is none, the selection is left to the state's own default (the first owned model).
void SelectAmongOwned(GlobalPlayerState& state) {
    if (!state.selectedRotavo) return;
    static const GlobalPlayerState::RotavoList none;
    // A missing list is treated as an empty one, which the static stands for without copying the
    // player's list.
    const GlobalPlayerState::RotavoList& owned = state.rotavos ? *state.rotavos : none;
    // This compares pointers, not ids: a separate record with the same id does not count as owned
    // and goes on to the search below.
    if (std::find(owned.begin(), owned.end(), state.selectedRotavo) != owned.end()) return;
    // The id is copied because the selection is replaced before the warning uses it, and that may
    // free the old record.
    const std::string id = state.selectedRotavo->Id();
    auto same = std::find_if(owned.begin(), owned.end(),
                             [&](const auto& model) { return model && model->Id() == id; });
    state.selectedRotavo = same != owned.end() ? *same : nullptr;
    platform::Logger::Warning("GPS> The selected model \"" + id +
                              "\" is not one of the player's models; " +
                              (state.selectedRotavo ? "using the listed record of that model"
                                                    : "selecting the first owned model"));
}

}  // namespace

// GraphReader refers to these types, and Decode asks them which class names a save may hold, so
// they live as long as the codec.
PlayerStateCodec::PlayerStateCodec(SaveTypes types) : types(std::move(types)) {}

// Gives the root class object, or Null with the error set when a field has no form in the file.
// The error is not touched on success.
Value PlayerStateCodec::ToGraph(const GlobalPlayerState& state, NrbfError& error) const {
    auto root = std::make_shared<ClassObject>(ROOT_CLASS, SaveTypes::GAME_LIBRARY);
    try {
        GraphWriter writer(*root);
        VisitMembers(state, writer);
    } catch (const Unusable& unusable) {
        error = unusable.error;
        return Null{};
    }
    return root;
}

std::unique_ptr<GlobalPlayerState> PlayerStateCodec::FromGraph(const Value& root,
                                                               NrbfError& error) const {
    auto* object = std::get_if<ClassPtr>(&root);
    // The name must match exactly. A null class pointer is caught first, so the name and offset
    // are read only from a real object.
    if (!object || !*object || (*object)->className != ROOT_CLASS) {
        std::string found =
            object && *object ? "class \"" + (*object)->className + "\"" : std::string("no class");
        error = {object && *object ? (*object)->offset : 0, "root",
                 "the root is " + found + ", not " + ROOT_CLASS};
        return nullptr;
    }
    // The state starts with its defaults, which stay for members the graph lacks. After a failure
    // the partly filled state is destroyed and the caller gets nullptr.
    auto state = std::make_unique<GlobalPlayerState>();
    try {
        GraphReader reader(types, **object);
        VisitMembers(*state, reader);
    } catch (const Unusable& unusable) {
        error = unusable.error;
        return nullptr;
    }
    // Runs after the visit, because it needs both the selection and the complete list of models.
    SelectAmongOwned(*state);
    return state;
}

std::vector<std::uint8_t> PlayerStateCodec::Encode(const GlobalPlayerState& state,
                                                   NrbfError& error) const {
    Value graph = ToGraph(state, error);
    // ToGraph returns Null only on failure and has set the error by then; the empty result passes
    // that on.
    if (std::holds_alternative<Null>(graph)) return {};
    nrbf::WriteResult written = nrbf::Writer().Write(graph);
    if (written.Ok()) return std::move(written.bytes);
    error = *written.error;
    return {};
}

std::unique_ptr<GlobalPlayerState> PlayerStateCodec::Decode(std::span<const std::uint8_t> bytes,
                                                            NrbfError& error) const {
    nrbf::ReadOptions options;
    // The reader asks this callback about class names, and types decides. It captures this, so the
    // options must not outlive the codec; here they end with the call.
    options.allowClass = [this](const std::string& name) { return types.AllowsInSave(name); };
    nrbf::ReadResult read = nrbf::Reader(options).Read(bytes);
    if (!read.Ok()) {
        error = *read.error;
        return nullptr;
    }
    // Bytes that parse can still be refused here, for a wrong root class or a member of the wrong
    // form.
    return FromGraph(read.root, error);
}

}  // namespace rotavo
