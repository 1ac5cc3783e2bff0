// One face at one size: found by fontconfig, drawn by FreeType, each glyph once.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/posix/objects.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace posix {

struct FontRequest {
    std::string face = {};
    int size = 13;  ///< pixels to the em
    bool fixed_pitch = false, bold = false, italic = false;
};

struct Glyph {
    RECT box{};  ///< from the pen's place on the baseline
    int advance = 0;
    Bytes coverage;  ///< rows of the box, 255 for solid ink
};

struct Font final : Object {
    /// Null when no font can be had.
    static std::unique_ptr<Font> open(const FontRequest& request);

    ~Font() override;
    Object* select_into(DeviceContext& dc) override;

    TEXTMETRICW metrics();
    const Glyph& glyph(wchar_t character);

private:
    Glyph render(wchar_t character) const;

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    bool embolden_ = false, slant_ = false;  ///< styles that the face lacks
    std::unordered_map<wchar_t, Glyph> glyphs_;
};

}  // namespace posix
