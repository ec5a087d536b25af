// The flow of a whole game through small rooms 4, 0, 1 and 5 in a data folder:
// a new game, the hole, a run's last star with its trophy bits, undo back into
// the world, the travelling objects, the ending walk; trophies read from their
// texts; and the sounds chosen after a frame's turns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/game_input.h"
#include "game/game_manager.h"
#include "game/level.h"
#include "game/room_flow.h"
#include "game/sound_requests.h"
#include "game/spells.h"
#include "game/tile_kind.h"
#include "game/travel_objects.h"
#include "game/trophy.h"
#include "game/turn_sounds.h"
#include "support_code/room_maps.h"
#include "support_code/temp_save_folder.h"

using enum GAME_MANAGER_INPUT;

namespace {

// Rooms drawn whole (27 x 27) with '@' on the home point (13, 13).
std::vector<std::string> room(const std::vector<std::pair<int, std::string>>& rows, int gapInBottomWall = -1) {
    std::vector<std::string> map = openRoomMap();
    for (const auto& [row, text] : rows) map[row].replace(1, text.size(), text);
    if (gapInBottomWall >= 0) map[26][gapInBottomWall] = '.';
    return map;
}

// The intro: the new game starts on the hole at level cell (13, 22).
const std::vector<std::string> INTRO = room({{22, "............E"}});
// The world: the run starts at level cell (2, 24); the Key and Fire orbs lie
// above it, two stars to its right, the trophy warp beyond them.
const std::vector<std::string> WORLD = room({{22, ".2"}, {23, ".1"}, {24, "..**.W"}});
// The trophy room: trophies in a row with their pedestal rows below, the hole
// left of the home point and the exit right of it.
const std::vector<std::string> TROPHIES = room({{4, ".T.T.T"}, {13, "..........E.@e"}});
// The ending: a clear column down from the start to a gap in the bottom wall.
const std::vector<std::string> ENDING = room({}, 13);

class RecordedSounds : public SoundRequests {
public:
    std::vector<std::string> effects;
    std::string music = "unset";
    void playEffect(std::string_view name, float, float) override { effects.emplace_back(name); }
    void requestMusic(std::string_view name) override { music = name; }
};

struct FlowFixture : ::testing::Test {
    TempSaveFolder saves;
    TempDataFolder data;
    std::unique_ptr<WorkingDirectory> inData;
    Level level;
    GameManager game{level};
    RecordedSounds sounds;
    int endings = 0;

    void SetUp() override {
        data.writeRoom(INTRO_ROOM, roomFileFromMap(INTRO));
        data.writeRoom(WORLD_ROOM, roomFileFromMap(WORLD));
        const uint32_t first = mapCellKey(TROPHIES, 2, 4), second = mapCellKey(TROPHIES, 4, 4),
                       third = mapCellKey(TROPHIES, 6, 4);
        data.writeRoom(TROPHY_ROOM, roomFileFromMap(TROPHIES, {{first, "Key;Fire;"}, {second, "Fire;"},
                                                               {third, "Key;Fire;Flip;Size;Flower;Bush;Bee;Goat;"}}));
        data.writeRoom(ENDING_ROOM, roomFileFromMap(ENDING));
        inData = std::make_unique<WorkingDirectory>(data.path());
        game.sounds = &sounds;
        game.hooks.endGame = [this] { ++endings; };
    }

