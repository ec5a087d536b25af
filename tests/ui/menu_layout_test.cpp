// Sizes, positions and the selection order of laid-out menu trees. Probes
// stand in for drawn elements and note where the model-view matrix put them.
#include <gtest/gtest.h>

#include "render/render_state.h"
#include "support_code/menu_fixture.h"

namespace {

struct Probe : UIElement {
    Probe(float w, float h, bool selectable = false) : selectable(selectable) {
        width = w;
        height = h;
    }
    bool selectable;
    int layouts = 0;
    bool drawn = false;
    float x = 0, y = 0, scale = 0;
    void layout() override { layouts++; }
    void draw(const UIElement*) override {
        drawn = true;
        x = renderState.modelView[2];
        y = renderState.modelView[5];
        scale = renderState.modelView[0];
    }
    bool isSelectable() const override { return selectable; }
};

class MenuLayout : public MenuTest {
protected:
    MenuLayout() {
        renderState = RenderState{};
        root = std::make_unique<UIRoot>(menus);
    }
    template <typename Container>
    Container* add(UIElement* parent) {
        auto* container = new Container;
        parent->addChild(container);
        return container;
    }
    Probe* probe(UIElement* parent, float w, float h, bool selectable = false) {
        auto* p = new Probe(w, h, selectable);
        parent->addChild(p);
        return p;
    }
    void drawRoot() {
        root->layout();
        renderState.viewCount = 0;
        setModelView(1, 0, 0, 0, 1, 0);
        root->draw(nullptr);
        EXPECT_EQ(renderState.viewCount, 0u) << "every push is popped";
    }
    std::unique_ptr<UIRoot> root;
};

// A column spans the menu area's height and a row its width; either pushes
// its second child to the far end and keeps the first at the start.
TEST_F(MenuLayout, ASpacerOfTwoPutsItsSecondChildAtTheFarEnd) {
    struct Case {
        const char* name;
        bool column;
        float width, height, secondX, secondY;
    };
    const Case cases[] = {
        {"column", true, 0.4f, MENU_AREA_HEIGHT, 0.0f, MENU_AREA_HEIGHT - 0.2f},
        {"row", false, MENU_AREA_WIDTH, 0.2f, MENU_AREA_WIDTH - 0.3f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root = std::make_unique<UIRoot>(menus);
        UIElement* spacer = c.column ? static_cast<UIElement*>(add<UIVerticalSpacer>(root.get()))
                                     : static_cast<UIElement*>(add<UIHorizontalSpacer>(root.get()));
        Probe* first = probe(spacer, 0.4f, 0.1f);
        Probe* second = probe(spacer, 0.3f, 0.2f);
        drawRoot();
        // A 0.96-tall column leaves the root's fitting scale at 0.999999.
        EXPECT_NEAR(spacer->width, c.width, 1e-5);
        EXPECT_NEAR(spacer->height, c.height, 1e-5);
        EXPECT_NEAR(first->x, 0.0f, 1e-5);
        EXPECT_NEAR(first->y, 0.0f, 1e-5);
        EXPECT_NEAR(second->x, c.secondX, 1e-5);
        EXPECT_NEAR(second->y, c.secondY, 1e-5);
        EXPECT_NEAR(second->scale, 1.0f, 1e-5);
    }
}

TEST_F(MenuLayout, ATallColumnStacksItsChildrenAndTheRootShrinksIt) {
    auto* column = add<UIVerticalSpacer>(root.get());
    probe(column, 0.5f, 0.6f);
    Probe* second = probe(column, 0.5f, 0.5f);
    Probe* third = probe(column, 0.5f, 0.5f);
    drawRoot();
    EXPECT_FLOAT_EQ(root->height, 1.1f);
    const float s = 0.96f / 1.1f;
    EXPECT_NEAR(second->scale, s, 1e-5);
    EXPECT_NEAR(second->y, 0.6f * s, 1e-5);
    // Children after the second are linked but neither sized nor drawn.
    EXPECT_FALSE(third->drawn);
}

TEST_F(MenuLayout, AWideMenuIsDrawnAtTheScaleThatFitsIt) {
    Probe* wide = probe(root.get(), 3.48f, 0.1f);
    drawRoot();
    EXPECT_NEAR(root->fitScale(), 0.5f, 1e-6);
    EXPECT_NEAR(wide->scale, 0.5f, 1e-6);
}

TEST_F(MenuLayout, CollectionsStepByTheirSpacingsAndAlignTheirChildren) {
    auto* row = add<UICollection>(root.get());
    row->horizontalSpacing = 1.0f;
    row->verticalSpacing = 0.0f;
    Probe* a = probe(row, 0.2f, 0.1f);
    Probe* b = probe(row, 0.3f, 0.2f);
    drawRoot();
    EXPECT_FLOAT_EQ(row->width, 0.5f);
    EXPECT_FLOAT_EQ(row->height, 0.2f);
    EXPECT_FLOAT_EQ(a->x, 0.0f);
    EXPECT_FLOAT_EQ(b->x, 0.2f);
    EXPECT_FLOAT_EQ(b->y, 0.0f);

    // A column aligned right and down inside a wider, taller row.
    auto* column = add<UICollection>(row);
    column->rightAlign = column->bottomAlign = true;
    Probe* narrow = probe(column, 0.1f, 0.05f);
    Probe* broad = probe(column, 0.4f, 0.05f);
    drawRoot();
    EXPECT_FLOAT_EQ(column->width, 0.4f);
    EXPECT_FLOAT_EQ(column->height, 0.1f);
    // The column starts after a and b; each child sits at its right and bottom.
    EXPECT_FLOAT_EQ(narrow->x, 0.5f + 0.3f);
    EXPECT_FLOAT_EQ(narrow->y, 0.05f);
    EXPECT_FLOAT_EQ(broad->x, 0.5f);
    EXPECT_FLOAT_EQ(broad->y, 0.05f + 0.05f);
}

TEST_F(MenuLayout, SelectionOrderThreadsThroughNestedContainers) {
    auto* column = add<UICollection>(root.get());
    auto* inner = add<UICollection>(column);
    Probe* a = probe(inner, 0.1f, 0.1f, true);
    Probe* b = probe(inner, 0.1f, 0.1f, true);
    Probe* c = probe(column, 0.1f, 0.1f, true);
    root->layout();
    const UIElement* order[] = {root.get(), column, inner, a, b, c};
    for (size_t i = 0; i + 1 < std::size(order); i++) {
        EXPECT_EQ(order[i]->next, order[i + 1]) << i;
        EXPECT_EQ(order[i + 1]->previous, order[i]) << i;
    }
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(root->lastInOrder(), c);
}

TEST_F(MenuLayout, TextGrowsWithBigTextAndTheRootNoticesTheChange) {
    std::unique_ptr<UIRoot> menu = build("UICollection\nUIText {\"text\": \"ab\\ncd\", \"size\": 2}\nend");
    auto* text = dynamic_cast<UIText*>(menu->firstChild()->firstChild());
    ASSERT_TRUE(text);
    EXPECT_FLOAT_EQ(text->height, 0.2f);  // two lines of 0.1
    EXPECT_NEAR(text->width, 2 * 0.9 * 0.1, 1e-6);

    settings.lookup("big text")->value = 1;
    text->layout();
    EXPECT_FLOAT_EQ(text->textSize, 0.125f);
    EXPECT_FLOAT_EQ(text->height, 0.25f);

    // Drawing the root lays it out again once "big text" or the controller changed.
    Probe* p = probe(root.get(), 0.1f, 0.1f);
    drawRoot();
    const int afterLayout = p->layouts;
    root->draw(nullptr);
    EXPECT_EQ(p->layouts, afterLayout);
    settings.lookup("big text")->value = 0;
    root->draw(nullptr);
    EXPECT_EQ(p->layouts, afterLayout + 1);
    input.controllerInUse = true;
    root->draw(nullptr);
    EXPECT_EQ(p->layouts, afterLayout + 2);
}

}  // namespace
