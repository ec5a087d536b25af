// The game HUD drawn over the game scene: the side panel right of the board
// square (the spell list and the star counter), the top bar of the ending
// room, and the hint bar sliding in over the board. Drawing it also eases the
// star counter's pulse, the hint bar's slide and each spell's fill wave by the
// frame time, so it is drawn once per frame of the game screen.
#pragma once

class GameManager;
struct SpellRecord;

// Entry point: the last step of the game scene, after the player is drawn.
// Leaves the current program and the model-view stack as it found them.
void drawHud(GameManager& game);

// One spell row (nothing for a spell that is not shown): the name in the
// current model-view matrix's line units, with the "Text" program current...
void drawSpellName(SpellRecord& spell);
// ...and the sequence, one local unit per icon, with "Recolor" current.
void drawSpellSequence(const SpellRecord& spell, bool worldFlipped);
