/*
 * Turns parsed JSON into objects, components and field values, reporting each problem with its
 * file and path and carrying on where it can. BuildScene and BuildTemplate descend through
 * BuildObject, which hands nodes with a "template" to BuildInstance; components and nested records
 * go through ApplyRecord, whose JsonFields visitor calls ApplyValue for each field found.
 * References to objects are only collected on the way, as their targets may not be built yet.
 * Finish must therefore come last: it resolves them, then works out activity and activates the
 * components.
 */
#include "platform/engine/SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

namespace rotavo::platform {

using nlohmann::json;

namespace {

// The message in BuildInstance spells this number out, so the two have to change together.
constexpr int MAX_TEMPLATE_NESTING = 16;

// The article is part of the text because callers append it directly after "found ".
const char* TypeOf(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

// "from 0 to 1", "at least 0.0001": how a range reads in a message.
std::string Describe(const Range& range) {
    auto number = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return std::string(text);
    };
    // An open end is an infinity; a limit such as the largest float is finite and would be printed
    // as a number.
    if (range.max == std::numeric_limits<double>::infinity())
        return "at least " + number(range.min);
    if (range.min == -std::numeric_limits<double>::infinity())
        return "at most " + number(range.max);
    return "from " + number(range.min) + " to " + number(range.max);
}

// A number as content wrote it, near enough: "1e+23", not the double's "9.999999999999999e+22".
std::string NumberText(const json& value) {
    // Integers are dumped digit for digit; nine significant digits are for fractions and exponents
    // only.
    if (!value.is_number_float()) return value.dump();
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value.get<double>());
    return text;
}

constexpr Range INT_RANGE{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
// The lower end is the negated max, since min() of a float type is its smallest positive normal
// value.
constexpr Range FLOAT_RANGE{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};

// Where an object sits and how it is turned and sized; wider than any level, tighter than a float.
constexpr Range POSITION_RANGE = Range::WORLD;
constexpr Range ROTATION_RANGE{-36000.0, 36000.0};
constexpr Range SCALE_RANGE{-1000.0, 1000.0};

// Accepts "#rrggbb" and "#rrggbbaa" in either case. "#ff8000" reads as 255, 128 and 0, so about
// (1, 0.502, 0), and alpha stays 1. On failure color is left untouched.
bool ReadHexColor(const std::string& text, Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    // i stands just before each digit pair, so i / 2 is the channel: 0, 2 and 4 for three
    // channels, then 6 for alpha.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned value = 0;
        for (size_t k = 1; k <= 2; ++k) {
            char ch = text[i + k];
            value *= 16;
            if (ch >= '0' && ch <= '9')
                value += static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                value += static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F')
                value += static_cast<unsigned>(ch - 'A' + 10);
            else
                return false;
        }
        channels[i / 2] = static_cast<float>(value) / 255.f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// The first component of the object whose registered kind is `kind`.
Component* FindComponentOfKind(const GameObject& object, std::string_view kind) {
    for (const auto& component : object.Components())
        if (ComponentRegistry::NameOf(*component) == kind) return component.get();
    return nullptr;
}

}  // namespace

// Follows the parent links up to the file's root, which is the empty path; the name of the third
// object in a scene comes out as "/objects/2/name". The text is put together only when asked for,
// so building without errors pays nothing for it.
std::string SceneBuilder::Location::JsonPath() const {
    if (!parent) return "";
    return parent->JsonPath() + "/" + (key.empty() ? std::to_string(index) : std::string(key));
}

// Sets the visited fields from one JSON object and remembers which keys it used.
class SceneBuilder::JsonFields final : public Fields {
public:
    JsonFields(SceneBuilder& builder, const json& node, const Location& at)
        : builder_(builder), node_(node), at_(at) {}

    std::vector<std::string_view> used;

protected:
    void Visit(std::string_view name, FieldAccess field, FieldFlag flag) override {
        // The key is not marked as used either, so content that sets such a field gets an "unknown
        // field" error from ApplyRecord.
        if (flag != FieldFlag::None) return;  // filled in from the scene, not from content
        auto it = node_.find(name);
        // A missing key leaves the field alone. That keeps the component's default, and for an
        // instance the value its template set.
        if (it == node_.end()) return;
        used.push_back(name);
        builder_.ApplyValue(field, *it, at_.Child(it.key()));
    }
    void Violated(std::initializer_list<std::string_view> names, std::string_view reason) override {
        // Reported where this node sets one of the fields; a template's own values were checked
        // with the template.
        for (std::string_view name : names) {
            // Only the first of the names set in this node is reported, so one broken rule gives
            // one message. When a rule covers two fields and the node sets the second, the error
            // lands on the second.
            if (std::find(used.begin(), used.end(), name) == used.end()) continue;
            builder_.Error(at_.Child(name), std::string(reason));
            return;
        }
    }

private:
    SceneBuilder& builder_;
    const json& node_;
    const Location& at_;
};

SceneBuilder::SceneBuilder(Scene& scene, ContentReport& report) : scene_(scene), report_(report) {}

void SceneBuilder::Error(const Location& at, std::string reason) {
    report_.Add(*at.file, at.JsonPath(), std::move(reason));
}

void SceneBuilder::BuildScene(const json& document, const std::string& file) {
    Location at = Location::Root(file);
    if (!document.is_object()) {
        Error(at, "expected an object with \"objects\"");
        return;
    }
    // Unknown keys are reported but don't stop the build.
    for (const auto& item : document.items())
        if (item.key() != "objects")
            Error(at.Child(item.key()), "unknown key \"" + item.key() + "\"");
    auto objects = document.find("objects");
    Location objectsAt = at.Child("objects");
    if (objects == document.end() || !objects->is_array()) {
        Error(objectsAt, "expected an array of objects");
        return;
    }
    for (size_t i = 0; i < objects->size(); ++i) {
        // A broken object yields null and is left out, and the rest of the array is still built.
        // Finish starts from the roots gathered here.
        if (GameObject* root = BuildObject((*objects)[i], nullptr, objectsAt.Child(i), false, 0))
            roots_.push_back(root);
    }
}

// Builds one copy of a template below parent, or as a scene root when parent is null. It is
// recorded in roots_ in both cases, because Finish must activate from the copy's own root even
// when that hangs under an existing object.
GameObject* SceneBuilder::BuildTemplate(const Template& source, Transform* parent) {
    Location at = Location::Root(source.File());
    GameObject* root = BuildObject(source.Root(), parent, at, true, 0);
    if (!root) return nullptr;
    if (root->Name().empty()) root->SetName(source.Name());
    roots_.push_back(root);
    return root;
}

// Creates the object first, then applies its settings, components and children, so everything
// below has an object to attach to. A wrong part is reported and skipped while the object stays;
// null comes back only for a node that is no object or an instance that can't be built.
GameObject* SceneBuilder::BuildObject(const json& node, Transform* parent, const Location& at,
                                      bool startsScope, int depth) {
    if (!node.is_object()) {
        Error(at, std::string("expected an object, found ") + TypeOf(node));
        return nullptr;
    }
    if (node.contains("template")) return BuildInstance(node, parent, at, depth);

    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            Error(at.Child("name"), "expected a string");
    } else if (startsScope && !at.parent) {
        name = "";  // a template root without a name takes the template's name (set by caller)
    }
    GameObject& object = scene_.NewObject(std::move(name));
    if (parent) object.transform().SetParent(parent, false);
    // A template's root becomes the scope for the references below it, so each copy of a template
    // points into itself and not into the first copy found in the scene.
    Location here = startsScope ? at.Scoped(&object) : at;

    ApplyObjectSettings(object, node, here, false);
    if (auto it = node.find("components"); it != node.end())
        BuildComponents(object, *it, here.Child("components"), false);
    if (auto it = node.find("children"); it != node.end())
        BuildChildren(object, *it, here.Child("children"), depth);
    return &object;
}

// Passes depth on unchanged, as only nested templates count towards the limit; plain children may
// go deeper.
void SceneBuilder::BuildChildren(GameObject& parent, const json& list, const Location& at,
                                 int depth) {
    if (!list.is_array()) {
        Error(at, "expected an array of objects");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i)
        BuildObject(list[i], &parent.transform(), at.Child(i), false, depth);
}

// Builds the template's content first and then lays the node's own keys over it. Errors in the
// first step carry the template's file, those in the second the file that uses it.
GameObject* SceneBuilder::BuildInstance(const json& node, Transform* parent, const Location& at,
                                        int depth) {
    const json& path = node["template"];
    Location pathAt = at.Child("template");
    if (!path.is_string()) {
        Error(pathAt, "expected a template asset path");
        return nullptr;
    }
    // A template that contains itself would recurse forever. Depths 0 to 15 pass, so the
    // seventeenth template inside another is refused and the sixteen around it are kept.
    if (depth >= MAX_TEMPLATE_NESTING) {
        Error(pathAt, "templates nested more than 16 deep (does a template contain itself?)");
        return nullptr;
    }
    const std::string assetPath = path.get<std::string>();
    if (!Templates::Exists(assetPath)) {
        Error(pathAt, "no template \"" + assetPath + "\"");
        return nullptr;
    }
    const Template* source = Templates::Load(assetPath, &report_);
    if (!source) return nullptr;
    GameObject* instance =
        BuildObject(source->Root(), parent, Location::Root(source->File()), true, depth + 1);
    if (!instance) return nullptr;
    // Comes before the node's settings, so a "name" given beside "template" has the last word.
    if (instance->Name().empty()) instance->SetName(source->Name());
    // Uses the outer location and with it the outer scope: a reference written beside "template"
    // is looked up from where the instance is placed, not inside the template.
    ApplyObjectSettings(*instance, node, at, true);
    if (auto it = node.find("components"); it != node.end())
        BuildComponents(*instance, *it, at.Child("components"), true);
    // These children are added to the ones the template brought; none are replaced.
    if (auto it = node.find("children"); it != node.end())
        BuildChildren(*instance, *it, at.Child("children"), depth);
    return instance;
}

// Goes through the keys that are present, so an instance keeps the template's setting for each key
// it leaves out. With instance false the object is new and its name already set by BuildObject.
void SceneBuilder::ApplyObjectSettings(GameObject& object, const json& node, const Location& at,
                                       bool instance) {
    for (const auto& item : node.items()) {
        const std::string& key = item.key();
        const json& value = item.value();
        Location keyAt = at.Child(key);
        if (key == "name") {
            if (instance && value.is_string()) object.SetName(value.get<std::string>());
        } else if (key == "tag") {
            if (value.is_string())
                object.SetTag(value.get<std::string>());
            else
                Error(keyAt, "expected a string");
        } else if (key == "layer") {
            // Stays -1 for an unknown name, a wrong type or a number outside 0 to 31, so the
            // single test below covers all three.
            int layer = -1;
            if (value.is_string())
                layer = Layers::NameToLayer(value.get<std::string>());
            else if (value.is_number_integer() &&
                     Range{0, Layers::COUNT - 1}.Contains(value.get<double>()))
                layer = value.get<int>();
            if (layer < 0)
                Error(keyAt, "unknown layer " + value.dump());
            else
                object.SetLayer(layer);
        } else if (key == "active") {
            if (value.is_boolean())
                object.SetActive(value.get<bool>());
            else
                Error(keyAt, std::string("expected a boolean, found ") + TypeOf(value));
        } else if (key == "transform") {
            ApplyTransform(object, value, keyAt);
        } else if (key == "template") {
            if (!instance) Error(keyAt, "unexpected template");
        } else if (key == "components" || key == "children") {
            // built by the caller
        } else {
            Error(keyAt, "unknown key \"" + key + "\"");
        }
    }
}

// Position, rotation and scale are independent: an instance that gives only a position keeps the
// template's rotation and scale, and one bad value doesn't hold back the others.
void SceneBuilder::ApplyTransform(GameObject& object, const json& node, const Location& at) {
    if (!node.is_object()) {
        Error(at, std::string("expected an object, found ") + TypeOf(node));
        return;
    }
    Transform& t = object.transform();
    for (const auto& item : node.items()) {
        const std::string& key = item.key();
        const json& value = item.value();
        Location keyAt = at.Child(key);
        // Starts afresh for each key and fills in for a missing z: the position [3, 4] becomes (3,
        // 4, 0), also where a template had set another z.
        float v[3] = {0.f, 0.f, 0.f};
        if (key == "position") {
            if (ReadFloats(value, 2, 3, POSITION_RANGE, keyAt, "[x, y] or [x, y, z]", v))
                t.SetLocalPosition({v[0], v[1], v[2]});
        } else if (key == "rotation") {
            if (auto degrees = Number(value, FieldKind::Float, ROTATION_RANGE, keyAt))
                t.SetLocalRotation(static_cast<float>(*degrees));
        } else if (key == "scale") {
            // One number scales x and y alike and leaves z at 1, so 2 means (2, 2, 1).
            if (value.is_number()) {
                if (auto scale = Number(value, FieldKind::Float, SCALE_RANGE, keyAt))
                    t.SetLocalScale({static_cast<float>(*scale), static_cast<float>(*scale), 1.f});
                continue;
            }
            // A missing z has to mean unscaled here, where the zero from above would flatten the
            // object.
            v[2] = 1.f;
            if (ReadFloats(value, 2, 3, SCALE_RANGE, keyAt, "a number, [x, y] or [x, y, z]", v))
                t.SetLocalScale({v[0], v[1], v[2]});
        } else {
            Error(keyAt, "unknown key \"" + key + "\"");
        }
    }
}

// With overrides set, an entry changes the first component of its kind and adds one only if there
// is none. Without it each entry adds a component, so listing a kind twice gives two.
void SceneBuilder::BuildComponents(GameObject& object, const json& list, const Location& at,
                                   bool overrides) {
    if (!list.is_array()) {
        Error(at, "expected an array of components");
        return;
    }
    // Keys read here and not by Reflect; ApplyRecord has to be told of them or it would report
    // them as unknown.
    static const std::vector<std::string_view> COMPONENT_KEYS{"type", "enabled"};
    for (size_t i = 0; i < list.size(); ++i) {
        Location itemAt = at.Child(i);
        const json& node = list[i];
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
            Error(itemAt, "expected an object with a \"type\"");
            continue;
        }
        std::string kind = node["type"].get<std::string>();
        Component* target = overrides ? FindComponentOfKind(object, kind) : nullptr;
        if (!target) {
            std::unique_ptr<Component> component = ComponentRegistry::Create(kind);
            if (!component) {
                Error(itemAt.Child("type"), "unknown component kind \"" + kind + "\"");
                continue;
            }
            target = &object.AddComponent(std::move(component));
        }
        if (auto enabled = node.find("enabled"); enabled != node.end()) {
            if (enabled->is_boolean())
                target->SetEnabled(enabled->get<bool>());
            else
                Error(itemAt.Child("enabled"), "expected a boolean");
        }
        // ApplyRecord takes a plain function pointer and a void pointer so that it can serve
        // nested records as well; the lambda captures nothing and can convert to one.
        ApplyRecord(
            target, [](void* c, Fields& f) { static_cast<Component*>(c)->Reflect(f); }, node,
            itemAt, COMPONENT_KEYS);
    }
}

