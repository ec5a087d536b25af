// The level editor's picture: the level's tile layers at level resolution
// (one local unit per level cell, set by the frame render) with the selected
// block tinted, or, while the palette is open, the 32 tile kinds in rows of
// ten 96-pixel cells with the chosen kind tinted and the layer number.
#pragma once

struct Level;

void renderEditor(const Level& level, bool worldFlipped);
