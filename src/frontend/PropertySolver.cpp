/*
 * Turns a dotted path into a live value by walking reflected objects. StartObject supplies the
 * first object, ResolveFinalProperty follows every name but the last and leaves that one in
 * `prop`, and ReadValue then asks the object reached for it. The typed readers sit on top and
 * refuse values of the wrong type. A failure comes back as an empty result, so a widget can keep
 * what it shows, and is reported once instead of on each frame.
 */
#include "frontend/PropertySolver.h"

#include <charconv>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

namespace {

// Reads one property by name: the first declaration visited wins, so on a game object the
// first component that declares the name answers.
class PropertyReader final : public Fields {
public:
    // Keeps a view of the name, not a copy, so the text behind it must outlive the reader.
    explicit PropertyReader(std::string_view name) : name_(name) {}

    enum class Found { NOTHING, VALUE, OBJECT };
    Found found = Found::NOTHING;
    FieldValue value;
    ReflectedObject object;

protected:
    // Ordinary fields are passed over, so a path cannot name them: on a DisableByDateRange,
    // "dateRangeActive" can be read but "dateRangeType" cannot.
    void Visit(std::string_view, FieldAccess, FieldFlag) override {}
    bool WantsProperty(std::string_view name) override {
        return found == Found::NOTHING && name == name_;
    }
    void ReceiveProperty(std::string_view, FieldValue received) override {
        found = Found::VALUE;
        value = std::move(received);
    }
    void ReceiveObject(std::string_view, ReflectedObject received) override {
        found = Found::OBJECT;
        object = std::move(received);
    }

private:
    std::string_view name_;
};

// The names are views into `path`, which must outlive them. The result is never empty: "a.b" gives
// "a" and "b", "a." gives "a" and an empty name, and an empty path gives one empty name, so taking
// the last name is valid.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    for (size_t start = 0;;) {
        size_t dot = path.find('.', start);
        names.push_back(path.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) return names;
        start = dot + 1;
    }
}

template <class Number>
std::string ShortestText(Number number) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

std::string TextOf(const FieldValue& value) {
    struct {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return ShortestText(v); }
        std::string operator()(double v) const { return ShortestText(v); }
        std::string operator()(const std::string& v) const { return v; }
    } text;
    return std::visit(text, value);
}

}  // namespace

void PropertySolver::Reflect(Fields& fields) {
    fields.Field("target", target);
    fields.Field("propertyPath", propertyPath);
    fields.Field("realtime", realtime);
    fields.Field("localized", localized);
}

void PropertySolver::OnEnable() {
    // A binding whose target code sets later (a mission card's) waits for it.
    if (realtime && (hasTargetObject_ || target)) Refresh();
}

void PropertySolver::Start() {
    if (!realtime) Refresh();
}

void PropertySolver::Update() {
    if (realtime) Refresh();
}

void PropertySolver::SetTargetObject(ReflectedObject object, std::weak_ptr<const void> lifetime) {
    SetTargetObject(std::move(object), nullptr, std::move(lifetime));
}

// With an owner the record stays alive as long as it is the target; with a null owner only
// `lifetime` tells whether the object may still be called. The fields are set before Refresh,
// which already reads through them, and the cleared sets let the new target report its own
// problems.
void PropertySolver::SetTargetObject(ReflectedObject object, std::shared_ptr<const void> owner,
                                     std::weak_ptr<const void> lifetime) {
    targetObject_ = std::move(object);
    targetOwner_ = std::move(owner);
    targetLifetime_ = std::move(lifetime);
    hasTargetObject_ = true;
    warned_.clear();
    nullPaths_.clear();
    Refresh();
}

void PropertySolver::ClearTargetObject() {
    targetObject_ = nullptr;
    targetOwner_.reset();
    targetLifetime_.reset();
    hasTargetObject_ = false;
    Refresh();
}

// An expired target object gives an empty result and does not fall back to `target`.
ReflectedObject PropertySolver::StartObject() const {
    if (hasTargetObject_) return targetLifetime_.expired() ? ReflectedObject() : targetObject_;
    GameObject* start = target.Get();
    if (!start) return {};
    // The lambda holds a Ref, not the raw pointer, so an object destroyed in the meantime is not
    // touched and simply declares nothing.
    Ref<GameObject> object = start;
    return [object](Fields& fields) {
        if (GameObject* go = object.Get())
            for (const auto& component : go->Components()) component->Reflect(fields);
    };
}