// Lets the record's own reflect function ask for its fields by name, then reports the keys that
// nobody asked for. allowedExtra lists keys the caller has handled itself.
void SceneBuilder::ApplyRecord(void* record, void (*reflect)(void*, Fields&), const json& value,
                               const Location& at,
                               const std::vector<std::string_view>& allowedExtra) {
    if (!value.is_object()) {
        Error(at, std::string("expected an object, found ") + TypeOf(value));
        return;
    }
    JsonFields fields(*this, value, at);
    reflect(record, fields);
    // Keys in a JSON object are unique, so equal counts prove that all are known. With "type", one
    // field and one misspelt key, 1 + 2 reaches 3, but the exact count is 1 + 1, so the loop below
    // goes looking for the stray.
    if (fields.used.size() + allowedExtra.size() >= value.size()) {
        // Cheap check first; the exact one below only runs when something is left over.
        size_t extras = 0;
        for (std::string_view key : allowedExtra) extras += value.find(key) != value.end() ? 1 : 0;
        if (fields.used.size() + extras == value.size()) return;
    }
    for (const auto& item : value.items()) {
        std::string_view key = item.key();
        bool known = std::find(fields.used.begin(), fields.used.end(), key) != fields.used.end() ||
                     std::find(allowedExtra.begin(), allowedExtra.end(), key) != allowedExtra.end();
        if (!known) Error(at.Child(key), "unknown field \"" + item.key() + "\"");
    }
}

