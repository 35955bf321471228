// The text cache: texts shaped and rendered by SDL_ttf, kept as textures per
// (font, pixel size, text, layout); the open font faces; laying a label out
// (shrinking, then wrapping where line breaks are allowed); and where a text
// lands in its item.
#include "platform/sdl/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/ui/fonts.h"
#include "platform/ui/line_break.h"
#include "platform/ui/text_shaping.h"
#include "platform/sdl/renderer_detail.h"

namespace platform::sdl {

using renderer_detail::length;

namespace {

// The smallest share of its size a label shrinks to before it wraps.
constexpr double kTextSizeFloor = 0.6;
constexpr std::size_t kMaxFonts = 24;  // open faces
constexpr int kMaxTextPt = 600;

Script script_for(const std::string& font_key, const std::string& text) {
    for (Script s : kAllScripts)
        if (font_key == to_string(s)) {
            // A Latin label may still carry a name in another script.
            return s == Script::latin ? script_of_text(text) : s;
        }
    return script_of_text(text);
}

// ISO 15924 tags for HarfBuzz. Arabic arrives already shaped into
// presentation forms in display order, so it is laid out as common
// left-to-right text rather than shaped (and reversed) a second time.
const char* harfbuzz_script(Script s) {
    switch (s) {
        case Script::latin: return "Latn";
        case Script::cyrillic: return "Cyrl";
        case Script::arabic: return "Zyyy";
        case Script::devanagari: return "Deva";
        case Script::bengali: return "Beng";
        case Script::tamil: return "Taml";
        case Script::telugu: return "Telu";
        case Script::kannada: return "Knda";
        case Script::malayalam: return "Mlym";
        case Script::cjk: return "Hani";
    }
    return "Zyyy";
}

}  // namespace

bool Renderer::place_text(const DrawItem& item, TextPlace& place) {
    const Affine& m = item.to_pixels;
    const float ux = length(m.a, m.b), uy = length(m.c, m.d);
    const int pt = std::clamp(static_cast<int>(std::lround(item.font_size * uy)), 0, kMaxTextPt);
    if (pt < 1 || ux <= 0) return false;
    const int wrap_px = item.x1 > item.x0 ? static_cast<int>((item.x1 - item.x0) * ux) : 0;
    const int max_h_px = item.y1 > item.y0 ? static_cast<int>((item.y1 - item.y0) * uy) : 0;
    const TextEntry* e = text_texture(item, pt, wrap_px, max_h_px);
    if (!e) return false;
    // Sizes back in the object's local units: the texture lands pixel for pixel.
    place.entry = e;
    place.w = e->w / ux;
    place.h = e->h / uy;
    const bool bounded = item.x1 > item.x0;
    switch (item.align) {
        case Align::left: place.left = bounded ? item.x0 : 0; break;
        case Align::center: place.left = (bounded ? (item.x0 + item.x1) / 2 : 0) - place.w / 2; break;
        case Align::right: place.left = (bounded ? item.x1 : 0) - place.w; break;
    }
    const float mid = item.y1 > item.y0 ? (item.y0 + item.y1) / 2 : 0;
    place.bottom = mid - place.h / 2;
    const float off = std::max(1.0f, pt * 0.05f);
    place.shadow_dx = off / ux;
    place.shadow_dy = -off / uy;
    return true;
}

bool Renderer::measure_text(const DrawItem& item, int& w_px, int& h_px) {
    TextPlace t;
    if (!place_text(item, t)) return false;
    w_px = t.entry->w;
    h_px = t.entry->h;
    return true;
}

TTF_Font* Renderer::font(const std::string& file, int index, int pt) {
    // One open face per font file, set to the size each use needs: a face is
    // read once however many sizes the labels ask for (the CJK face alone is
    // several megabytes).
    // Sizing a face empties its glyph cache, so it is sized only when the
    // size changes: a label measured and then rendered at one size loads its
    // glyphs once.
    const FontKey key{file, index, 0};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        int& current = font_sizes_[it->second];
        if (current != pt) {
            if (TTF_SetFontSize(it->second, pt) != 0) {
                log_error("window: cannot size font " + file + ": " + TTF_GetError());
                current = 0;
                return nullptr;
            }
            current = pt;
        }
        return it->second;
    }
    if (fonts_.size() >= kMaxFonts) {
        // Rendered texts stay valid: only the faces are opened again on need.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
        font_sizes_.clear();
    }
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pt, index);
    if (!f) {
        log_error("window: cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_[key] = f;
    font_sizes_[f] = pt;
    return f;
}

TTF_Font* Renderer::styled_font(const FontFace& face, bool synthetic_bold, Script script, Align align, int pt) {
    TTF_Font* f = font(face.file, face.index, pt);
    if (!f) return nullptr;
    TTF_SetFontStyle(f, synthetic_bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
    TTF_SetFontScriptName(f, harfbuzz_script(script));
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
#endif
    TTF_SetFontWrappedAlign(f, align == Align::left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
    return f;
}

Renderer::TextLayout Renderer::lay_out_text(const DrawItem& item, const FontFace& face, bool synthetic_bold,
                                            Script script, int pt, int wrap_px, int max_h_px) {
    TextLayout out;
    const bool rtl = is_rtl_text(item.text);
    const int floor_pt = std::max(6, static_cast<int>(std::ceil(pt * kTextSizeFloor)));
    for (int size = pt;; size = std::max(floor_pt, static_cast<int>(size * 0.92))) {
        TTF_Font* f = styled_font(face, synthetic_bold, script, item.align, size);
        if (!f) return out;
        const auto width = [f](const std::string& line) {
            int w = 0, h = 0;
            TTF_SizeUTF8(f, line.c_str(), &w, &h);
            return w;
        };
        out.pt = size;
        out.lines = wrap_px > 0 ? break_lines(item.text, wrap_px, width, rtl) : break_lines(item.text, 1 << 30, width, rtl);
        int widest = 0;
        for (const std::string& l : out.lines) widest = std::max(widest, width(l));
        const int height = static_cast<int>(out.lines.size()) * TTF_FontLineSkip(f);
        // One line always fits its height: the faces of some scripts (Arabic,
        // Malayalam) have line heights far above their letters, and the line
        // is centred on its rectangle anyway.
        const bool fits = (wrap_px <= 0 || widest <= wrap_px * 1.02) &&
                          (out.lines.size() <= 1 || max_h_px <= 0 || height <= max_h_px * 1.15);
        if (fits || size <= floor_pt) return out;
    }
}

Renderer::TextLayout Renderer::text_layout(const DrawItem& item) {
    TextLayout out;
    const Affine& m = item.to_pixels;
    const float ux = length(m.a, m.b), uy = length(m.c, m.d);
    const int pt = std::clamp(static_cast<int>(std::lround(item.font_size * uy)), 0, kMaxTextPt);
    if (pt < 1 || ux <= 0 || item.text.empty()) return out;
    const Script script = script_for(item.font, item.text);
    const FontFace regular = font_face_for(script, false);
    const FontFace face = item.bold ? font_face_for(script, true) : regular;
    if (face.file.empty()) return out;
    const bool synthetic_bold = item.bold && face.file == regular.file && face.index == regular.index;
    const int wrap_px = item.x1 > item.x0 ? static_cast<int>((item.x1 - item.x0) * ux) : 0;
    const int max_h_px = item.y1 > item.y0 ? static_cast<int>((item.y1 - item.y0) * uy) : 0;
    out = lay_out_text(item, face, synthetic_bold, script, pt, wrap_px, max_h_px);
    out.asked_pt = pt;
    return out;
}

const Renderer::TextEntry* Renderer::text_texture(const DrawItem& item, int pt, int wrap_px, int max_h_px) {
    const Script script = script_for(item.font, item.text);
    const FontFace regular = font_face_for(script, false);
    const FontFace face = item.bold ? font_face_for(script, true) : regular;
    if (face.file.empty()) return nullptr;
    // No bold face installed: let SDL_ttf embolden the regular one.
    const bool synthetic_bold = item.bold && face.file == regular.file && face.index == regular.index;
    const int align = static_cast<int>(item.align);
    const TextKey key{face.file + "#" + std::to_string(face.index) + "#" + harfbuzz_script(script),
                      pt,
                      wrap_px,
                      synthetic_bold,
                      item.text,
                      max_h_px,
                      align};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }

    // A label that does not fit its rectangle shrinks, down to a floor that
    // stays legible, wrapping between words where it has room for more lines;
    // below the floor it wraps anyway and may overflow. Lines break only where
    // ICU's line-break rules allow, never inside a word or a cluster.
    const TextLayout layout = lay_out_text(item, face, synthetic_bold, script, pt, wrap_px, max_h_px);
    if (layout.lines.empty()) return nullptr;
    TTF_Font* f = font(face.file, face.index, layout.pt);
    if (!f) return nullptr;
    std::string joined;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) joined += (i ? "\n" : "") + layout.lines[i];
    // Newlines only: the lines are already broken.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, joined.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) {
        log_error(std::string("window: cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    if (!surface) return nullptr;
    ++text_renders_;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        log_error(std::string("window: cannot make a text texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    text_bytes_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    auto [it, inserted] = texts_.emplace(key, TextEntry{texture, w, h, frame_});
    return &it->second;
}

}  // namespace platform::sdl