ReflectedObject PropertySolver::ResolveFinalProperty() {
    return ResolveFinalProperty(propertyPath);
}

// For "a.b.c" the loop follows "a" and "b", returns the object behind "b" and sets `prop` to "c".
// A single name skips the loop and returns the start object itself.
ReflectedObject PropertySolver::ResolveFinalProperty(std::string_view path) {
    ReflectedObject current = StartObject();
    if (!current) {
        WarnOnce(path, hasTargetObject_ ? "its target object is gone" : "it has no target");
        return {};
    }
    std::vector<std::string_view> names = SplitPath(path);
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        PropertyReader reader(names[i]);
        current(reader);
        if (reader.found != PropertyReader::Found::OBJECT) {
            WarnOnce(path, reader.found == PropertyReader::Found::NOTHING
                               ? "nothing there declares \"" + std::string(names[i]) + "\""
                               : "\"" + std::string(names[i]) + "\" is a value, not an object");
            return {};
        }
        if (!reader.object) {
            // Debug only: a path through something not there yet is normal in a menu, so the
            // line is written when it starts, not every frame.
            if (nullPaths_.emplace(path).second)
                Log::Debug("Null value encountered at " + std::string(names[i]) +
                           " while traversing " + std::string(path));
            return {};
        }
        current = std::move(reader.object);
    }
    // The emptiness check saves building a string on every read in the usual case.
    if (!nullPaths_.empty()) nullPaths_.erase(std::string(path));
    prop = std::string(names.back());
    return current;
}

// Uses `prop` right after the resolution that set it; a path that breaks off earlier has already
// been reported there.
std::optional<FieldValue> PropertySolver::ReadValue(std::string_view path) {
    ReflectedObject owner = ResolveFinalProperty(path);
    if (!owner) return std::nullopt;
    PropertyReader reader(prop);
    owner(reader);
    if (reader.found == PropertyReader::Found::VALUE) return std::move(reader.value);
    WarnOnce(path, reader.found == PropertyReader::Found::NOTHING
                       ? "nothing there declares \"" + prop + "\""
                       : "\"" + prop + "\" is an object, not a value");
    return std::nullopt;
}

// Nothing is converted: an int 1 is refused with a warning, not read as true.
std::optional<bool> PropertySolver::ReadBool(std::string_view path) {
    std::optional<FieldValue> value = ReadValue(path);
    if (!value) return std::nullopt;
    if (const bool* flag = std::get_if<bool>(&*value)) return *flag;
    WarnOnce(path, "\"" + prop + "\" is not a boolean");
    return std::nullopt;
}

// Accepts float, double and int. Whole numbers beyond 16777216 may lose their last digits as a
// float: 16777217 becomes 16777216.
std::optional<float> PropertySolver::ReadFloat(std::string_view path) {
    std::optional<FieldValue> value = ReadValue(path);
    if (!value) return std::nullopt;
    if (const float* number = std::get_if<float>(&*value)) return *number;
    if (const double* number = std::get_if<double>(&*value)) return static_cast<float>(*number);
    if (const int* number = std::get_if<int>(&*value)) return static_cast<float>(*number);
    WarnOnce(path, "\"" + prop + "\" is not a number");
    return std::nullopt;
}

std::optional<std::string> PropertySolver::GetStringValue() {
    std::optional<FieldValue> value = ReadValue(propertyPath);
    if (!value) return std::nullopt;
    return TextOf(*value);
}

bool PropertySolver::GetBoolValue() {
    return ReadBool(propertyPath).value_or(false);
}

int PropertySolver::GetIntValue() {
    return GetIntValue(propertyPath);
}

// Does not round: a float 2.0 is refused with a warning and gives 0, the same result as a broken
// path.
int PropertySolver::GetIntValue(std::string_view path) {
    std::optional<FieldValue> value = ReadValue(path);
    if (!value) return 0;
    if (const int* number = std::get_if<int>(&*value)) return *number;
    WarnOnce(path, "\"" + prop + "\" is not an integer");
    return 0;
}

float PropertySolver::GetFloatValue() {
    return ReadFloat(propertyPath).value_or(0.f);
}

// The key joins path and problem, so a path that later fails in another way is reported again.
void PropertySolver::WarnOnce(std::string_view path, const std::string& problem) {
    std::string key = std::string(path) + '\n' + problem;
    if (!warned_.insert(key).second) return;
    Logger::Warning("\"" + gameObject().Name() + "\" cannot read \"" + std::string(path) +
                    "\": " + problem);
}

}  // namespace rotavo
