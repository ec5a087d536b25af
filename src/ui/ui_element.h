// The elements of a menu tree. Every element has a size in world units (the
// screen is 16/9 wide and 1 high) and `next`/`previous` links that thread the
// selection order through the whole tree; containers own their children, the
// MenuHolder owns the root. The leaves are here: spacers, texts, buttons and
// setting widgets; the containers are in ui_containers.h.
#pragma once

#include <string>

class MenuHolder;
class UIParent;

class UIElement {
public:
    float width = 0.0f;
    float height = 0.0f;
    UIParent* parent = nullptr;   // null for the root
    UIElement* next = nullptr;    // selection order, filled by the container's layout
    UIElement* previous = nullptr;

    virtual ~UIElement() = default;
    // Recomputes the size (containers lay out their children first and link
    // the selection order through them).
    virtual void layout() {}
    // Draws at the current model-view matrix; `selected` holds the menu selection.
    virtual void draw(const UIElement* /*selected*/) {}
    // Direction 0 selects, 1 is left, 2 is right. True when something happened.
    virtual bool activate(int /*direction*/) { return false; }
    // Containers append the child and become its parent; a leaf destroys it.
    virtual void addChild(UIElement* child) { delete child; }
    // 0 for leaves; non-zero for containers.
    virtual int containerKind() const { return 0; }
    virtual int childCount() const { return 0; }
    virtual UIElement* firstChild() const { return nullptr; }
    virtual UIElement* secondChild() const { return nullptr; }
    virtual UIElement* lastChild() const { return nullptr; }
    // The last element of this subtree in selection order.
    virtual UIElement* lastInOrder() { return this; }
    virtual bool isSelectable() const { return false; }
    // Settings shown by the element go back to their defaults.
    virtual void resetToDefault() {}
};

// A fixed-size gap.
class UISpacer : public UIElement {
public:
    UISpacer(float w, float h) {
        width = w;
        height = h;
    }
};

class UIText : public UIElement {
public:
    std::string text;
    float textSize = 0.05f;  // the size in use: baseSize, or 1.25 times it with "big text"
    float baseSize = 0.05f;  // 0.05 times the file's "size"

    UIText(MenuHolder& holder, std::string text, float size);
    void layout() override;
    void draw(const UIElement* selected) override;

protected:
    MenuHolder& holder_;
    // Size from the text at textSize: the widest line by the number of lines.
    void measure();
    // Draws the text in the colour (r, g, b, a), waving with `amplitude`.
    void drawLetters(float r, float g, float b, float a, int effect, float amplitude) const;
};

// A text that runs its action when selected.
class UIButton : public UIText {
public:
    float glow = 0.0f;  // highlight strength; eases towards 0.1 while selected
    std::string onclick;

    UIButton(MenuHolder& holder, std::string text, float size, std::string onclick);
    void draw(const UIElement* selected) override;
    bool activate(int direction) override;
    bool isSelectable() const override { return true; }
};

// A button showing a setting as "name: value"; selecting it steps the value
// (left steps back) or, for a binding, waits for the next key or controller input.
class UISetting : public UIButton {
public:
    std::string settingName;

    UISetting(MenuHolder& holder, std::string text, float size, std::string onclick, std::string settingName);
    void layout() override;
    bool activate(int direction) override;
    void resetToDefault() override;
    // "name: value", or the capture prompt while this element waits for an input.
    virtual void rebuildText();
};

// Shows an action's binding ("up: W"), the controller's while one is in use;
// it cannot be selected.
class UIDisplayControl : public UISetting {
public:
    using UISetting::UISetting;
    bool activate(int /*direction*/) override { return false; }
    bool isSelectable() const override { return false; }
    void rebuildText() override;
};