    // Plays each letter (u r d l a z) as the queue would: refused moves are skipped.
    void play(const std::string& moves) {
        for (char c : moves) {
            GAME_MANAGER_INPUT input = c == 'u' ? UP : c == 'r' ? RIGHT : c == 'd' ? DOWN : c == 'l' ? LEFT : c == 'a' ? ACTION : UNDO;
            Player::MOVE_TYPE type = game.player.checkMove(input);
            if (type != Player::NONE) game.processInput(input, type, false);
        }
    }
    int stars() const { return game.starsRemaining; }
    const GameObject* objectOfKind(uint8_t kind) const {
        for (const auto& object : game.objects)
            if (object->kind == kind) return object.get();
        return nullptr;
    }
};

TEST_F(FlowFixture, ANewGameOpensTheIntroWithItsNoteAndTheHoleStartsARun) {
    startGame(game);
    EXPECT_EQ(level.levelNumber, INTRO_ROOM);
    EXPECT_EQ(game.player.x, 26);
    EXPECT_EQ(game.player.y, 44);
    EXPECT_TRUE(game.noteOpen);
    EXPECT_EQ(game.history().size(), 1u);
    EXPECT_EQ(sounds.music, "") << "the intro is quiet";
    ASSERT_NE(objectOfKind(TILE_END), nullptr);
    EXPECT_EQ(const_cast<GameObject*>(objectOfKind(TILE_END))->actionLabel(), "start run");
    EXPECT_TRUE(game.viewRequests.cameraToPlayer) << "the view starts at the player";
    game.viewRequests = {};

    play("a");
    EXPECT_TRUE(game.viewRequests.cameraToPlayer);
    EXPECT_EQ(game.viewRequests.starCounterScale, 0.0f) << "the star counter grows in";
    EXPECT_EQ(level.levelNumber, WORLD_ROOM);
    EXPECT_EQ(game.player.x, 4);
    EXPECT_EQ(game.player.y, 48);
    EXPECT_EQ(stars(), 2);
    EXPECT_EQ(game.history().size(), 2u) << "the run's entry is recorded after the intro's";
    EXPECT_EQ(sounds.music, "ambience");
    EXPECT_EQ(objectOfKind(TILE_TROPHY_WARP), nullptr) << "no run finished yet: the warp is gone";
    EXPECT_EQ(level.tileAt(27, 27, 0), TILE_HOME_SYMBOL);
}

TEST_F(FlowFixture, TheLastStarEndsTheRunSetsTheTrophiesAndUndoLeadsBackIntoTheWorld) {
    startGame(game);
    play("a" "uu" "dd" "r");  // Key and Fire collected, the first star taken
    ASSERT_EQ(stars(), 1);
    EXPECT_GT(game.viewRequests.starCounterScale.value_or(0.0f), 1.0f) << "a taken star pulses the counter";
    const std::size_t recorded = game.history().size();
    game.inputQueue.push_back({RIGHT, 0});
    play("r");  // the last star
    EXPECT_EQ(level.levelNumber, TROPHY_ROOM);
    EXPECT_EQ(game.player.x, 26);
    EXPECT_EQ(game.player.y, 26);
    EXPECT_EQ(game.history().size(), recorded + 1) << "the last star's turn is not recorded; the arrival is";
    EXPECT_EQ(game.saveGame->trophies.count(), 64u) << "Key and Fire shown: every combination holding both";
    EXPECT_TRUE(game.saveGame->trophies[3]);
    EXPECT_FALSE(game.saveGame->trophies[2]);
    EXPECT_EQ(sounds.music, "ambience2");

    // The trophies of {Key, Fire} and of every spell are open; {Fire} alone is not.
    std::vector<const Trophy*> trophies;
    for (const auto& object : game.objects)
        if (auto* trophy = dynamic_cast<const Trophy*>(object.get())) trophies.push_back(trophy);
    ASSERT_EQ(trophies.size(), 3u);
    EXPECT_EQ(trophies[0]->unlocked, 1);
    EXPECT_EQ(trophies[1]->unlocked, 0);
    EXPECT_EQ(trophies[2]->unlocked, 1);
    EXPECT_EQ(level.tileAt(trophies[0]->x, trophies[0]->y, 0), TILE_TROPHY);
    EXPECT_EQ(level.tileAt(trophies[1]->x, trophies[1]->y, 0), TILE_EMPTY);
    EXPECT_EQ(level.tileAt(trophies[1]->x, trophies[1]->y + 3, 0), TILE_HOME_SYMBOL) << "every trophy has its pedestal";

    play("z");
    EXPECT_EQ(level.levelNumber, WORLD_ROOM);
    EXPECT_EQ(stars(), 1) << "the last star is back in place";
    EXPECT_EQ(game.history().size(), recorded);
    EXPECT_EQ(game.saveGame->trophies.count(), 64u) << "the trophies stay won";

    // Replaying the run's end (as a restored game does) arrives without a record.
    play("r");
    ASSERT_EQ(level.levelNumber, TROPHY_ROOM);
    game.restore();
    EXPECT_EQ(level.levelNumber, TROPHY_ROOM);
}

TEST_F(FlowFixture, QueuedInputsOfTheLastStarsFrameDoNotPlayOnceTheRunEnds) {
    startGame(game);
    play("a" "r");
    int transitions = 0;
    std::function<void()> pending;
    game.hooks.startTransition = [&](std::function<void()> callback) {
        ++transitions;
        pending = std::move(callback);
    };
    for (GAME_MANAGER_INPUT input : {RIGHT, UP, UP, LEFT}) game.inputQueue.push_back({input, 0});
    const InputState none;
    game.update({none, 16});
    EXPECT_EQ(transitions, 1);
    EXPECT_TRUE(game.inputQueue.empty());
    EXPECT_EQ(game.player.x, 8) << "the moves after the last star were dropped";
    pending();
    EXPECT_EQ(level.levelNumber, TROPHY_ROOM);
    EXPECT_EQ(game.saveGame->trophies.count(), 256u) << "no trophy spell was shown in this run";
}

TEST_F(FlowFixture, TheWarpAndTheExitTravelAndTheEndingWalksToTheCredits) {
    game.saveGame->trophies.set(255);
    startGame(game);
    play("a");
    GameObject* warp = const_cast<GameObject*>(objectOfKind(TILE_TROPHY_WARP));
    ASSERT_NE(warp, nullptr) << "a finished run keeps the warp";
    EXPECT_EQ(warp->actionLabel(), "warp to trophy room");
    const std::size_t recorded = game.history().size();
    EXPECT_TRUE(warp->actionPress());
    ASSERT_EQ(level.levelNumber, TROPHY_ROOM);
    EXPECT_EQ(game.history().size(), recorded + 1);
    EXPECT_EQ(game.player.x, 26);
    play("r");
    EXPECT_EQ(const_cast<GameObject*>(objectOfKind(TILE_EXIT))->actionLabel(), "see ending");
    play("a");
    ASSERT_EQ(level.levelNumber, ENDING_ROOM);
    EXPECT_TRUE(game.endingMode);
    EXPECT_EQ(game.player.x, 26);
    EXPECT_EQ(game.player.y, 26);
    EXPECT_EQ(game.homeY, 7);
    EXPECT_EQ(sounds.music, "");

    // Two steps from one 600 ms frame, 100 ms left over.
    sounds.effects.clear();
    runEndingWalk(game, 600.0f);
    EXPECT_EQ(game.player.y, 30);
    EXPECT_EQ(game.endingStepTimer, 100.0f);
    EXPECT_EQ(sounds.effects, (std::vector<std::string>{"footstep", "footstep"}));
    for (int i = 0; i < 40 && endings == 0; ++i) runEndingWalk(game, 250.0f);
    EXPECT_EQ(endings, 1) << "the walk leaves the room and reaches the credits";
    runEndingWalk(game, 1000.0f);
    EXPECT_EQ(endings, 1) << "only once";
}

TEST_F(FlowFixture, TrophyTextsGiveTheirMasks) {
    startGame(game);
    const Player& player = game.player;
    struct Case {
        const char* text;
        std::vector<std::string> names;
        uint8_t mask;
    };
    const Case cases[] = {
        {"Fire;Goat;", {"Fire", "Goat"}, 0b10000010},
        {"Fire", {}, 0},
        {"Key\\;Fire;Bush;", {"Key;Fire", "Bush"}, 0b00100000},
        {"Fire;Nothing;Flip;", {"Fire", "Nothing", "Flip"}, 0b00000110},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trophyNames(c.text), c.names) << c.text;
        EXPECT_EQ(trophyMask(player, trophyNames(c.text)), c.mask) << c.text;
    }

