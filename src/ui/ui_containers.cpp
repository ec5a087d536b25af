/*
 * Sizes, links and draws the container elements. layoutChildren lays out every child first and
 * then threads previous and next links, so the selection order visits a container, then each
 * child's subtree in turn. Each container then takes its own width and height from its children's
 * sizes. Drawing pushes and pops the view around each child, so placement translations stay local.
 */
#include "ui/ui_containers.h"

#include <algorithm>

#include "render/render_state.h"
#include "ui/menu_holder.h"

void UIParent::addChild(UIElement* child) {
    // The container takes ownership of the raw pointer.
    child->parent = this;
    children.emplace_back(child);
}

UIElement* UIParent::lastInOrder() {
    UIElement* element = this;
    while (UIElement* last = element->lastChild()) element = last;
    return element;
}

void UIParent::layout() { layoutChildren(); }

void UIParent::layoutChildren() {
    for (auto& child : children) child->layout();
    if (children.empty()) return;
    next = children.front().get();
    children.front()->previous = this;
    // With children A (holding a1) and B, this container's next is A, A's own layout sets A.next
    // to a1, and here a1.next becomes B and B.previous becomes a1.
    for (size_t i = 1; i < children.size(); i++) {
        UIElement* last = children[i - 1]->lastInOrder();
        last->next = children[i].get();
        children[i]->previous = last;
    }
}

void UIParent::drawChild(UIElement& child, const UIElement* selected) const {
    pushView();
    translateLocal(rightAlign ? width - child.width : 0.0f, bottomAlign ? height - child.height : 0.0f);
    child.draw(selected);
    popView();
}

void UIEdgeSpacer::layout() {
    layoutChildren();
    float length = 0.0f;
    float breadth = 0.0f;
    if (UIElement* first = firstChild()) {
        length = along(*first);
        breadth = across(*first);
        if (UIElement* second = secondChild()) {
            length += along(*second);
            breadth = std::max(breadth, across(*second));
        }
        // The minimum applies only when there is a child. Horizontal children 0.3 and 0.4 wide
        // give width MENU_AREA_WIDTH, and the height of the taller one.
        length = std::max(length, minimumLength);
    }
    width = vertical_ ? breadth : length;
    height = vertical_ ? length : breadth;
}

void UIEdgeSpacer::draw(const UIElement* selected) {
    UIElement* first = firstChild();
    if (!first) return;
    drawChild(*first, selected);
    UIElement* second = secondChild();
    if (!second) return;
    // The second child sits at the far end when both fit, else right after the first.
    const float d =
        along(*first) + along(*second) <= minimumLength ? minimumLength - along(*second) : along(*first);
    pushView();
    translateLocal(vertical_ ? 0.0f : d, vertical_ ? d : 0.0f);
    drawChild(*second, selected);
    popView();
}

void UICollection::layout() {
    layoutChildren();
    float x = 0.0f;
    float y = 0.0f;
    width = height = 0.0f;
    for (auto& child : children) {
        // The size is the farthest extent reached by any child. With the default spacings and
        // children 0.1 and 0.2 high, the offsets are 0 and 0.1, giving a height of 0.3.
        width = std::max(width, x + child->width);
        height = std::max(height, y + child->height);
        x += child->width * horizontalSpacing;
        y += child->height * verticalSpacing;
    }
}

void UICollection::draw(const UIElement* selected) {
    pushView();
    for (auto& child : children) {
        drawChild(*child, selected);
        // The translations add up inside a single push, repeating the offsets that layout used.
        translateLocal(child->width * horizontalSpacing, child->height * verticalSpacing);
    }
    popView();
}

void UIRoot::layout() {
    // Records what this layout depended on, so draw can notice a change and lay the tree out
    // again.
    bigText = holder_.settings.value("big text") != 0;
    controllerInUse = holder_.input.controllerInUse;
    layoutChildren();
    UIElement* first = firstChild();
    width = first ? first->width : 0.0f;
    height = first ? first->height : 0.0f;
}

float UIRoot::fitScale() const {
    // The tiny addend avoids dividing by zero for an empty tree; a height of 1.2 gives 0.96 / 1.2
    // = 0.8.
    return std::min({1.0f, MENU_FIT_WIDTH / (width + 0.000001f), MENU_AREA_HEIGHT / (height + 0.000001f)});
}

void UIRoot::draw(const UIElement* selected) {
    UIElement* first = firstChild();
    if (!first) return;
    if (bigText != (holder_.settings.value("big text") != 0) || controllerInUse != holder_.input.controllerInUse) {
        layout();
    }
    const float s = fitScale();
    if (s == 1.0f) {
        first->draw(selected);
        return;
    }
    pushView();
    // Entries 2 and 5 hold the translation (setModelView puts MENU_MARGIN there), so only the
    // linear part shrinks and the menu keeps its corner.
    for (int i : {0, 1, 3, 4}) renderState.modelView[i] *= s;
    first->draw(selected);
    popView();
}