// Checks in the order type, storage limit, field range, so a huge value is called too large and
// not just out of range. A result is sure to fit the int or float that callers cast it to.
std::optional<double> SceneBuilder::Number(const json& value, FieldKind kind, const Range& range,
                                           const Location& at) {
    // A fraction of zero is fine for whole kinds: 3.0 is taken as 3, while 3.5 is refused.
    const bool whole = kind == FieldKind::Int || kind == FieldKind::Enum;
    if (!value.is_number() || (whole && value.is_number_float() &&
                               std::trunc(value.get<double>()) != value.get<double>())) {
        Error(at, std::string(whole ? "expected an integer" : "expected a number") + ", found " +
                      TypeOf(value));
        return std::nullopt;
    }
    // Read as a double, the widest all JSON numbers fit in (an unsigned 2^64 - 1 too, roughly).
    double number = value.get<double>();
    if (whole && !INT_RANGE.Contains(number)) {
        Error(at, NumberText(value) + " is too large for an integer");
        return std::nullopt;
    }
    if (kind == FieldKind::Float && !FLOAT_RANGE.Contains(number)) {
        Error(at, NumberText(value) + " is too large for a number");
        return std::nullopt;
    }
    if (!range.Contains(number)) {
        Error(at, NumberText(value) + " is out of range (" + Describe(range) + ")");
        return std::nullopt;
    }
    return number;
}

