/*
 * Checks text measuring and drawing in three ways: by the sizes the calls return, by the ink left
 * on a canvas, and by a journal that records each drawn run with its text, box and colour. The
 * fixture turns the journal on and selects a font before each test and undoes both afterwards.
 * Taking the journal also empties it, so tests take it before a step whose runs they want to
 * count. Further tests cover opaque fills on cairo surfaces, face name mapping, word breaks, and
 * cached layouts and font descriptions that must not outlive what they describe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/tests/gdi_canvas.h"

namespace {

// A negative height asks for the em size, a positive one for the cell height. The structure starts
// zeroed and one place is held back in the copy, so a long name still ends in a null. The caller
// deletes the font.
HFONT MakeFont(LONG height, const wchar_t* face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

// The canvas is built before SetUp runs and fixes the test fonts in its constructor, so the font
// made in SetUp is already resolved against them.
class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    gdi::EnableDrawJournal(true);
    font_ = MakeFont(-16, L"Tahoma");
    old_ = SelectObject(canvas_.dc(), font_);
    // Without this, the background box behind the text could count as ink.
    SetBkMode(canvas_.dc(), TRANSPARENT);
    GetTextMetricsW(canvas_.dc(), &tm_);
  }
  void TearDown() override {
    // The old font goes back first, because a font still held by the DC is not released at once.
    SelectObject(canvas_.dc(), old_);
    DeleteObject(font_);
    gdi::EnableDrawJournal(false);
  }
  // Measures with whatever font and mapping the canvas DC has at the moment, so tests that select
  // another font get that font's sizes.
  SIZE Extent(const wchar_t* text) {
    SIZE s{};
    GetTextExtentPoint32W(canvas_.dc(), text, static_cast<int>(wcslen(text)), &s);
    return s;
  }

  gdi_test::Canvas canvas_{300, 200};
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
  // Metrics of the fixture's font, read once in SetUp; a test that selects another font needs its
  // own.
  TEXTMETRICW tm_{};
};

TEST_F(Text, MetricsFollowTheLogfontHeight) {
  // The em is 16 and the cell adds internal leading, so the cell may be somewhat taller, up to 22
  // here.
  EXPECT_GE(tm_.tmHeight, 16);
  EXPECT_LE(tm_.tmHeight, 22);
  EXPECT_EQ(tm_.tmAscent + tm_.tmDescent, tm_.tmHeight);
  // A positive height is the cell: the same font asked by its cell height measures the same.
  HFONT cell = MakeFont(tm_.tmHeight, L"Tahoma");
  SelectObject(canvas_.dc(), cell);
  TEXTMETRICW byCell{};
  GetTextMetricsW(canvas_.dc(), &byCell);
  EXPECT_NEAR(byCell.tmHeight, tm_.tmHeight, 1);
  // The cell less its internal leading is the em, which must stay above zero.
  EXPECT_LT(byCell.tmInternalLeading, byCell.tmHeight);
  SelectObject(canvas_.dc(), font_);
  DeleteObject(cell);
  wchar_t face[LF_FACESIZE];
  // The count leaves out the ending null: 6 letters. The name asked for comes back, although
  // another installed family may do the drawing.
  EXPECT_EQ(GetTextFaceW(canvas_.dc(), LF_FACESIZE, face), 6);
  EXPECT_STREQ(face, L"Tahoma");
}

TEST_F(Text, ScaledMappingKeepsLogicalMeasures) {
  SIZE plain = Extent(L"Receipt"), device{};
  // The mapping is changed below; saving lets one restore put back mode and extents together.
  SaveDC(canvas_.dc());
  // The extents can be set freely only in a mode such as this, so it has to come first. One
  // logical unit then covers two device units.
  SetMapMode(canvas_.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas_.dc(), 1, 1, nullptr);
  SetViewportExtEx(canvas_.dc(), 2, 2, nullptr);
  TEXTMETRICW scaled{};
  GetTextMetricsW(canvas_.dc(), &scaled);
  EXPECT_NEAR(scaled.tmHeight, tm_.tmHeight, 1);
  SIZE logical = Extent(L"Receipt");
  EXPECT_NEAR(logical.cx, plain.cx, 1);
  TextOutW(canvas_.dc(), 10, 10, L"Receipt", 7);
  auto runs = gdi::TakeDrawJournal();
  ASSERT_EQ(runs.size(), 1u);
  // The journal holds device units, so its box shows the scaling that the logical measures hide.
  device = SIZE{runs[0].rect.right - runs[0].rect.left, runs[0].rect.bottom - runs[0].rect.top};
  // Logical 10 times 2.
  EXPECT_EQ(runs[0].rect.left, 20);
  EXPECT_NEAR(device.cx, 2 * plain.cx, 2) << "twice as large on the device";
  RestoreDC(canvas_.dc(), -1);
}

TEST_F(Text, ExtentsAreAdditiveAndFitCounts) {
  SIZE ab = Extent(L"abcabc"), a = Extent(L"abc");
  // Allows one pixel for rounding between the doubled width and the whole string.
  EXPECT_NEAR(ab.cx, 2 * a.cx, 1);
  EXPECT_EQ(ab.cy, tm_.tmHeight);
  int fit = 0, dx[6] = {};
  SIZE s{};
  // The limit is exactly the width of three letters, so three fit. The dx entries are running
  // widths from the start: dx[2] ends "abc" and dx[5] ends the whole string, beyond the limit as
  // well.
  ASSERT_TRUE(GetTextExtentExPointW(canvas_.dc(), L"abcabc", 6, a.cx, &fit, dx, &s));
  EXPECT_EQ(fit, 3);
  EXPECT_NEAR(dx[2], a.cx, 1);
  EXPECT_NEAR(dx[5], s.cx, 1);
  EXPECT_EQ(Extent(L"").cx, 0);
}

TEST_F(Text, ChineseFacesMeasureAndDrawInsideTheirBox) {
  HFONT song = MakeFont(-20, L"宋体");
  SelectObject(canvas_.dc(), song);
  // Three characters at an em of 20 give 60 pixels.
  SIZE s = Extent(L"收银台");
  // CJK glyphs are one em wide each in the mapped face.
  EXPECT_NEAR(s.cx, 60, 2);
  RECT r{10, 10, 250, 60};
  ASSERT_GT(DrawTextW(canvas_.dc(), L"收银台", -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE), 0);
  RECT ink = canvas_.Ink();
  EXPECT_FALSE(IsRectEmpty(&ink));
  EXPECT_GE(ink.left, 10);
  // One extra pixel is allowed at the right, where glyph edges may spill over the measured width.
  EXPECT_LE(ink.right, 10 + s.cx + 1);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 10 + s.cy);
  auto runs = gdi::TakeDrawJournal();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, L"收银台");
  EXPECT_EQ(runs[0].rect.left, 10);
  SelectObject(canvas_.dc(), font_);
  DeleteObject(song);
}

// One call and what its run should look like. The shown text is the whole text after prefix
// handling, even when an ellipsis shortens what appears.
struct DrawCase {
  const char* name;
  const wchar_t* text;
  RECT rect;
  UINT format;
  const wchar_t* shown;  // journal text
  // Expectations on the drawn run, by the font's height h and the text's width w.
  bool wraps, ellipsized, centred;
};

TEST_F(Text, DrawTextRectanglesTable) {
  const DrawCase cases[] = {
      {"single line left", L"Total", {10, 10, 200, 60}, DT_SINGLELINE, L"Total", false, false, false},
      {"single line centred both ways",
       L"Total",
       {10, 10, 200, 60},
       DT_SINGLELINE | DT_CENTER | DT_VCENTER,
       L"Total",
       false,
       false,
       true},
      {"prefix underlines, && is &",
       L"&Save && exit",
       {0, 0, 290, 40},
       DT_SINGLELINE,
       L"Save & exit",
       false,
       false,
       false},
      {"no prefix keeps ampersands",
       L"&Save",
       {0, 0, 290, 40},
       DT_SINGLELINE | DT_NOPREFIX,
       L"&Save",
       false,
       false,
       false},
      {"word break wraps",
       L"one two three four five six",
       {0, 0, 80, 190},
       DT_WORDBREAK,
       L"one two three four five six",
       true,
       false,
       false},
      {"end ellipsis shortens",
       L"a very long product name here",
       {0, 0, 80, 40},
       DT_SINGLELINE | DT_END_ELLIPSIS,
       L"a very long product name here",
       false,
       true,
       false},
      {"path ellipsis shortens",
       L"/usr/share/pelk/templates/receipt.xml",
       {0, 0, 90, 40},
       DT_SINGLELINE | DT_PATH_ELLIPSIS,
       L"/usr/share/pelk/templates/receipt.xml",
       false,
       true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Canvas and journal are emptied for each case, so both the ink and the single run belong to
    // this call.
    canvas_.Clear();
    gdi::TakeDrawJournal();
    // The call gets a copy, which lets the check below notice any change to the rectangle.
    RECT r = c.rect;
    int h = DrawTextW(canvas_.dc(), c.text, -1, &r, c.format);
    EXPECT_EQ(r, c.rect) << "drawing leaves the rectangle alone";
    auto runs = gdi::TakeDrawJournal();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, c.shown);
    const RECT& run = runs[0].rect;
    // A wrapped text is one run as tall as the whole block; a single line is one cell high.
    EXPECT_EQ(run.bottom - run.top, c.wraps ? h : tm_.tmHeight);
    if (c.wraps) {
      // The box of 80 pixels must force at least three lines, and the height must be a whole
      // number of them.
      EXPECT_GE(h, 3 * tm_.tmHeight);
      EXPECT_EQ(h % tm_.tmHeight, 0) << "lines are tmHeight apart";
    }
    if (c.ellipsized) {
      // The run's box is that of the shortened text, so it must fit where the full text would not.
      EXPECT_LE(run.right - run.left, c.rect.right - c.rect.left);
    }
    if (c.centred) {
      int cx = (c.rect.left + c.rect.right) / 2, cy = (c.rect.top + c.rect.bottom) / 2;
      EXPECT_NEAR((run.left + run.right) / 2, cx, 1);
      EXPECT_NEAR((run.top + run.bottom) / 2, cy, 1);
      // For {10, 10, 200, 60} the result counts from 10 down to the run's bottom, so it includes
      // the gap above the text and exceeds the text height.
      EXPECT_EQ(h, run.bottom - c.rect.top) << "vcentre answers the bottom's offset";
    }
    RECT ink = canvas_.Ink();
    EXPECT_FALSE(IsRectEmpty(&ink));
    RECT inside;
    // Cutting the ink by the rectangle changes nothing exactly when the ink lies wholly inside.
    IntersectRect(&inside, &ink, &c.rect);
    EXPECT_EQ(inside, ink) << "ink stays in the rectangle";
  }
}

TEST_F(Text, CalcRectMeasuresWithoutDrawing) {
  SIZE w = Extent(L"Pay now");
  // The rectangle starts with no height and too much width; measuring must set both while left and
  // top stay.
  RECT r{5, 5, 500, 5};
  int h = DrawTextW(canvas_.dc(), L"&Pay now", -1, &r, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(h, tm_.tmHeight);
  // The width equals that of "Pay now", so the ampersand that marks a letter takes no room.
  EXPECT_EQ(r, (RECT{5, 5, 5 + w.cx, 5 + tm_.tmHeight}));
  RECT wrapped{0, 0, 60, 0};
  int lines = DrawTextW(canvas_.dc(), L"one two three four", -1, &wrapped, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_GE(lines, 2 * tm_.tmHeight);
  // When wrapping, the width is a limit and may shrink to the widest line, while the bottom grows
  // to the height returned.
  EXPECT_LE(wrapped.right, 60);
  EXPECT_EQ(wrapped.bottom, lines);
  EXPECT_TRUE(gdi::TakeDrawJournal().empty());
  RECT none = canvas_.Ink();
  EXPECT_TRUE(IsRectEmpty(&none));
  // An empty text still measures one line.
  RECT empty{0, 0, 10, 0};
  // Text length 0 still yields the height of one line, so an empty label does not collapse.
  EXPECT_EQ(DrawTextW(canvas_.dc(), L"", 0, &empty, DT_CALCRECT), tm_.tmHeight);
}

TEST_F(Text, TextOutAlignmentOpaqueAndClip) {
  SIZE s = Extent(L"42.00");
  // The same reference point (100, 50) is used throughout; each alignment decides which part of
  // the text box sits on it.
  struct Case {
    UINT align;
    POINT expectTopLeft;
  } cases[] = {
      {TA_LEFT | TA_TOP, {100, 50}},
      {TA_RIGHT | TA_TOP, {100 - s.cx, 50}},
      {TA_CENTER | TA_BOTTOM, {100 - s.cx / 2, 50 - s.cy}},
      {TA_LEFT | TA_BASELINE, {100, 50 - tm_.tmAscent}},
  };
  // The runs are taken in each round, so one alignment's run is not counted with the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.align);
    SetTextAlign(canvas_.dc(), c.align);
    TextOutW(canvas_.dc(), 100, 50, L"42.00", 5);
    auto runs = gdi::TakeDrawJournal();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].rect.left, c.expectTopLeft.x, 1);
    EXPECT_NEAR(runs[0].rect.top, c.expectTopLeft.y, 1);
  }
  SetTextAlign(canvas_.dc(), TA_LEFT | TA_TOP | TA_UPDATECP);
  // With TA_UPDATECP the text starts at the current position and the coordinates passed to the
  // call are ignored, so the position has to be set first.
  MoveToEx(canvas_.dc(), 0, 0, nullptr);
  TextOutW(canvas_.dc(), 0, 0, L"42.00", 5);
  POINT cp;
  GetCurrentPositionEx(canvas_.dc(), &cp);
  // Left-aligned text moves the position right by its width, from 0 to s.cx.
  EXPECT_EQ(cp.x, s.cx);
  // The position is now s.cx. Right-aligned text ends there and leaves the position at its left
  // edge, s.cx - s.cx = 0.
  SetTextAlign(canvas_.dc(), TA_RIGHT | TA_TOP | TA_UPDATECP);
  TextOutW(canvas_.dc(), 0, 0, L"42.00", 5);
  GetCurrentPositionEx(canvas_.dc(), &cp);
  EXPECT_EQ(cp.x, 0) << "right-aligned text moves the position back";
  SetTextAlign(canvas_.dc(), TA_LEFT | TA_TOP);

  // Drops the two runs of the position checks, so the count below is of the clipped text alone.
  gdi::TakeDrawJournal();
  canvas_.Clear();
  // White text on a black box: the canvas background is white too, so the ink bounds come from the
  // black fill.
  SetTextColor(canvas_.dc(), RGB(255, 255, 255));
  SetBkColor(canvas_.dc(), RGB(0, 0, 0));
  RECT box{20, 20, 40, 30};
  ExtTextOutW(canvas_.dc(), 20, 20, ETO_OPAQUE | ETO_CLIPPED, &box, L"clipped text", 12, nullptr);
  EXPECT_EQ(canvas_.Ink(), box) << "opaque box filled, text kept inside";
  auto runs = gdi::TakeDrawJournal();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].color, RGB(255, 255, 255));

  canvas_.Clear();
  SetBkMode(canvas_.dc(), OPAQUE);
  TextOutW(canvas_.dc(), 0, 100, L"x", 1);
  // In opaque mode the cell behind the letter is filled, so the ink is the full cell, one
  // character wide and one line high, however small the glyph.
  EXPECT_EQ(canvas_.Ink(), (RECT{0, 100, Extent(L"x").cx, 100 + tm_.tmHeight})) << "opaque background";
}

// A text laid out once is kept: drawing it again shows the same, and a call
// that differs in the font, the box, a flag or the text is laid out anew,
// also on a layout another text left.
TEST_F(Text, KeptLayoutsFollowFontBoxAndFlags) {
  HFONT big = MakeFont(-24, L"Tahoma");
  LOGFONTW lined{};
  // Starts from the fixture font's own description, so the two fonts differ in the underline only.
  GetObjectW(font_, sizeof lined, &lined);
  lined.lfUnderline = TRUE;
  HFONT underlined = CreateFontIndirectW(&lined);
  struct Call {
    const wchar_t* text;
    RECT box;
    UINT format;
    HFONT font;
  };
  // Draws one call on a cleared canvas and answers its ink box. The fixture font is selected again
  // each time, so no call depends on the one before and the other fonts can be deleted at the end.
  // The rectangle is copied, leaving the call reusable.
  auto ink = [&](const Call& c) {
    canvas_.Clear();
    SelectObject(canvas_.dc(), c.font);
    RECT r = c.box;
    DrawTextW(canvas_.dc(), c.text, -1, &r, c.format);
    SelectObject(canvas_.dc(), font_);
    return canvas_.Ink();
  };
  const UINT line = DT_SINGLELINE;
  const struct {
    const char* name;
    Call first, second;
  } cases[] = {
      {"font", {L"Total", {10, 10, 290, 60}, line, font_}, {L"Total", {10, 10, 290, 60}, line, big}},
      {"underline",
       {L"Total", {10, 10, 290, 60}, line, font_},
       {L"Total", {10, 10, 290, 60}, line, underlined}},
      {"text", {L"Total", {10, 10, 290, 60}, line, font_}, {L"Totals", {10, 10, 290, 60}, line, font_}},
      {"ellipsis width",
       {L"Total amount due", {10, 10, 290, 60}, line | DT_END_ELLIPSIS, font_},
       {L"Total amount due", {10, 10, 60, 60}, line | DT_END_ELLIPSIS, font_}},
      {"wrap width",
       {L"one two three four", {10, 10, 290, 190}, DT_WORDBREAK, font_},
       {L"one two three four", {10, 10, 70, 190}, DT_WORDBREAK, font_}},
      {"alignment in a width",
       {L"one two three four", {10, 10, 200, 190}, DT_WORDBREAK, font_},
       {L"one two three four", {10, 10, 200, 190}, DT_WORDBREAK | DT_CENTER, font_}},
      {"prefix",
       {L"&&Pay", {10, 10, 290, 60}, line, font_},
       {L"&&Pay", {10, 10, 290, 60}, line | DT_NOPREFIX, font_}},
      {"marked character",
       {L"&Pay", {10, 10, 290, 60}, line, font_},
       {L"Pay", {10, 10, 290, 60}, line, font_}},
      {"tabs",
       {L"a\tb", {10, 10, 290, 60}, line | DT_EXPANDTABS, font_},
       {L"a\tb", {10, 10, 290, 60}, line, font_}},
  };
  std::vector<std::pair<RECT, RECT>> drawn;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RECT first = ink(c.first);
    const RECT second = ink(c.second);
    // The two calls must leave different ink, or the repeats below could not show a layout taken
    // from the wrong call. For "marked character", the underline beneath the P makes that
    // difference.
    EXPECT_FALSE(first == second) << first;
    // Drawn again after its near twin: a layout found by too few of its properties would bring
    // back the other's box.
    EXPECT_EQ(ink(c.first), first);
    EXPECT_EQ(ink(c.second), second);
    drawn.emplace_back(first, second);
  }
  // Far more texts than are kept, each with every setting a text can bring
  // (tabs, a width with an ellipsis, a marked character, centred, wrapped,
  // underlined): the layouts they leave are set up again for the texts after
  // them, which draw as they did.
  const Call probe{L"Kept or not", {10, 10, 290, 60}, line, font_};
  const RECT before = ink(probe);
  // The loop draws on the DC directly, so the underlined font is selected by hand and put back
  // afterwards.
  SelectObject(canvas_.dc(), underlined);
  for (int i = 0; i < 1500; ++i) {
    RECT r{0, 0, 100, 40};
    // The number makes each text new, so none can be served from an earlier layout. Only measuring
    // is asked for, so nothing is painted.
    DrawTextW(canvas_.dc(), (L"&a\t" + std::to_wstring(i) + L" wide text").c_str(), -1, &r,
              DT_WORDBREAK | DT_EXPANDTABS | DT_END_ELLIPSIS | DT_CENTER | DT_CALCRECT);
  }
  SelectObject(canvas_.dc(), font_);
  // The probe uses none of the loop's settings; a leftover tab, width, alignment or underline
  // would move its ink.
  EXPECT_EQ(ink(probe), before);
  // All the earlier pairs are drawn once more, now with the loop's layouts in between, and must
  // match the boxes noted before it.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(ink(cases[i].first), drawn[i].first);
    EXPECT_EQ(ink(cases[i].second), drawn[i].second);
  }
  DeleteObject(big);
  DeleteObject(underlined);
}

// An opaque fill on a 32-bit image writes the pixels itself; on any other
// surface cairo fills. Both give the same pixels inside the visible part, the
// clip region and the surface, and leave every other pixel alone.
TEST(OpaqueFill, WritesThePixelsCairoWould) {
  const int width = 60, height = 40;
  // The two surfaces differ only in pixel format, which decides the way of filling: ARGB32 takes
  // the direct path, RGB24 goes through cairo.
  cairo_surface_t* direct = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_t* drawn = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // The visible part is two rectangles with a gap at columns 30 to 34, so a fill has to be split
  // and the gap left alone.
  cairo_rectangle_int_t parts[] = {{0, 0, 30, 40}, {35, 10, 25, 20}};
  cairo_region_t* visible = cairo_region_create_rectangles(parts, 2);
  gdi::SurfaceDcOptions options;
  options.origin = POINT{7, 3};
  options.visible = visible;
  HDC dcs[] = {gdi::CreateSurfaceDC(direct, options), gdi::CreateSurfaceDC(drawn, options)};
  // Starts above and left of the surface and ends inside it, so the clip has to be cut to the
  // surface as well.
  HRGN clip = CreateRectRgn(-20, -20, 45, 28);
  for (HDC dc : dcs) {
    SelectClipRgn(dc, clip);
    // Moves logical coordinates against the device, while the clip region, being in device units,
    // stays where it is.
    SetViewportOrgEx(dc, -2, 1, nullptr);
    SetBkColor(dc, RGB(10, 200, 30));
  }
  // In turn: well inside, hanging over the top left, running past the bottom right, zero width,
  // and larger than everything. The zero-width area must succeed and change nothing.
  const RECT areas[] = {{5, 5, 15, 12}, {-30, -30, 5, 5}, {20, 2, 70, 60}, {8, 8, 8, 20}, {0, 0, 100, 100}};
  for (const RECT& area : areas) {
    SCOPED_TRACE(area);
    // Both surfaces go back to the same grey before each area, so a pixel written outside the
    // allowed part shows up as a difference and earlier fills do not mask it.
    for (cairo_surface_t* s : {direct, drawn}) {
      cairo_t* cr = cairo_create(s);
      cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
      cairo_paint(cr);
      cairo_destroy(cr);
    }
    // No text and a count of 0 leave only the opaque fill in the background colour.
    for (HDC dc : dcs) EXPECT_TRUE(ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr));
    // Cairo may hold drawing back; flushing is needed before the pixel memory is read.
    cairo_surface_flush(direct);
    cairo_surface_flush(drawn);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
      // Rows are found by the stride in bytes, which may be larger than the width times four.
      auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(direct) +
                                                  y * cairo_image_surface_get_stride(direct));
      auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(drawn) +
                                                  y * cairo_image_surface_get_stride(drawn));
      for (int x = 0; x < width; ++x)
        if ((a[x] >> 24) != 0xFF || (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF)) ++differing;
    }
    EXPECT_EQ(differing, 0);
  }
  // Inside everything: filled (the last area covers it).
  cairo_surface_flush(direct);
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(direct) +
                                                      12 * cairo_image_surface_get_stride(direct));
  // Opaque alpha 0xFF, then red 10 = 0x0A, green 200 = 0xC8, blue 30 = 0x1E. This guards against
  // both surfaces agreeing because neither was filled.
  EXPECT_EQ(row[15], 0xFF0AC81Eu);
  DeleteObject(clip);
  // The DCs go before the surfaces they draw on and the visible region they were given.
  for (HDC dc : dcs) DeleteDC(dc);
  cairo_region_destroy(visible);
  cairo_surface_destroy(direct);
  cairo_surface_destroy(drawn);
}

TEST_F(Text, JournalTagsTheSurface) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 40);
  // Only the address matters: the journal hands the pointer back so a run can be matched to its
  // surface. Being static, it stays valid for as long as a run may hold it.
  static const int kTag = 7;
  gdi::SurfaceDcOptions options;
  options.origin = POINT{20, 5};
  options.target = &kTag;
  HDC dc = gdi::CreateSurfaceDC(surface, options);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  TextOutW(dc, 1, 2, L"OK", 2);
  auto runs = gdi::TakeDrawJournal();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].target, &kTag);
  // The origin of {20, 5} is not added, so text at (1, 2) is journalled at 1 and 2.
  EXPECT_EQ(runs[0].rect.left, 1) << "device units of the DC, not of the surface";
  EXPECT_EQ(runs[0].rect.top, 2);
  gdi::EnableDrawJournal(false);
  TextOutW(dc, 1, 2, L"OK", 2);
  // Recording is turned on again before the take, which restores the fixture's state and shows
  // that the text drawn in between was not kept for later.
  gdi::EnableDrawJournal(true);
  EXPECT_TRUE(gdi::TakeDrawJournal().empty()) << "off records nothing";
  DeleteDC(dc);
  cairo_surface_destroy(surface);
}

TEST_F(Text, AnsiFormsConvertThroughTheCodePage) {
  SIZE wide = Extent(L"收银"), narrow{};
  const char gbk[] = "\xca\xd5\xd2\xf8";  // 收银 in code page 936
  // The count is in bytes: four bytes make two characters, which must measure like the same two in
  // wide form.
  ASSERT_TRUE(GetTextExtentPoint32A(canvas_.dc(), gbk, 4, &narrow));
  EXPECT_EQ(narrow.cx, wide.cx);
  TextOutA(canvas_.dc(), 0, 0, gbk, 4);
  auto runs = gdi::TakeDrawJournal();
  ASSERT_EQ(runs.size(), 1u);
  // The journal holds the converted text, not the bytes passed in.
  EXPECT_EQ(runs[0].text, L"收银");
}

}  // namespace

namespace {

TEST_F(Text, WrappedEllipsisTabsAndBottom) {
  // Word break with an ellipsis keeps the lines that fit and shortens the last.
  RECT r{0, 0, 80, 2 * tm_.tmHeight};
  int h =
      DrawTextW(canvas_.dc(), L"one two three four five six seven", -1, &r, DT_WORDBREAK | DT_END_ELLIPSIS);
  // The rectangle is two lines high and the text needs more, so the height answered is that of the
  // lines kept.
  EXPECT_EQ(h, 2 * tm_.tmHeight);
  RECT ink = canvas_.Ink();
  EXPECT_LE(ink.bottom, 2 * tm_.tmHeight);

  // An edit control leaves out a partly visible last line.
  canvas_.Clear();
  // One and a half lines: the first fits and the second would be cut, so the ink must end within
  // the first.
  RECT edit{0, 0, 80, tm_.tmHeight * 3 / 2};
  DrawTextW(canvas_.dc(), L"one two three four five six seven", -1, &edit, DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_LE(canvas_.Ink().bottom, tm_.tmHeight);

  // Tabs expand to stops of eight average characters.
  RECT calc{0, 0, 0, 0};
  DrawTextW(canvas_.dc(), L"a\tb", -1, &calc, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
  // The tab after "a" moves on to the first stop, so "b" starts at eight average widths or later.
  EXPECT_GE(calc.right, 8 * tm_.tmAveCharWidth);

  gdi::TakeDrawJournal();
  RECT box{0, 0, 100, 100};
  // Bottom alignment answers the offset from the rectangle's top to the text's bottom, here the
  // full 100 and not the line height.
  EXPECT_EQ(DrawTextW(canvas_.dc(), L"Sum", -1, &box, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT), 100);
  auto runs = gdi::TakeDrawJournal();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rect.bottom, 100);
  EXPECT_EQ(runs[0].rect.right, 100);
}

}  // namespace

namespace {

TEST(FaceNames, WindowsFacesMeasureAsTheirInstalledFamilies) {
  // Besides supplying a DC, building the canvas fixes the test fonts, which this test needs as it
  // has no fixture.
  gdi_test::Canvas canvas(10, 10);
  // Makes a font for the face, measures the text and cleans up, with the old font selected again
  // before the delete. Each call starts afresh, so only the face name can change the width.
  auto width = [&](const wchar_t* face, const wchar_t* text) {
    HFONT font = MakeFont(-15, face);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SIZE s{};
    GetTextExtentPoint32W(canvas.dc(), text, static_cast<int>(wcslen(text)), &s);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    return s.cx;
  };
  // Each pair is a face a program asks for and the installed family that must stand in for it; the
  // empty name has to give the default.
  const struct {
    const wchar_t* face;
    const wchar_t* family;
  } cases[] = {
      {L"宋体", L"WenQuanYi Micro Hei"},     {L"新宋体", L"WenQuanYi Micro Hei"},
      {L"微软雅黑", L"WenQuanYi Micro Hei"}, {L"黑体", L"WenQuanYi Micro Hei"},
      {L"MS Shell Dlg", L"DejaVu Sans"},     {L"MS Shell Dlg 2", L"DejaVu Sans"},
      {L"Tahoma", L"DejaVu Sans"},           {L"Arial", L"DejaVu Sans"},
      {L"Segoe UI", L"DejaVu Sans"},         {L"Verdana", L"DejaVu Sans"},
      {L"Courier New", L"DejaVu Sans Mono"}, {L"", L"DejaVu Sans"},
  };
  // If the families measured alike, a face mapped to the wrong one would still pass below, so they
  // are first shown to differ.
  EXPECT_NE(width(L"DejaVu Sans", L"Receipt 12"), width(L"WenQuanYi Micro Hei", L"Receipt 12"));
  EXPECT_NE(width(L"DejaVu Sans", L"Receipt 12"), width(L"DejaVu Sans Mono", L"Receipt 12"));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.face)));
    // The text mixes Latin and Chinese, so the widths also compare the glyphs a family has to
    // borrow from another font.
    EXPECT_EQ(width(c.face, L"Receipt 12 收银"), width(c.family, L"Receipt 12 收银"));
  }
}

}  // namespace

namespace {

// Word breaks: a line breaks between words or CJK characters only, and a word
// wider than the rectangle stays whole. Each case names the lines it must
// make; the measured rectangle is as tall as those lines and as wide as the
// widest of them (wider than the rectangle when a word overflows).
TEST_F(Text, WordBreakKeepsWordsWhole) {
  HFONT song = MakeFont(-20, L"宋体");
  // Must come before the table, whose widths are measured with this font through Extent.
  SelectObject(canvas_.dc(), song);
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas_.dc(), &tm);
  const struct {
    const char* name;
    const wchar_t* text;
    int width;
    std::vector<std::wstring> lines;
  } cases[] = {
      {"latin words", L"one two three", Extent(L"one two").cx + 2, {L"one two", L"three"}},
      {"a word wider than the line", L"1234567890", 30, {L"1234567890"}},
      {"a long word after a short one", L"to 1234567890", 40, {L"to", L"1234567890"}},
      {"cjk run", L"支付宝会员卡", 65, {L"支付宝", L"会员卡"}},
      {"cjk narrower than a character", L"总收入", 10, {L"总", L"收", L"入"}},
      {"number and unit", L"1.50斤", Extent(L"1.50").cx + 2, {L"1.50", L"斤"}},
      {"number wider than the cell", L"1.50斤", 12, {L"1.50", L"斤"}},
      {"three digits wide cell", L"100.50", 20, {L"100.50"}},
      {"mixed", L"黄酒x1 Cola", Extent(L"黄酒").cx + 2, {L"黄酒", L"x1", L"Cola"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int widest = 0;
    // Each expected line is measured alone; the widest gives the width the whole block must have.
    for (const std::wstring& line : c.lines) widest = std::max<int>(widest, Extent(line.c_str()).cx);
    RECT r{0, 0, c.width, 0};
    // The rectangle comes back wider than it went in when a word overflows: "1234567890" in 30
    // pixels keeps its full width on one line.
    const int h = DrawTextW(canvas_.dc(), c.text, -1, &r, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(h, static_cast<int>(c.lines.size()) * tm.tmHeight);
    EXPECT_NEAR(r.right - r.left, widest, 1);
  }
  SelectObject(canvas_.dc(), font_);
  DeleteObject(song);
}

}  // namespace

// A DC keeps the description of its selected font; a new font that happens to
// get the number of a deleted one (the handle counter wraps) must not be
// measured as the deleted one was.
TEST_F(Text, AFontWithARecycledHandleNumberIsMeasuredAsItself) {
  HDC dc = canvas_.dc();
  const wchar_t kDigits[] = L"13800000000";
  HFONT wide = MakeFont(-16, L"Courier New");
  SelectObject(dc, wide);
  const SIZE wideExtent = Extent(kDigits);
  // Unselecting lets the delete below really free the font and its number. Nothing may be measured
  // with this font here, or the DC would replace the description under test.
  SelectObject(dc, font_);
  // Handles fit in 32 bits, so this loses nothing and can be compared after the font is gone.
  const DWORD number = static_cast<DWORD>(reinterpret_cast<uintptr_t>(wide));
  DeleteObject(wide);
  HFONT again = nullptr;
  // Makes and deletes fonts until one gets the old number. Misses are deleted at once, so that
  // they do not pile up in the handle table.
  for (int i = 0; i < 1024 && again == nullptr; ++i) {
    HFONT f = MakeFont(-16, L"微软雅黑");
    if (static_cast<DWORD>(reinterpret_cast<uintptr_t>(f)) == number) {
      again = f;
    } else {
      DeleteObject(f);
    }
  }
  ASSERT_NE(again, nullptr) << "the handle number did not come round";
  // Nothing was measured on the DC since the deleted font.
  SelectObject(dc, again);
  // A DC that compares only handle numbers would still use the Courier New description here.
  const SIZE measured = Extent(kDigits);
  // The second font of the same face is made while the first is alive, so it has another number
  // and is measured from its own description.
  HFONT fresh = MakeFont(-16, L"微软雅黑");
  SelectObject(dc, fresh);
  const SIZE expected = Extent(kDigits);
  EXPECT_EQ(measured.cx, expected.cx);
  EXPECT_NE(expected.cx, wideExtent.cx) << "the two faces must measure apart for this check";
  SelectObject(dc, font_);
  DeleteObject(again);
  DeleteObject(fresh);
}
