/*
 * Stores timer start instants as a one-record object graph and reads them back. On save, ToGraph
 * builds the record, Encode turns it into bytes and BackgroundWriter takes them. On load,
 * GuardedFile offers stored bytes to Decode, which checks the root class, the member and each
 * entry before it returns anything. A file is taken whole or refused whole, and Load answers with
 * empty timers when no copy passes.
 */
#include "progress/save/TimerFile.h"

#include "platform/engine/Logger.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/FileSystem.h"
#include "platform/files/GuardedFile.h"
#include "progress/TimerData.h"
#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/Reader.h"
#include "progress/nrbf/RuntimeForms.h"
#include "progress/nrbf/Writer.h"
#include "progress/save/MemberReader.h"
#include "progress/save/SaveTypes.h"

namespace rotavo {

using nrbf::ClassObject;
using nrbf::NrbfError;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::RuntimeForms;
using nrbf::RuntimeType;
using nrbf::Value;
using platform::GuardedFile;

namespace {

constexpr const char* UNABLE_TO_LOAD = "Unable to load TimerData, creating a new one instead";
// ToGraph writes this name and Decode searches for it. If it changed, files written earlier would
// still decode, but with no timers in them, because a missing member counts as empty.
constexpr const char* MEMBER = "TimerValues";
// 9999-12-31 23:59:59.9999999, the last instant a count of ticks may name.
constexpr std::int64_t LAST_TICK = 3'155'378'975'999'999'999;

}  // namespace

std::unique_ptr<TimerData> TimerFile::Load(const std::filesystem::path& file) {
    std::unique_ptr<TimerData> data;
    // Besides judging the bytes, this leaves the decoded timers in data, which Load returns once a
    // copy has been accepted.
    auto accept = [&](std::span<const std::uint8_t> bytes, std::string& error) {
        NrbfError problem;
        data = Decode(bytes, problem);
        if (!data) error = problem.Describe();
        return data != nullptr;
    };
    bool present = platform::FileSystem::Exists(file) ||
                   platform::FileSystem::Exists(GuardedFile::BackupOf(file));
    // The path is needed only as a sign of success: when it is not empty, accept has already
    // filled data.
    if (!GuardedFile::Load(file, accept, "Unable to read a timer file").empty()) return data;
    // Said only when neither the file nor its backup could be used.
    if (present) platform::Logger::Warning(UNABLE_TO_LOAD);
    return std::make_unique<TimerData>();
}

void TimerFile::Save(const TimerData& data, const std::filesystem::path& file) {
    NrbfError problem;
    std::vector<std::uint8_t> bytes = Encode(data, problem);
    // The timers stay in memory either way; the next reset tries again.
    std::string failure = "Unable to save the timers to '" + file.string() + "'";
    // An encoded timer file has at least its root record, even with no timers, so empty bytes can
    // only mean failure.
    if (bytes.empty()) {
        platform::Logger::Error(failure + ": " + problem.Describe());
        return;
    }
    platform::BackgroundWriter::Save(file, std::move(bytes), std::move(failure));
}

// Ids become string keys and starts 64-bit primitives, the two forms Decode insists on. The range
// of a start is not tested here, so callers need to keep it within 0 to LAST_TICK for the file to
// load again.
Value TimerFile::ToGraph(const TimerData& data) {
    RuntimeForms::Pairs pairs;
    for (const auto& [id, start] : data.TimerValues)
        pairs.emplace_back(id, Primitive::Int64(start));
    auto root = std::make_shared<ClassObject>(TimerData::CLASS_NAME, SaveTypes::GAME_LIBRARY);
    root->Add(MEMBER, RuntimeForms::Dictionary(RuntimeType::String(),
                                               RuntimeType::Primitive(PrimitiveType::Int64),
                                               std::move(pairs)));
    return root;
}

std::vector<std::uint8_t> TimerFile::Encode(const TimerData& data, NrbfError& error) {
    nrbf::WriteResult written = nrbf::Writer().Write(ToGraph(data));
    if (written.Ok()) return std::move(written.bytes);
    error = *written.error;
    return {};
}

std::unique_ptr<TimerData> TimerFile::Decode(std::span<const std::uint8_t> bytes,
                                             NrbfError& error) {
    nrbf::ReadOptions options;
    // The reader is given the timer file's own class list, which is narrower than the one for
    // player states.
    options.allowClass = SaveTypes::AllowsInTimers;
    nrbf::ReadResult read = nrbf::Reader(options).Read(bytes);
    if (!read.Ok()) {
        error = *read.error;
        return nullptr;
    }
    auto data = std::make_unique<TimerData>();
    auto* root = std::get_if<std::shared_ptr<ClassObject>>(&read.root);
    // A root that is no object, a null pointer and a different class name are refused alike. The
    // error carries the object's offset when there is an object, otherwise 0.
    if (!root || !*root || (*root)->className != TimerData::CLASS_NAME) {
        error = {root && *root ? (*root)->offset : 0, "root",
                 std::string("the root is not a ") + TimerData::CLASS_NAME};
        return nullptr;
    }
    const ClassObject& object = **root;
    const Value* member = nullptr;
    for (const nrbf::Member& candidate : object.members) {
        // Compares the plain form of the stored name and stops at the first match.
        if (MemberReader::PlainName(candidate.name) == MEMBER) {
            member = &candidate.value;
            break;
        }
    }
    // A missing or null dictionary means no timers rather than damage, so the empty record is a
    // success and Load accepts it.
    if (!member || std::holds_alternative<nrbf::Null>(*member)) return data;
    auto pairs = RuntimeForms::DictionaryPairs(*member);
    if (!pairs) {
        error = {object.offset, object.className, "member \"TimerValues\" is not a dictionary"};
        return nullptr;
    }
    for (const auto& [key, value] : *pairs) {
        auto* id = std::get_if<std::string>(&key);
        auto* start = std::get_if<Primitive>(&value);
        // One bad entry refuses the whole file; the timers gathered so far are dropped with data.
        if (!id || !start || start->Type() != PrimitiveType::Int64) {
            error = {object.offset, object.className,
                     "member \"TimerValues\" holds an entry that is not a timer id and a 64-bit "
                     "start"};
            return nullptr;
        }
        // Both ends are valid: 0 and LAST_TICK pass, while -1 and LAST_TICK + 1 are refused.
        if (start->AsInt64() < 0 || start->AsInt64() > LAST_TICK) {
            error = {object.offset, object.className,
                     "member \"TimerValues\" starts \"" + *id + "\" at " +
                         std::to_string(start->AsInt64()) + ", which is no date"};
            return nullptr;
        }
        // If an id occurs twice in the pairs, the later start replaces the earlier one.
        data->TimerValues[*id] = start->AsInt64();
    }
    return data;
}

}  // namespace rotavo
