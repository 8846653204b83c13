#pragma once
// The store settings the sales screen reads once when it opens: the price-tier names,
// the promotion picture rows and the slideshow's pace. Missing tier and picture rows are
// created here, so the next opening finds them.
#include <QString>
#include <array>

#include "data/Connection.h"

struct PromoPictureRow {
    bool wasMissing = false;  // the row was created just now
    QString path;  // the picture file; empty for none ("-")
};

class SalesScreenSettings {
public:
    // Names of tiers 1..3 (tambahan rows with status h1..h3, the name in aplikasi).
    // A missing row is added with "Cover", "Harga Jual 1" or "Harga Jual 2".
    static std::array<QString, 3> PriceTierNames(const ConnectionPtr& conn);

    // Picture rows im1..im3 of penghubung1; a missing row is added with nomor and
    // deskripsi "-".
    static std::array<PromoPictureRow, 3> PromoPictures(const ConnectionPtr& conn);

    // The slideshow step in milliseconds from the 'duration' row (seconds): 0 stands the
    // slideshow still; a missing row, a value that is no number, a negative one or one
    // beyond the longest step (65535 ms) gives the initial 3000 ms.
    static int SlideshowIntervalMs(const ConnectionPtr& conn);
    static int SlideshowIntervalMs(const QString& seconds);

    static constexpr int kDefaultSlideMs = 3000;
    static constexpr int kLongestSlideMs = 65535;
};