// Fills as many elements of out as the array has and leaves the rest, so callers preset their
// defaults there. After false some elements may already be written, and out must not be used.
bool SceneBuilder::ReadFloats(const json& value, size_t minCount, size_t maxCount,
                              const Range& range, const Location& at, std::string_view expected,
                              float* out) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount ||
        !std::all_of(value.begin(), value.end(),
                     [](const json& item) { return item.is_number(); })) {
        Error(at, "expected " + std::string(expected) + ", found " + TypeOf(value));
        return false;
    }
    // Doesn't stop at the first bad element, so one run reports them all, each at its own index.
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
        if (auto number = Number(value[i], FieldKind::Float, range, at.Child(i)))
            out[i] = static_cast<float>(*number);
        else
            ok = false;
    }
    return ok;
}

// Writes one JSON value into the field at field.address, cast according to the kind, so the type
// description must match the real member. A value of the wrong type is reported and the field
// keeps what it had.
void SceneBuilder::ApplyValue(FieldAccess field, const json& value, const Location& at) {
    const FieldType& type = *field.type;
    auto wrong = [&](std::string_view expected) {
        Error(at, "expected " + std::string(expected) + ", found " + TypeOf(value));
    };
    // Defaults for what an array may leave out: z is 0 for a Vector3 and alpha is 1 for a colour,
    // so [1, 0.5, 0] is opaque.
    float v[4] = {0.f, 0.f, 0.f, 1.f};
    switch (type.kind) {
        case FieldKind::Bool:
            if (value.is_boolean())
                *static_cast<bool*>(field.address) = value.get<bool>();
            else
                wrong("a boolean");
            break;
        case FieldKind::Int:
            if (auto number = Number(value, type.kind, field.range, at))
                *static_cast<int*>(field.address) = static_cast<int>(*number);
            break;
        case FieldKind::Float:
            if (auto number = Number(value, type.kind, field.range, at))
                *static_cast<float*>(field.address) = static_cast<float>(*number);
            break;
        case FieldKind::Double:
            if (auto number = Number(value, type.kind, field.range, at))
                *static_cast<double*>(field.address) = *number;
            break;
        case FieldKind::String:
            if (value.is_string())
                *static_cast<std::string*>(field.address) = value.get<std::string>();
            else
                wrong("a string");
            break;
        case FieldKind::Vector2:
            if (ReadFloats(value, 2, 2, field.range, at, "[x, y]", v))
                *static_cast<Vector2*>(field.address) = {v[0], v[1]};
            break;
        case FieldKind::Vector3:
            if (ReadFloats(value, 2, 3, field.range, at, "[x, y] or [x, y, z]", v))
                *static_cast<Vector3*>(field.address) = {v[0], v[1], v[2]};
            break;
        case FieldKind::Color: {
            Color color;
            if (!value.is_string()) {
                // Channels are held to Range::RATIO whatever range the field declares.
                if (ReadFloats(value, 3, 4, Range::RATIO, at,
                               "[r, g, b], [r, g, b, a] or \"#rrggbb\"", v))
                    *static_cast<Color*>(field.address) = {v[0], v[1], v[2], v[3]};
            } else if (ReadHexColor(value.get<std::string>(), color)) {
                *static_cast<Color*>(field.address) = color;
            } else {
                wrong("[r, g, b], [r, g, b, a] or \"#rrggbb\"");
            }
            break;
        }
        case FieldKind::Enum:
            if (value.is_string()) {
                auto name = value.get<std::string>();
                // The position in enumNames plus enumFirst is the value: with enumFirst 1, the
                // third name gives 3. Numbers are then accepted from 1 up to the count of names.
                auto it = std::find(type.enumNames.begin(), type.enumNames.end(), name);
                if (it == type.enumNames.end())
                    Error(at, "unknown value \"" + name + "\"");
                else
                    type.setInt(field.address,
                                type.enumFirst + static_cast<int>(it - type.enumNames.begin()));
            } else if (value.is_number()) {
                // Without names any integer goes; with them, only the values they name.
                Range named = type.enumNames.empty()
                                  ? INT_RANGE
                                  : Range{double(type.enumFirst),
                                          double(type.enumFirst + int(type.enumNames.size()) - 1)};
                if (auto number = Number(value, type.kind, named, at))
                    type.setInt(field.address, static_cast<int>(*number));
            } else {
                wrong("an enumeration value");
            }
            break;
        case FieldKind::Reference:
            // Null needs no lookup and is assigned at once. A path is queued for Finish with the
            // location already turned into text, since a Location points to parents that live only
            // as long as the calls building them.
            if (value.is_null())
                type.assignReference(field.address, nullptr);
            else if (value.is_string())
                references_.push_back(
                    {field, value.get<std::string>(), at.scopeRoot, *at.file, at.JsonPath()});
            else
                wrong("an object path or null");
            break;
        case FieldKind::Asset:
            if (value.is_null()) {
                type.setAssetName(field.address, "");
            } else if (value.is_string()) {
                auto name = value.get<std::string>();
                // Compares with false rather than negating, and a missing asset is only reported:
                // the name is stored either way.
                if (Assets::Exists(type.assetKind, name) == false)
                    Error(at, "no " + std::string(type.assetKind) + " \"" + name + "\"");
                type.setAssetName(field.address, std::move(name));
            } else {
                wrong("an asset name or null");
            }
            break;
        case FieldKind::List:
            if (!value.is_array()) {
                wrong("an array");
                break;
            }
            // Sized before the elements are filled, because each one is written in place at its
            // address. The array replaces the list's length, so a shorter one in an instance drops
            // the template's extra elements.
            type.resize(field.address, value.size());
            for (size_t i = 0; i < value.size(); ++i)
                ApplyValue(FieldAccess{type.at(field.address, i), type.element, field.range},
                           value[i], at.Child(i));
            break;
        case FieldKind::Record:
            // No extra keys are allowed in a nested record, unlike a component with its "type" and
            // "enabled".
            ApplyRecord(field.address, type.reflect, value, at, {});
            break;
    }
}

