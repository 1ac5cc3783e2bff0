#include "platform/posix/font.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftsynth.h>

#include <cmath>
#include <optional>
#include <utility>

#include "platform/posix/owned.h"

namespace posix {
namespace {

/// Beyond this, a few cached glyphs would outweigh the window.
constexpr int kMaxSize = 2048;

using Pattern = Owned<FcPattern, FcPatternDestroy>;

struct FontFile {
    std::string path;
    int index = 0;
};

std::optional<FontFile> find_font(const FontRequest& request) {
    // Fonts are loaded once in a run, so the catalogue is not worth its memory afterwards.
    const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Pattern wanted(FcPatternCreate());
    if (!config || !wanted) return {};

    const char* stand_in = request.fixed_pitch ? "monospace" : "sans-serif";
    for (const char* family : {request.face.c_str(), stand_in}) {
        FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    }
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_NORMAL);
    FcPatternAddInteger(wanted.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result;
    const Pattern found(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* path = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &path) != FcResultMatch) return {};
    FontFile file{.path = reinterpret_cast<const char*>(path)};
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &file.index);
    return file;
}

/// From FreeType's 64ths.
int to_pixels(FT_Pos distance) { return static_cast<int>((distance + 32) >> 6); }

/// Text is laid out for a fixed pitch of 0.55 em, and most stand-in faces are wider than that.
int em_width(FT_Face face, const FontRequest& request) {
    if (!request.fixed_pitch || FT_Load_Char(face, 'x', FT_LOAD_NO_SCALE) != 0) return request.size;
    const double pitch = 1.0 * face->glyph->advance.x / face->units_per_EM;
    return pitch > 0.55 ? static_cast<int>(std::lround(request.size * 0.55 / pitch)) : request.size;
}

}  // namespace

std::unique_ptr<Font> Font::open(const FontRequest& request) {
    if (request.size < 1 || request.size > kMaxSize) return nullptr;
    const std::optional<FontFile> file = find_font(request);
    auto font = std::make_unique<Font>();
    if (!file || FT_Init_FreeType(&font->library_) != 0 ||
        FT_New_Face(font->library_, file->path.c_str(), file->index, &font->face_) != 0 ||
        FT_Set_Pixel_Sizes(font->face_, em_width(font->face_, request), request.size) != 0) {
        return nullptr;
    }
    font->embolden_ = request.bold && !(font->face_->style_flags & FT_STYLE_FLAG_BOLD);
    font->slant_ = request.italic && !(font->face_->style_flags & FT_STYLE_FLAG_ITALIC);
    return font;
}

Font::~Font() { FT_Done_FreeType(library_); }  // and with it the face

Object* Font::select_into(DeviceContext& dc) { return std::exchange(dc.font, this); }

TEXTMETRICW Font::metrics() {
    const FT_Size_Metrics& size = face_->size->metrics;
    return {.tmAscent = to_pixels(size.ascender),
            .tmDescent = to_pixels(-size.descender),
            .tmAveCharWidth = glyph(L'x').advance,
            .tmMaxCharWidth = to_pixels(size.max_advance)};
}

const Glyph& Font::glyph(wchar_t character) {
    const auto [entry, is_new] = glyphs_.try_emplace(character);
    if (is_new) entry->second = render(character);
    return entry->second;
}

Glyph Font::render(wchar_t character) const {
    if (FT_Load_Char(face_, character, FT_LOAD_NO_BITMAP) != 0) return {};
    const FT_GlyphSlot slot = face_->glyph;
    if (embolden_) FT_GlyphSlot_Embolden(slot);
    if (slant_) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};

    const int left = slot->bitmap_left, top = -slot->bitmap_top;
    const int width = slot->bitmap.width, height = slot->bitmap.rows;
    Glyph glyph{.box = {left, top, left + width, top + height},
                .advance = to_pixels(slot->advance.x),
                .coverage = Bytes(width * height)};
    for (int y = 0; y < height && width > 0; ++y) {
        std::copy_n(slot->bitmap.buffer + y * slot->bitmap.pitch, width,
                    &glyph.coverage[y * width]);
    }
    return glyph;
}

}  // namespace posix
