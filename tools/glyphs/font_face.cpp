/*
 * Wraps one FreeType library and face opened at a fixed pixel size. The constructor records its
 * first failure in error_ rather than throwing, and render refuses to work while that error is
 * set. render loads glyphs unhinted with a sub-pixel pen shift, copies the 8-bit coverage into a
 * GlyphCoverage and reports the unrounded advance. The destructor frees the face and then the
 * library, each only if it was created.
 */
#include "font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

FontFace::FontFace(const std::string& path, double pixelSize) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error_ = "FreeType could not start";
        return;
    }
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        error_ = path + ": cannot be opened as a font";
        return;
    }
    face_ = face;
    // FreeType sizes are 26.6 fixed point, so pixels are multiplied by 64; at 72 dpi a point
    // equals a pixel. For example, 47 pixels becomes 3008.
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0));
    if (FT_Set_Char_Size(face, size, size, 72, 72) != 0) error_ = path + ": cannot be scaled";
}

FontFace::~FontFace() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontFace::render(char32_t character, double penOffset, GlyphCoverage& out) {
    if (!error_.empty()) return false;
    FT_Face face = static_cast<FT_Face>(face_);
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 is FreeType's missing-glyph index, so a character the font lacks returns false.
    if (index == 0) return false;
    // The shift is 26.6 fixed point too; 0.25 pixel becomes 16.
    FT_Vector delta{static_cast<FT_Pos>(std::lround(penOffset * 64.0)), 0};
    FT_Set_Transform(face, nullptr, &delta);
    const bool ok = FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
                    FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
    // The transform stays on the face until it is reset, so it is cleared before either outcome is
    // returned.
    FT_Set_Transform(face, nullptr, nullptr);
    if (!ok) return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    // Rows are read by pitch, since FreeType rows can be padded beyond the bitmap width.
    out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 0);
    for (int y = 0; y < out.rows; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<size_t>(y) * out.width + x] = bitmap.buffer[y * bitmap.pitch + x];
    // linearHoriAdvance is 16.16 fixed point and unaffected by hinting, so dividing by 65536 gives
    // the exact advance in pixels.
    out.advance = face->glyph->linearHoriAdvance / 65536.0;
    return true;
}
