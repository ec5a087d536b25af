// The title logo shown on the logo screen: the word "Runeglade" in a glade
// gradient with a dark outline and a soft shadow, between two leaves whose
// veins are drawn as runes, over a thin golden rule. Pure function of the
// font and fixed constants, so every build writes the same bytes.
#pragma once

#include <string>

#include "font_face.h"
#include "image.h"

// The logo, or an empty image (with `error` set) when the font cannot draw it.
Image logoImage(const std::string& fontPath, std::string& error);
