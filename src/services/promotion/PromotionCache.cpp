/*
 * Turns a PromotionData record into the save file's binary format and back, and keeps those bytes
 * in a file. Write goes through Encode, ToGraph and the nrbf writer; Read goes through the nrbf
 * reader, Decode and FromGraph. ToGraph and FromGraph name the members separately, so a member
 * added to one must be added to the other. Failures inside the mapping travel as an exception that
 * Encode and Decode turn into the error text.
 */
#include "services/promotion/PromotionCache.h"

#include <memory>
#include <set>
#include <string_view>

#include "platform/files/FileSystem.h"
#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/Reader.h"
#include "progress/nrbf/RuntimeForms.h"
#include "progress/nrbf/Writer.h"
#include "progress/save/MemberReader.h"
#include "progress/save/MemberWriter.h"
#include "progress/save/SaveTypes.h"

namespace rotavo {

namespace {

using nrbf::ClassObject;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Value;
using ClassPtr = std::shared_ptr<ClassObject>;

constexpr const char* PROMOTIONS = "promotions";
// DateTimeKind.Local in the top two bits of a stored date.
constexpr std::uint64_t LOCAL_KIND = 2ull << 62;
// The low 62 bits of a stored date, which hold the ticks; the two bits above them hold the kind.
constexpr std::uint64_t TICKS_MASK = (1ull << 62) - 1;

// Thrown inside the mapping only; Encode and Decode turn it into the error.
struct Unusable {
    std::string reason;
};

// The record's own Reflect names the members, so the stored names follow the field names in
// PromotionData.h and renaming a field there changes the file format. The writer collects its
// error while visiting, hence the check afterwards.
template <class Record>
ClassPtr RecordToClass(Record& record) {
    auto object = std::make_shared<ClassObject>(Record::CLASS_NAME, SaveTypes::GAME_LIBRARY);
    MemberWriter writer(*object);
    record.Reflect(writer);
    if (!writer.Error().empty()) throw Unusable{writer.Error()};
    return object;
}

// Refuses a missing member, a value of another kind, a null object and an object of another class
// with the same message, before the record's Reflect pulls the fields out. `member` serves only
// that message.
template <class Record>
Record ClassToRecord(const Value* value, std::string_view member) {
    const ClassPtr* object = value ? std::get_if<ClassPtr>(value) : nullptr;
    if (!object || !*object || (*object)->className != Record::CLASS_NAME)
        throw Unusable{"member \"" + std::string(member) + "\" is not a " + Record::CLASS_NAME};
    Record record;
    MemberReader reader(**object);
    record.Reflect(reader);
    if (!reader.Error().empty()) throw Unusable{reader.Error()};
    return record;
}

// The type must match exactly: an Int64 where an Int32 is expected is refused. The reference
// points into `root`, so it must not outlive the graph.
const Primitive& PrimitiveMember(const ClassObject& root, const char* member, PrimitiveType type) {
    const Value* value = root.Find(member);
    const Primitive* primitive = value ? std::get_if<Primitive>(value) : nullptr;
    if (!primitive || primitive->Type() != type)
        throw Unusable{std::string("member \"") + member + "\" is missing or of another type"};
    return *primitive;
}

nrbf::RuntimeType PromotionType() {
    return SaveTypes::GameClass(Promotion::CLASS_NAME);
}

// The classes the reader may meet in a cache: the four records, plus the runtime's own forms such
// as the list. A new record type nested in PromotionData needs its name here as well.
bool AllowedClass(const std::string& className) {
    static const std::set<std::string> names{PromotionData::CLASS_NAME,
                                             InterstitialSettings::CLASS_NAME,
                                             CampaignSettings::CLASS_NAME, Promotion::CLASS_NAME};
    return names.contains(className) || nrbf::RuntimeForms::ClassNames().contains(className);
}

// The root is built by hand instead of through PromotionData::Reflect, because Reflect leaves out
// cacheTimestamp, which the cache must keep.
Value ToGraph(const PromotionData& source) {
    PromotionData data = source;  // the visitors take their records by reference
    auto root = std::make_shared<ClassObject>(PromotionData::CLASS_NAME, SaveTypes::GAME_LIBRARY);
    root->Add("interstitialSettings", RecordToClass(data.interstitialSettings));
    root->Add("campaignSettings", RecordToClass(data.campaignSettings));
    std::vector<Value> promotions;
    for (Promotion& promotion : data.promotions) promotions.push_back(RecordToClass(promotion));
    root->Add(PROMOTIONS, nrbf::RuntimeForms::List(PromotionType(), std::move(promotions)));
    root->Add("cacheTimeToLive", Primitive::Int32(data.cacheTimeToLive));
    // Ticks of 5 are stored as 0x8000000000000005; masking first keeps stray high bits from
    // altering the kind. FromGraph applies the same mask and gets 5 back.
    root->Add("cacheTimestamp",
              Primitive::DateTime((static_cast<std::uint64_t>(data.cacheTimestamp) & TICKS_MASK) |
                                  LOCAL_KIND));
    return root;
}

PromotionData FromGraph(const Value& graph) {
    const ClassPtr* root = std::get_if<ClassPtr>(&graph);
    if (!root || !*root || (*root)->className != PromotionData::CLASS_NAME)
        throw Unusable{std::string("the root is not a ") + PromotionData::CLASS_NAME};
    const ClassObject& object = **root;
    PromotionData data;
    data.interstitialSettings = ClassToRecord<InterstitialSettings>(
        object.Find("interstitialSettings"), "interstitialSettings");
    data.campaignSettings =
        ClassToRecord<CampaignSettings>(object.Find("campaignSettings"), "campaignSettings");
    const Value* list = object.Find(PROMOTIONS);
    // A missing member and a member that is no list both end up as nullopt here, so one check
    // covers them.
    auto items = list ? nrbf::RuntimeForms::ListItems(*list) : std::nullopt;
    if (!items) throw Unusable{"member \"promotions\" is not a list"};
    for (const Value& item : *items)
        data.promotions.push_back(ClassToRecord<Promotion>(&item, PROMOTIONS));
    // The cast cannot lose digits, since PrimitiveMember has already insisted on an Int32.
    data.cacheTimeToLive = static_cast<int>(
        PrimitiveMember(object, "cacheTimeToLive", PrimitiveType::Int32).AsInt64());
    data.cacheTimestamp = static_cast<std::int64_t>(
        PrimitiveMember(object, "cacheTimestamp", PrimitiveType::DateTime).Bits() & TICKS_MASK);
    return data;
}

}  // namespace

std::vector<std::uint8_t> PromotionCache::Encode(const PromotionData& data, std::string& error) {
    try {
        nrbf::WriteResult written = nrbf::Writer().Write(ToGraph(data));
        // The explicit move is needed: `bytes` is a member of a local, which a plain return would
        // copy.
        if (written.Ok()) return std::move(written.bytes);
        error = written.error->Describe();
    } catch (const Unusable& unusable) {
        error = unusable.reason;
    }
    // An empty result is the failure signal that Write tests for.
    return {};
}

std::optional<PromotionData> PromotionCache::Decode(std::span<const std::uint8_t> bytes,
                                                    std::string& error) {
    nrbf::ReadOptions options;
    options.allowClass = AllowedClass;
    nrbf::ReadResult read = nrbf::Reader(options).Read(bytes);
    if (!read.Ok()) {
        error = read.error->Describe();
        return std::nullopt;
    }
    try {
        return FromGraph(read.root);
    } catch (const Unusable& unusable) {
        error = unusable.reason;
    }
    return std::nullopt;
}

std::optional<PromotionData> PromotionCache::Read(const std::filesystem::path& file,
                                                  std::string& error) {
    std::optional<std::string> text = platform::FileSystem::ReadAll(file, &error, MAX_BYTES);
    if (!text) return std::nullopt;
    // The span only views `text`, which stays alive until Decode has returned.
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
    return Decode(bytes, error);
}

bool PromotionCache::Write(const PromotionData& data, const std::filesystem::path& file,
                           std::string& error) {
    std::vector<std::uint8_t> bytes = Encode(data, error);
    // Leaves before the file is touched, so a record that cannot be encoded does not disturb the
    // existing cache.
    if (bytes.empty()) return false;
    return platform::FileSystem::WriteAll(
        file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error);
}

}  // namespace rotavo
