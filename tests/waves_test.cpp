// Checks the committed sound effects in data/: each must be a canonical
// 16-bit PCM mono WAV image that the platform can play straight from memory,
// of the right length for its event, clearly audible, unclipped, and free of
// clicks at its start and end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kRate = 22050;
constexpr std::size_t kHeaderBytes = 44;

struct WaveCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

// hit.wav is heard many times a minute, so it must stay short; the boss
// explosion is the long one.
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.file; }

const WaveCase kWaves[] = {
    {"hit.wav", 0.10, 0.30},
    {"hit2.wav", 1.5, 2.5},
    {"hit3.wav", 0.8, 1.2},
    {"beam.wav", 0.8, 1.2},
};

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

class WaveFile : public ::testing::TestWithParam<WaveCase> {
protected:
    void SetUp() override {
        const std::string path = std::string(KESTRAVO_SOURCE_DIR) + "/data/" + GetParam().file;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "cannot open " << path;
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes_.size(), kHeaderBytes) << path;
        for (std::size_t at = kHeaderBytes; at + 1 < bytes_.size(); at += 2) {
            samples_.push_back(static_cast<std::int16_t>(U16(bytes_, at)));
        }
        ASSERT_FALSE(samples_.empty()) << path;
    }

    std::vector<std::uint8_t> bytes_;
    std::vector<std::int16_t> samples_;
};

TEST_P(WaveFile, HasCanonicalPcmHeaderMatchingItsSize) {
    const auto size = static_cast<std::uint32_t>(bytes_.size());
    EXPECT_EQ(Tag(bytes_, 0), "RIFF");
    EXPECT_EQ(U32(bytes_, 4), size - 8);
    EXPECT_EQ(Tag(bytes_, 8), "WAVE");
    EXPECT_EQ(Tag(bytes_, 12), "fmt ");
    EXPECT_EQ(U32(bytes_, 16), 16u);
    EXPECT_EQ(U16(bytes_, 20), 1) << "format must be PCM";
    EXPECT_EQ(U16(bytes_, 22), 1) << "channels";
    EXPECT_EQ(U32(bytes_, 24), kRate);
    EXPECT_EQ(U32(bytes_, 28), kRate * 2) << "byte rate";
    EXPECT_EQ(U16(bytes_, 32), 2) << "block align";
    EXPECT_EQ(U16(bytes_, 34), 16) << "bits per sample";
    EXPECT_EQ(Tag(bytes_, 36), "data");
    EXPECT_EQ(U32(bytes_, 40), size - kHeaderBytes);
    EXPECT_EQ(size % 2, 0u) << "data must hold whole 16-bit samples";
}

TEST_P(WaveFile, LastsAsLongAsItsEvent) {
    const double seconds = static_cast<double>(samples_.size()) / kRate;
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(WaveFile, IsLoudButNeverClips) {
    int peak = 0;
    int atFullScale = 0;
    double energy = 0.0;
    for (std::int16_t s : samples_) {
        atFullScale += (s == 32767 || s == -32768);
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        energy += static_cast<double>(s) * s;
    }
    EXPECT_EQ(atFullScale, 0) << "samples at full scale";
    const double peakDb = 20.0 * std::log10(peak / 32768.0);
    EXPECT_GT(peakDb, -3.0) << "effects are normalised near full scale";
    EXPECT_LT(peakDb, -0.5) << "headroom below full scale";
    const double rms = std::sqrt(energy / static_cast<double>(samples_.size())) / 32768.0;
    EXPECT_GT(rms, 0.05) << "more than a lone spike: the effect carries body";
}

TEST_P(WaveFile, StartsAndEndsAtRest) {
    // The first and last few samples lie within 1% of full scale, so
    // starting the effect or reaching its end does not click.
    const std::size_t edge = 5;
    ASSERT_GT(samples_.size(), 2 * edge);
    for (std::size_t i = 0; i < edge; ++i) {
        EXPECT_LE(std::abs(static_cast<int>(samples_[i])), 328) << "sample " << i;
        const std::size_t j = samples_.size() - 1 - i;
        EXPECT_LE(std::abs(static_cast<int>(samples_[j])), 328) << "sample " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, WaveFile, ::testing::ValuesIn(kWaves),
                         [](const ::testing::TestParamInfo<WaveCase>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
