/*
 * Parses a recipe, renders it and encodes the result as Ogg Vorbis under the given name.
 * recipeNames lists the recipes of a folder so that each can be built in turn. Music and effects
 * differ only in the encoder quality chosen here.
 */
#include "sound_files.h"

#include <algorithm>
#include <filesystem>

#include "mixdown.h"
#include "ogg_encoder.h"

namespace {
// Vorbis quality: effects stay small enough to be decoded whole at load time.
constexpr float EFFECT_QUALITY = 0.3f;
constexpr float MUSIC_QUALITY = 0.5f;
}  // namespace

bool buildSoundFile(const std::string& name, const std::string& recipeText, SoundFile& file, std::string& error) {
    Recipe recipe;
    if (!parseRecipe(recipeText, recipe, error)) return false;
    RenderedSound rendered = renderRecipe(recipe);
    std::vector<std::string> comments;
    // A negative loop start means the sound does not loop, so no loop comment is written.
    if (rendered.loopStart >= 0) {
        comments.push_back("COMMENT={\"loopback\": " + std::to_string(rendered.loopStart) + "}");
    }
    file.name = name;
    file.bytes = encodeOggVorbis(rendered.pcm, recipe.music ? MUSIC_QUALITY : EFFECT_QUALITY, comments);
    return true;
}

std::vector<std::string> recipeNames(const std::string& folder) {
    std::vector<std::string> names;
    // Errors are ignored, so a missing or unreadable folder simply gives an empty list.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
