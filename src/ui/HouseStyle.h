#pragma once
// The program's widget style: the platform's own, except that a tall vertical scroll bar is
// painted in bands. Qt's raster painter hands any gradient or image fill taller than 96
// pixel rows to its global thread pool; Fusion fills a list's whole scroll-bar groove with
// a gradient, so every repaint of a list woke pool threads, which on a busy machine costs
// milliseconds. Painting the same bar band by band, each no taller than those fills may be
// before they are shared out, keeps them on the painting thread and gives the same pixels.
// A wide horizontal bar's fills are shared out by its columns; it is painted whole once per
// state and copied after that.
// And a line box's frame (two anti-aliased rounded outlines that cost more to stroke than a
// window's texts) or a list's frame is drawn once per size, state and palette and copied
// after that, its sides a band at a time for the same reason.
// The controls that name no font of their own are drawn in the designed Arial's twin, at
// the platform's size, so their texts take the room they were laid out for whatever sans
// font the machine prefers.
// Sets the application's style and font (call once the QApplication exists).
void InstallHouseStyle();

// Rows of one band; a fill of at most this many rows stays on the painting thread.
inline constexpr int kScrollBarBandRows = 64;
