// The menu file grammar. Each line, leading tabs and spaces removed, is "end"
// (closing the innermost open container) or an element: its kind up to the
// first space, then a JSON object of attributes. The file's first element is
// the top of the tree and every later element lands inside it; an element
// whose "condition" is not met is skipped, its children joining the enclosing
// container. Lines end at the line feed alone.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class MenuHolder;
class UIElement;
class UIRoot;

// The element of one line, or null for an empty line, an unknown kind or an
// unmet condition. Elements read their settings and draw through `holder`.
std::unique_ptr<UIElement> readMenuElement(std::string_view line, MenuHolder& holder);

// The tree of a whole file under a new root, laid out once; null when the
// text holds no element.
std::unique_ptr<UIRoot> buildMenuTree(std::string_view text, MenuHolder& holder);

// A menu text's "text" attribute: backslash n is a line break, a backslash
// before any other character is dropped.
std::string unescapeMenuText(std::string_view text);