    // A trophy without a text says so and stands for no spell at all.
    testing::internal::CaptureStdout();
    GameObject* trophy = spawnObject(game, TILE_TROPHY, 10, 12);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Empty spell list for trophy at 10, 12\n");
    EXPECT_EQ(static_cast<Trophy*>(trophy)->spells, std::vector<uint32_t>{SPELL_HOME});
    EXPECT_TRUE(trophy->isSolid()) << "locked until combination 0 is won";
    EXPECT_FALSE(trophy->burn());
}

TEST_F(FlowFixture, TheTurnSoundsFollowTheFlags) {
    startGame(game);
    struct Case {
        SoundFlags flags;
        std::vector<std::string> effects;
    };
    auto flags = [](std::initializer_list<bool SoundFlags::*> set) {
        SoundFlags f;
        for (bool SoundFlags::*flag : set) f.*flag = true;
        return f;
    };
    const Case cases[] = {
        {flags({}), {"footstep"}},
        {flags({&SoundFlags::switched, &SoundFlags::collected}), {"switch"}},
        {flags({&SoundFlags::collected, &SoundFlags::spellAdvanced}), {"orbget"}},
        {flags({&SoundFlags::spellAdvanced}), {"spell"}},
        {flags({&SoundFlags::spellAdvanced, &SoundFlags::pushed}), {"push", "spell", "spell"}},
        {flags({&SoundFlags::spellAdvanced, &SoundFlags::burnt}), {"bushbreak", "spell"}},
        {flags({&SoundFlags::spellAdvanced, &SoundFlags::pushed, &SoundFlags::broke}),
         {"push", "spell", "bushbreak", "spell"}},
        {flags({&SoundFlags::broke, &SoundFlags::pushed}), {"bushbreak"}},
        {flags({&SoundFlags::pushed}), {"push"}},
        {flags({&SoundFlags::burnt}), {"footstep"}},
        {flags({&SoundFlags::undone}), {"footstep", "undo"}},
        {flags({&SoundFlags::switched, &SoundFlags::undone}), {"switch", "undo"}},
    };
    for (const Case& c : cases) {
        sounds.effects.clear();
        game.soundFlags = c.flags;
        playTurnSounds(game);
        EXPECT_EQ(sounds.effects, c.effects);
    }
}

}  // namespace
