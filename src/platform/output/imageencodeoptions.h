#pragma once

namespace mirevo {

// How a picture is encoded beyond its format: what --quality and --dpi choose.
struct ImageEncodeOptions {
    static constexpr int kDefaultDotsPerInch = 100;
    // JPEG states its density in 16 bits.
    static constexpr int kMaxDotsPerInch = 65535;

    int quality = -1;     // 0..100 for lossy formats; -1 takes the format's default
    int dotsPerInch = 0;  // 0: the picture's own resolution (100 dpi for Qt's headless default)
    int threads = 0;      // cores the encoder may use; 0: all
};

}  // namespace mirevo
