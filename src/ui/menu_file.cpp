/*
 * Turns menu text into an element tree. buildMenuTree splits the text into lines; readMenuElement
 * turns each line other than "end" into one element, chosen by its kind and built from its flat
 * JSON attributes; a stack of open elements decides where each element lands. A leaf is attached
 * to the innermost open container as soon as it is read, while a container stays open until an
 * "end" line or the end of the text. Conditions are looked up in the MenuHolder, so its flags must
 * be set before a tree is built.
 */
#include "ui/menu_file.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/flat_json.h"
#include "ui/menu_holder.h"
#include "ui/ui_containers.h"

namespace {

// A missing key gives the fallback, but a present value that does not parse gives 0, since strtof
// returns 0 then: "size":"big" yields 0, not 1.
float numberOr(const FlatJson& attributes, std::string_view key, float fallback) {
    auto found = attributes.find(key);
    if (found == attributes.end()) return fallback;
    return std::strtof(found->second.c_str(), nullptr);
}

std::string textOf(const FlatJson& attributes, std::string_view key) {
    return std::string(flatJsonValue(attributes, key));
}

// "name" holds when the condition is set; "!name" when it is not.
bool conditionMet(const FlatJson& attributes, const MenuHolder& holder) {
    auto found = attributes.find("condition");
    // Without a "condition" attribute the element is always kept.
    if (found == attributes.end()) return true;
    std::string_view name = found->second;
    bool wanted = true;
    // A leading "!" inverts the test: "!hasSaveGame" keeps the element only when
    // holder.condition("hasSaveGame") is false.
    if (!name.empty() && name.front() == '!') {
        wanted = false;
        name.remove_prefix(1);
    }
    return holder.condition(name) == wanted;
}

template <typename Container>
std::unique_ptr<UIElement> container(const FlatJson& attributes) {
    // Only the key's presence is tested, so "rightAlign": false still sets right alignment.
    auto element = std::make_unique<Container>();
    element->rightAlign = attributes.contains("rightAlign");
    element->bottomAlign = attributes.contains("bottomAlign");
    return element;
}

}  // namespace

std::string unescapeMenuText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); i++) {
        // A backslash that ends the text has no character after it and is kept as it is. "a\nb"
        // (backslash, n) becomes a, line feed, b, and a backslash before q gives just q.
        if (text[i] == '\\' && i + 1 < text.size()) {
            i++;
            out += text[i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

std::unique_ptr<UIElement> readMenuElement(std::string_view line, MenuHolder& holder) {
    // The kind runs up to the first space, and the rest is the attribute object; a line without a
    // space is a bare kind with no attributes.
    const size_t space = line.find(' ');
    const std::string_view kind = line.substr(0, space);
    const FlatJson attributes =
        space == std::string_view::npos ? FlatJson{} : readFlatJson(line.substr(space + 1));
    // The condition is tested before anything is built, so a skipped container never becomes an
    // open entry, and its later children land in the enclosing container.
    if (kind.empty() || !conditionMet(attributes, holder)) return nullptr;

    // Text and size are read for every kind, even the spacers and containers that ignore them.
    const std::string text = unescapeMenuText(flatJsonValue(attributes, "text"));
    const float size = numberOr(attributes, "size", 1.0f);
    if (kind == "UIText") return std::make_unique<UIText>(holder, text, size);
    if (kind == "UIButton") return std::make_unique<UIButton>(holder, text, size, textOf(attributes, "onclick"));
    if (kind == "UISetting") {
        return std::make_unique<UISetting>(holder, text, size, textOf(attributes, "onclick"),
                                           textOf(attributes, "setting"));
    }
    if (kind == "UIDisplayControl") {
        return std::make_unique<UIDisplayControl>(holder, text, size, textOf(attributes, "onclick"),
                                                  textOf(attributes, "setting"));
    }
    if (kind == "UISpacer") {
        return std::make_unique<UISpacer>(numberOr(attributes, "width", 0.0f), numberOr(attributes, "height", 0.0f));
    }
    if (kind == "UIVerticalSpacer") return container<UIVerticalSpacer>(attributes);
    if (kind == "UIHorizontalSpacer") return container<UIHorizontalSpacer>(attributes);
    if (kind == "UICollection") {
        std::unique_ptr<UIElement> element = container<UICollection>(attributes);
        // The cast holds because container<UICollection> has just made a UICollection.
        auto* collection = static_cast<UICollection*>(element.get());
        collection->horizontalSpacing = numberOr(attributes, "horizontalSpacing", 0.0f);
        collection->verticalSpacing = numberOr(attributes, "verticalSpacing", 1.0f);
        return element;
    }
    // An unknown kind gives null, and buildMenuTree then drops the line as it does an unmet
    // condition.
    return nullptr;
}

std::unique_ptr<UIRoot> buildMenuTree(std::string_view text, MenuHolder& holder) {
    // Open elements, outermost first; owned here until handed to their parent.
    std::vector<std::unique_ptr<UIElement>> open;
    // Called only while at least two elements are open: the innermost is released, and the one
    // beneath it takes ownership through addChild.
    auto closeInnermost = [&open] {
        UIElement* child = open.back().release();
        open.pop_back();
        open.back()->addChild(child);
    };
    size_t start = 0;
    // Using <= means the text after the last line feed, and an empty text, are still read as one
    // line each.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // On an all-blank line find_first_not_of gives npos; the min clamps it so the whole line
        // is removed and the line reads as empty.
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (line == "end") {
            // With only one element open, "end" is ignored, so the first element is never closed
            // and everything after it lands inside it.
            if (open.size() >= 2) closeInnermost();
            continue;
        }
        std::unique_ptr<UIElement> element = readMenuElement(line, holder);
        if (!element) continue;
        // A containerKind of 0 marks a leaf. A leaf is attached at once unless it is the first
        // element, which then stays open as the top of the tree.
        const bool leaf = element->containerKind() == 0;
        open.push_back(std::move(element));
        if (leaf && open.size() >= 2) closeInnermost();
    }
    while (open.size() >= 2) closeInnermost();
    if (open.empty()) return nullptr;

    auto root = std::make_unique<UIRoot>(holder);
    root->addChild(open.front().release());
    // Layout sizes every element and links the selection order before the tree is shown.
    root->layout();
    return root;
}
