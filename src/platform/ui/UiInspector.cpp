/*
 * Turns what the canvases draw into a flat list of elements and picks the screen point for a
 * scripted click. DrawnElements() builds that list anew on each call, folding the graphics of one
 * widget into one entry; both public methods work from it, except for a click given as a window
 * point. Element keeps the engine object beside the reported info, so ClickPoint() can go from a
 * match to its bounds. Nothing is kept between calls.
 */
#include "platform/ui/UiInspector.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace rotavo::platform::ui {

namespace {

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

// The widget a graphic belongs to: the nearest selectable up from it, under its canvas.
Selectable* OwningSelectable(const Graphic& graphic) {
    for (Transform* t = &graphic.transform(); t; t = t->Parent()) {
        Selectable* selectable = t->gameObject().GetComponent<Selectable>();
        // An inactive or disabled selectable is passed over, so an active one higher up can still
        // own the graphic.
        if (selectable && selectable->IsActiveAndEnabled()) return selectable;
    }
    return nullptr;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
    // may hold.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// A listed element with the object it stands for.
struct Element {
    GameObject* object;
    Selectable* selectable;
    UiElementInfo info;
};

void AppendText(std::string& to, const std::string& text) {
    if (text.empty()) return;
    if (!to.empty()) to += ' ';
    to += text;
}

std::vector<Element> DrawnElements() {
    std::vector<Element> elements;
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        for (Graphic* graphic : canvas->Graphics()) {
            Selectable* selectable = OwningSelectable(*graphic);
            auto* text = dynamic_cast<Text*>(graphic);
            std::string shown = text ? text->DisplayedText() : std::string();
            // A label broken over two lines still matches a search typed with a space: "Play\nnow"
            // is listed as "Play now".
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            // Plain decoration is left out, while a widget made only of images stays in with an
            // empty text.
            if (!selectable && shown.empty()) continue;
            GameObject* object = selectable ? &selectable->gameObject() : &graphic->gameObject();
            // An object is listed once, at the place of its first drawn graphic; later graphics
            // only add their text to that entry.
            auto listed = std::find_if(elements.begin(), elements.end(),
                                       [&](const Element& e) { return e.object == object; });
            if (listed == elements.end()) {
                UiElementInfo info{PathOf(*object), "", selectable && selectable->IsInteractable(),
                                   selectable && selectable->IsSelected()};
                listed = elements.insert(elements.end(), {object, selectable, std::move(info)});
            }
            AppendText(listed->info.text, shown);
        }
    }
    return elements;
}

Vector2 CentreOf(const GameObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect ? rect->ScreenBounds().Center() : Vector2{};
}

}  // namespace

std::vector<UiElementInfo> UiInspector::VisibleElements() {
    std::vector<UiElementInfo> infos;
    for (Element& element : DrawnElements()) infos.push_back(std::move(element.info));
    return infos;
}

std::optional<Vector2> UiInspector::ClickPoint(const ClickTarget& target, std::string& error) {
    if (target.kind == ClickTarget::Kind::WINDOW_POINT) return Screen::FromWindow(target.point);
    std::vector<Element> elements = DrawnElements();
    if (target.kind == ClickTarget::Kind::TEXT) {
        std::string wanted = Lowered(target.name);
        // The frontmost one: the one the player sees where several match.
        for (auto e = elements.rbegin(); e != elements.rend(); ++e)
            if (e->info.interactable && Lowered(e->info.text).find(wanted) != std::string::npos)
                return CentreOf(*e->object);
        error = "no visible, interactable UI element shows that text";
        return std::nullopt;
    }
    // A path inside a widget (its label) stands for the widget.
    auto found = std::find_if(elements.begin(), elements.end(), [&](const Element& e) {
        // The added slash keeps siblings apart: "Menu/Play/Label" finds "Menu/Play", but
        // "Menu/Player" does not.
        return target.name == e.info.path || target.name.starts_with(e.info.path + "/");
    });
    if (found == elements.end()) {
        error = "no visible UI element has that path";
        return std::nullopt;
    }
    // Unlike the text search, which skips such elements, a path names one element, so a plain text
    // or a widget switched off gets its own error.
    if (!found->info.interactable) {
        error = "the element cannot be clicked";
        return std::nullopt;
    }
    return CentreOf(*found->object);
}

}  // namespace rotavo::platform::ui
