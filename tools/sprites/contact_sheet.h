// The contact sheet: every sprite enlarged on one page, in name order, over
// the floor, followed by sample rooms composed quarter by quarter (walls in
// every neighbour combination, upright and in a turned world, and a mixed
// scene), so the whole set can be judged at a glance.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "image.h"

struct ContactSheet {
    Image image;
    std::vector<std::string> order;  // sprite names in the order they are placed
};

ContactSheet buildContactSheet(const std::map<std::string, Image>& sprites);