// Resolves the queued references, then brings the built trees to life. With awaken false the roots
// stay recorded, so a later call can still activate them.
void SceneBuilder::Finish(bool awaken) {
    // Goes in the order of queueing, so a path given by an instance is assigned after the one from
    // its template and replaces it.
    for (const Reference& ref : references_) {
        GameObject* target = nullptr;
        if (ref.scopeRoot) {
            Transform& scope = ref.scopeRoot->transform();
            // An empty path or "." means the scope's root itself, which Find could not name as it
            // searches below it.
            Transform* found = ref.path.empty() || ref.path == "." ? &scope : scope.Find(ref.path);
            target = found ? &found->gameObject() : nullptr;
        } else {
            target = scene_.Find(ref.path);
        }
        if (!target)
            report_.Add(ref.file, ref.jsonPath, "no object at \"" + ref.path + "\"");
        else if (!ref.field.type->assignReference(ref.field.address, target))
            report_.Add(ref.file, ref.jsonPath,
                        "the object \"" + ref.path + "\" has no component of the referenced kind");
    }
    references_.clear();
    if (!awaken) return;
    std::vector<GameObject*> roots = std::move(roots_);
    roots_.clear();
    // Activity first, for the whole tree: an Awake that looks objects up must find those built
    // after its own.
    for (GameObject* root : roots) {
        root->VisitHierarchy(Inactive::Include, [](GameObject& go) {
            Transform* parent = go.transform().Parent();
            // Reads the parent's result, so parents have to be visited before their children. A
            // child with activeSelf_ set stays inactive under an inactive parent.
            go.activeInHierarchy_ =
                go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
            return true;
        });
    }
    for (GameObject* root : roots) {
        root->VisitHierarchy(Inactive::Include, [](GameObject& go) {
            // Set for inactive objects too; only the activation of their components is left out.
            go.live_ = true;
            if (!go.activeInHierarchy_) return true;
            // Counts by index because an Awake may add components to the same object and make the
            // vector reallocate.
            for (size_t i = 0; i < go.components_.size(); ++i)
                go.ActivateComponent(*go.components_[i]);
            return true;
        });
    }
}

}  // namespace rotavo::platform
