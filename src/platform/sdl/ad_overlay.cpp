/*
 * Builds the draw items for the ad banner and the ad card, and lets a card take presses before the
 * game does. ad_overlay runs banner() and card() over an AdScreen, each with its own matrix, and
 * the list order is the drawing order, so the card comes last. same_ad_look has to compare
 * whatever those two read, or a changed ad would pass for the same picture. ad_takes_event works
 * on the shared Ads instance instead of a snapshot.
 */
#include "platform/sdl/ad_overlay.h"

#include <SDL.h>

#include <string>

#include "platform/standins/ads.h"

namespace platform::sdl {

namespace {

// A phone is about 360 points wide: the banner's points in canvas units.
constexpr float kPointsToCanvas = kCanvasWidth / 360.0f;

// Stamps `m` on each item, so callers give coordinates in that matrix's frame, with y up. rect
// takes corners; image and text take a centre and a size: an image at (0, 110) of 420 x 440 spans
// x -210 to 210 and y -110 to 330.
struct Items {
    Affine m;
    std::vector<DrawItem> out;
    void rect(float x0, float y0, float x1, float y1, Color c) {
        DrawItem r;
        r.kind = DrawItem::Kind::rect;
        r.to_pixels = m;
        r.x0 = x0, r.y0 = y0, r.x1 = x1, r.y1 = y1;
        r.color = c;
        out.push_back(r);
    }
    void image(const std::string& sprite, float cx, float cy, float w, float h) {
        DrawItem i;
        i.kind = DrawItem::Kind::image;
        i.to_pixels = m;
        i.sprite = sprite;
        i.x0 = cx - w / 2, i.y0 = cy - h / 2, i.x1 = cx + w / 2, i.y1 = cy + h / 2;
        out.push_back(i);
    }
    // With Align::left, `cx` is still the rectangle's centre: the banner's title at left + 420,
    // 440 wide, starts at left + 200.
    void text(const std::string& s, float cx, float cy, float w, float h, float size, Color c, bool bold,
              Align align = Align::center) {
        DrawItem t;
        t.kind = DrawItem::Kind::text;
        t.to_pixels = m;
        t.text = s;
        t.font = "latin";
        t.font_size = size;
        t.color = c;
        t.bold = bold;
        t.align = align;
        t.x0 = cx - w / 2, t.y0 = cy - h / 2, t.x1 = cx + w / 2, t.y1 = cy + h / 2;
        out.push_back(t);
    }
};

// In the banner's own frame: origin at its centre, canvas units at the whole
// window's scale.
void banner(Items& it, const AdScreen& s) {
    // Three canvas units per point: a 320 x 50 banner becomes 960 x 150, the height of
    // kBannerBandUnits.
    const float w = static_cast<float>(s.banner_width) * kPointsToCanvas;
    const float h = static_cast<float>(s.banner_height) * kPointsToCanvas;
    const float bottom = -h / 2, top = h / 2, left = -w / 2, right = w / 2;
    // The rim shows 3 units at the left, right and top, but not at the bottom. It must come before
    // the lighter sheet, which covers its middle.
    it.rect(left - 3, bottom, right + 3, top + 3, {0.55f, 0.58f, 0.65f, 1});
    it.rect(left, bottom, right, top, {0.99f, 0.98f, 0.94f, 1});
    it.rect(left + 12, top - 46, left + 74, top - 12, {1.0f, 0.76f, 0.16f, 1});
    it.text("Ad", left + 43, top - 29, 60, 34, 24, {0.25f, 0.2f, 0.05f, 1}, true);
    it.image("trophy", left + 140, 0, 100, 110);
    it.text("Ludo Masters Cup", left + 420, 26, 440, 56, 40, {0.12f, 0.14f, 0.22f, 1}, true, Align::left);
    it.text("Weekend tournament - join free", left + 420, -30, 440, 44, 30, {0.35f, 0.38f, 0.46f, 1}, false,
            Align::left);
    it.rect(right - 200, bottom + 34, right - 24, top - 34, {0.13f, 0.47f, 0.9f, 1});
    it.text("OPEN", right - 112, 0, 170, 60, 38, {1, 1, 1, 1}, true);
}

// The backing sheet is an opaque, unturned rect, so hidden_items can skip earlier items that lie
// wholly inside it.
void card(Items& it, const AdCard& c) {
    // Over everything, the letter-box bars and the banner included.
    it.rect(-4000, -4000, 4000, 4000, {0.03f, 0.04f, 0.09f, 1});
    const bool video = c.rewarded;
    it.rect(-430, -640, 430, 640, {0.14f, 0.2f, 0.42f, 1});
    it.rect(-430, 430, 430, 640, {0.2f, 0.32f, 0.66f, 1});
    it.rect(-410, 560, -300, 620, {1.0f, 0.76f, 0.16f, 1});
    it.text("Ad", -355, 590, 100, 56, 36, {0.25f, 0.2f, 0.05f, 1}, true);
    // Only this exact network string changes the label; others read "Ad network".
    it.text(c.network == "video network" ? "Video network" : "Ad network", 80, 590, 560, 60, 40, {1, 1, 1, 0.85f},
            false);
    it.text(video ? "Rewarded video" : "Ludo Masters Cup", 0, 500, 800, 90, 62, {1, 1, 1, 1}, true);
    it.image(video ? "coin" : "trophy", 0, 110, 420, 440);
    if (video) {
        it.text("Watch to the end to earn 250 coins", 0, -230, 800, 70, 44, {1, 0.9f, 0.55f, 1}, true);
        it.text("Tap to skip (no reward)", 0, -520, 800, 60, 36, {0.75f, 0.8f, 0.92f, 1}, false);
    } else {
        it.text("Weekend tournament - join free", 0, -230, 800, 70, 44, {1, 1, 1, 1}, true);
        it.text("Tap anywhere to close", 0, -520, 800, 60, 36, {0.75f, 0.8f, 0.92f, 1}, false);
    }
    // Just a picture of a button: ad_takes_event never looks at where a press lands.
    it.rect(-300, -420, 300, -330, {0.13f, 0.62f, 0.33f, 1});
    it.text(video ? "Playing..." : "INSTALL", 0, -375, 580, 80, 46, {1, 1, 1, 1}, true);
}

}  // namespace

Affine banner_to_pixels(const CanvasView& view) {
    // Centred in the band kept for it below the canvas; in a view without
    // one, at the bottom of the window.
    const float k = view.banner_scale();
    // In a 1080 x 2400 window the scale is 1 and the band 150, so the centre lies at y 2325, with
    // or without a reserved band. The matrix's negative k turns y up into pixels' y down.
    const float centre_y = view.window_h - (view.band > 0 ? view.band : kBannerBandUnits * k) / 2;
    return {k, 0, 0, -k, view.window_w / 2.0f, centre_y};
}

std::vector<DrawItem> ad_overlay(const CanvasView& view) { return ad_overlay(view, Ads::instance().screen()); }

bool same_ad_look(const AdScreen& a, const AdScreen& b) {
    // What banner() and card() read.
    if (a.banner != b.banner || a.card.has_value() != b.card.has_value()) return false;
    // Both screens agree on having a banner by now, and a size left over without a banner does not
    // count as a difference.
    if (a.banner && (a.banner_width != b.banner_width || a.banner_height != b.banner_height)) return false;
    // `b.card` can be dereferenced because the first test made sure both have a card or neither
    // does.
    return !a.card || (a.card->rewarded == b.card->rewarded && a.card->network == b.card->network);
}

std::vector<DrawItem> ad_overlay(const CanvasView& view, const AdScreen& s) {
    std::vector<DrawItem> out;
    if (s.banner) {
        Items it{banner_to_pixels(view), {}};
        banner(it, s);
        out = std::move(it.out);
    }
    if (s.card) {
        // The banner's items move in ahead of the card's and keep the matrix they were made with.
        Items it{canvas_to_pixels(view), std::move(out)};
        card(it, *s.card);
        out = std::move(it.out);
    }
    return out;
}

bool ad_takes_event(const SDL_Event& e) {
    const bool press = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
    const bool release = e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP;
    // Motion and keys are passed on even while a card is up.
    if (!press && !release) return false;
    // Tested before closing, so close_card is called only with a card on screen.
    if (!Ads::instance().screen().card) return false;
    if (press) Ads::instance().close_card(false);
    return true;
}

}  // namespace platform::sdl
