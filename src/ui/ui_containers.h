// The containers of a menu tree. A container owns its children in order and,
// at layout, threads the selection order through them: its `next` is its first
// child, and the last element of each child's subtree leads to the next child.
// The two spacers size and draw only their first two children (the second at
// the far edge of the menu area when both fit); a collection steps through
// all of them; the root shrinks the whole menu to fit the screen.
#pragma once

#include <memory>
#include <vector>

#include "ui/ui_element.h"

// The menu area inside the 0.02 margin: 16/9 - 0.04 wide (as the horizontal
// spacer's float has it; the root's fitting rounds it to 1.74) and 0.96 high.
constexpr float MENU_AREA_WIDTH = 1.7377699613571167f;
constexpr float MENU_FIT_WIDTH = 1.74f;
constexpr float MENU_AREA_HEIGHT = 0.96f;
constexpr float MENU_MARGIN = 0.02f;

class UIParent : public UIElement {
public:
    std::vector<std::unique_ptr<UIElement>> children;
    bool rightAlign = false;
    bool bottomAlign = false;

    void layout() override;
    void addChild(UIElement* child) override;
    int childCount() const override { return static_cast<int>(children.size()); }
    UIElement* firstChild() const override { return children.empty() ? nullptr : children.front().get(); }
    UIElement* secondChild() const override { return children.size() < 2 ? nullptr : children[1].get(); }
    UIElement* lastChild() const override { return children.empty() ? nullptr : children.back().get(); }
    UIElement* lastInOrder() override;

protected:
    // Lays out every child, then links the selection order through them.
    void layoutChildren();
    // Draws `child` at its alignment offset inside this container.
    void drawChild(UIElement& child, const UIElement* selected) const;
};

// Places its first two children along one axis: the first at the start, the
// second at the far end of a span at least `minimumLength` long (or right
// after the first when both do not fit). Later children are linked into the
// selection order but neither sized nor drawn.
class UIEdgeSpacer : public UIParent {
public:
    float minimumLength;
    void layout() override;
    void draw(const UIElement* selected) override;
    int containerKind() const override { return 2; }

protected:
    UIEdgeSpacer(bool vertical, float minimumLength) : minimumLength(minimumLength), vertical_(vertical) {}

private:
    // The element's extent along the axis and across it.
    float along(const UIElement& element) const { return vertical_ ? element.height : element.width; }
    float across(const UIElement& element) const { return vertical_ ? element.width : element.height; }
    bool vertical_;
};

// A column: the first child at the top, the second at the bottom of the menu area.
class UIVerticalSpacer : public UIEdgeSpacer {
public:
    UIVerticalSpacer() : UIEdgeSpacer(true, MENU_AREA_HEIGHT) {}
};

// A row: the first child at the left, the second at the right of the menu area.
class UIHorizontalSpacer : public UIEdgeSpacer {
public:
    UIHorizontalSpacer() : UIEdgeSpacer(false, MENU_AREA_WIDTH) {}
};

// Each child placed at a running offset that moves by the child's size times
// the spacings; with the defaults (0 across, 1 down) a column.
class UICollection : public UIParent {
public:
    float horizontalSpacing = 0.0f;
    float verticalSpacing = 1.0f;
    void layout() override;
    void draw(const UIElement* selected) override;
    int containerKind() const override { return -1; }
};

// The top of every tree, holding the file's first element. It lays the tree
// out again when "big text" or the controller in use changed since its last
// layout, and draws it shrunk when it is larger than the menu area.
class UIRoot : public UIParent {
public:
    explicit UIRoot(MenuHolder& holder) : holder_(holder) {}
    bool bigText = false;
    bool controllerInUse = false;

    void layout() override;
    void draw(const UIElement* selected) override;
    int containerKind() const override { return 1; }
    // The scale the menu is drawn at: 1 when it fits the menu area.
    float fitScale() const;

private:
    MenuHolder& holder_;
};
