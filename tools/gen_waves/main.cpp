// gen_waves: synthesises the game's four sound effects and writes them as
// 16-bit PCM mono WAV files at 22050 Hz.
//
//   gen_waves DATA_DIR
//
// Writes hit.wav (enemy shot down), hit2.wav (boss destroyed), hit3.wav
// (ship lost) and beam.wav (tension beam) into DATA_DIR, creating the folder
// when it does not exist. Every noise source has a fixed seed, so each run
// writes byte-identical files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

// --- building blocks -------------------------------------------------------

// xorshift32: small, fast and identical on every machine and library.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in [0, 1).
    double Unit() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_ >> 8) / 16777216.0;
    }
    // Uniform in [-1, 1).
    double White() { return 2.0 * Unit() - 1.0; }

private:
    std::uint32_t state_;
};

// Zero-delay-feedback state-variable filter; stable while the cutoff moves
// every sample, which the sweeps below rely on.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out Step(double x, double cutoff, double q) {
        cutoff = std::clamp(cutoff, 10.0, 0.45 * kRate);
        const double g = std::tan(kPi * cutoff / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

class OnePole {
public:
    double Low(double x, double cutoff) {
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        y_ += a * (x - y_);
        return y_;
    }
    double High(double x, double cutoff) { return x - Low(x, cutoff); }

private:
    double y_ = 0.0;
};

// Band-limited sawtooth (PolyBLEP), so fast sweeps do not fold back into
// hiss above the Nyquist frequency.
class Saw {
public:
    double Step(double freq) {
        const double dt = std::clamp(freq / kRate, 0.0, 0.5);
        double y = 2.0 * phase_ - 1.0;
        y -= Blep(phase_, dt);
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return y;
    }

private:
    static double Blep(double t, double dt) {
        if (dt <= 0.0) return 0.0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    double phase_ = 0.0;
};

class Sine {
public:
    double Step(double freq) {
        const double y = std::sin(kTwoPi * phase_);
        phase_ += freq / kRate;
        phase_ -= std::floor(phase_);
        return y;
    }

private:
    double phase_ = 0.0;
};

double Seconds(int i) { return static_cast<double>(i) / kRate; }
int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Exponential glide from f0 to f1 over `span` seconds, held at f1 afterwards.
double Glide(double f0, double f1, double t, double span) {
    const double u = std::clamp(t / span, 0.0, 1.0);
    return f0 * std::pow(f1 / f0, u);
}

// Linear attack into an exponential decay with time constant `tau`.
double Strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double Drive(double x, double amount) { return std::tanh(amount * x) / std::tanh(amount); }

// --- finishing -------------------------------------------------------------

// Removes any DC offset (brown noise and asymmetric clipping leave some),
// then applies raised-cosine fades so the file starts and ends at rest.
void Finish(Buffer& s, double fadeIn, double fadeOut) {
    OnePole dc;
    for (double& v : s) v = dc.High(v, 20.0);

    const int n = static_cast<int>(s.size());
    const int in = std::min(n, Samples(fadeIn));
    const int out = std::min(n, Samples(fadeOut));
    for (int i = 0; i < in; ++i) s[i] *= 0.5 - 0.5 * std::cos(kPi * i / in);
    for (int i = 0; i < out; ++i) s[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / out);
}

// Scales to a peak of -1 dBFS and converts to 16-bit samples.
std::vector<std::int16_t> ToPcm(const Buffer& s) {
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    const double target = std::pow(10.0, -1.0 / 20.0) * 32767.0;
    const double gain = peak > 0.0 ? target / peak : 0.0;
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        pcm[i] = static_cast<std::int16_t>(std::lround(s[i] * gain));
    }
    return pcm;
}

// --- the four effects ------------------------------------------------------

// Enemy shot down: a bright crack, a band of noise falling in pitch and a
// short square-ish thump. Kept to 0.2 s since it repeats many times a minute.
Buffer MakeHit() {
    const int n = Samples(0.20);
    Buffer s(n);
    Noise rng(0x1F2E3D4Cu);
    Svf band;
    OnePole crackHp;
    Sine body;
    for (int i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double w = rng.White();

        const double sweep = band.Step(w, Glide(5200.0, 600.0, t, 0.16), 1.3).band;
        const double noise = 1.6 * sweep * Strike(t, 0.001, 0.045);

        const double crack = crackHp.High(w, 2500.0) * Strike(t, 0.0005, 0.007);

        const double tone = Drive(body.Step(Glide(560.0, 85.0, t, 0.11)), 3.0);
        const double thump = tone * Strike(t, 0.002, 0.035);

        s[i] = Drive(0.9 * noise + 0.5 * crack + 0.55 * thump, 1.8);
    }
    Finish(s, 0.0015, 0.015);
    return s;
}

// Boss destroyed: a main blast, two follow-up blasts, a sub-bass drop, a long
// rumble and debris crackling that thins out as the wreck settles.
Buffer MakeHit2() {
    const double length = 2.2;
    const int n = Samples(length);
    Buffer s(n);
    Noise rng(0x5EED0B55u);
    Noise debrisRng(0xDEB715u);
    Svf blastLp, echoLp, rumbleLp;
    OnePole rumbleWobble, debrisHp;
    Sine sub;
    double brown = 0.0;
    double grain = 0.0;
    const double grainDecay = std::exp(-1.0 / (0.004 * kRate));

    for (int i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double w = rng.White();

        // Main blast: bright at first, closing down to a dull roar.
        const double blast = blastLp.Step(w, Glide(4500.0, 180.0, t, 1.3), 0.9).low *
                             Strike(t, 0.003, 0.32);

        // Follow-up blasts, darker and weaker, for a rolling chain of bursts.
        const double echoEnv = 0.8 * Strike(t - 0.20, 0.004, 0.14) + 0.6 * Strike(t - 0.47, 0.004, 0.18);
        const double echo = echoLp.Step(w, Glide(2200.0, 400.0, t, 0.9), 1.1).low * echoEnv;

        // Sub-bass drop giving the blast its weight.
        const double subTone = Drive(sub.Step(Glide(80.0, 32.0, t, 0.9)), 2.0) * Strike(t, 0.004, 0.45);

        // Rumble: brown noise under a low cutoff, swelling and wavering slowly.
        brown = 0.995 * brown + 0.05 * w;
        const double wobble = 0.6 + 0.4 * std::tanh(8.0 * rumbleWobble.Low(rng.White(), 7.0));
        const double rumbleEnv = (1.0 - std::exp(-t / 0.06)) * std::exp(-t / 0.9);
        const double rumble = rumbleLp.Step(brown, 220.0, 0.8).low * rumbleEnv * wobble;

        // Debris: short grains of noise at random moments, dense at first.
        const double density = 90.0 * std::exp(-t / 0.5) + 6.0 * std::exp(-t / 1.2);
        if (t > 0.04 && debrisRng.Unit() < density / kRate) {
            grain = std::max(grain, 0.3 + 0.7 * debrisRng.Unit());
        }
        grain *= grainDecay;
        const double debris = debrisHp.High(debrisRng.White(), 1400.0) * grain *
                              std::exp(-t / 0.9);

        s[i] = Drive(1.1 * blast + 0.7 * echo + 0.75 * subTone + 2.2 * rumble + 0.35 * debris, 1.5);
    }
    Finish(s, 0.001, 0.08);
    return s;
}

// Ship lost: a detuned buzz diving from a high whine into the depths while
// crushed noise takes over, ending in a dark, decaying roar.
Buffer MakeHit3() {
    const double length = 1.0;
    const int n = Samples(length);
    Buffer s(n);
    Noise rng(0xC0FFEE11u);
    Saw sawA, sawB;
    Sine subOsc;
    Svf toneLp, noiseLp;
    OnePole smooth;
    double held = 0.0;
    int holdCount = 0;

    for (int i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double w = rng.White();
        const double f = Glide(1300.0, 42.0, t, 0.75);

        const double buzz = 0.5 * sawA.Step(f) + 0.5 * sawB.Step(f * 1.015) +
                            0.6 * Drive(subOsc.Step(f * 0.5), 2.5);
        const double tone = toneLp.Step(buzz, f * 6.0, 1.4).low * std::exp(-t / 0.33);

        const double impact = w * Strike(t, 0.001, 0.025);
        const double noiseEnv = (1.0 - std::exp(-t / 0.08)) * std::exp(-t / 0.32);
        const double noise = noiseLp.Step(w, Glide(7000.0, 260.0, t, 0.9), 0.8).low * noiseEnv;

        double x = Drive(0.8 * tone + 0.5 * impact + 1.4 * noise, 2.5);

        // Crush: hold samples longer as the blast collapses (sample-rate
        // reduction), and coarsen the amplitude steps.
        const int hold = 1 + static_cast<int>(3.0 * std::clamp(t / 0.7, 0.0, 1.0));
        if (holdCount <= 0) {
            held = std::round(x * 24.0) / 24.0;
            holdCount = hold;
        }
        --holdCount;
        x = smooth.Low(held, 6000.0);

        s[i] = x * Strike(t, 0.0015, 0.45);
    }
    Finish(s, 0.001, 0.05);
    return s;
}

// Tension beam: a harmonic-rich tone rising in pitch, with a detuned twin
// and an octave voice for shimmer, a warble that speeds up as it charges,
// and a whistle of filtered noise riding above.
Buffer MakeBeam() {
    const double length = 1.0;
    const int n = Samples(length);
    Buffer s(n);
    Noise rng(0xBEA11u);
    Svf sparkle;
    constexpr int kHarmonics = 24;
    double phase[3][kHarmonics] = {};
    double lfoPhase = 0.0;

    for (int i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double u = t / length;

        const double lfoRate = 6.0 + 26.0 * u * u;
        lfoPhase += lfoRate / kRate;
        lfoPhase -= std::floor(lfoPhase);
        const double lfo = std::sin(kTwoPi * lfoPhase);

        const double base = Glide(150.0, 1250.0, t, length) * (1.0 + 0.012 * lfo);
        const double voices[3] = {base, base * 1.006, base * 2.004};
        const double voiceGain[3] = {1.0, 0.7, 0.25 + 0.45 * u};

        // Additive synthesis, dropping partials as they near Nyquist.
        double tone = 0.0;
        for (int v = 0; v < 3; ++v) {
            for (int k = 0; k < kHarmonics; ++k) {
                const double fk = voices[v] * (k + 1);
                const double edge = std::clamp((0.45 * kRate - fk) / 1500.0, 0.0, 1.0);
                if (edge <= 0.0) break;
                phase[v][k] += fk / kRate;
                phase[v][k] -= std::floor(phase[v][k]);
                tone += voiceGain[v] * edge * std::sin(kTwoPi * phase[v][k]) / std::pow(k + 1.0, 1.1);
            }
        }
        tone *= 0.35;

        const double whistle = sparkle.Step(rng.White(), base * 3.0, 7.0).band * (0.2 + 0.8 * u);
        const double tremolo = 1.0 - 0.25 * (0.5 + 0.5 * lfo) * u;

        double env = std::min(1.0, t / 0.07) * (0.55 + 0.45 * u);
        if (t > length - 0.12) env *= (length - t) / 0.12;

        s[i] = Drive((tone + 0.9 * whistle) * tremolo * env, 1.3);
    }
    Finish(s, 0.001, 0.02);
    return s;
}

// --- output ----------------------------------------------------------------

void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& b, const char (&tag)[5]) { b.insert(b.end(), tag, tag + 4); }

// Canonical 44-byte RIFF/WAVE header followed by little-endian samples.
bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    PutU32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1);              // PCM
    PutU16(b, 1);              // mono
    PutU32(b, kRate);
    PutU32(b, kRate * 2);      // bytes per second
    PutU16(b, 2);              // bytes per sample frame
    PutU16(b, 16);             // bits per sample
    PutTag(b, "data");
    PutU32(b, dataBytes);
    for (std::int16_t v : pcm) PutU16(b, static_cast<std::uint16_t>(v));

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argc > 0 ? argv[0] : "gen_waves");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "gen_waves: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    struct Effect {
        const char* file;
        Buffer (*make)();
    };
    const Effect effects[] = {
        {"hit.wav", MakeHit},
        {"hit2.wav", MakeHit2},
        {"hit3.wav", MakeHit3},
        {"beam.wav", MakeBeam},
    };
    for (const Effect& e : effects) {
        const std::filesystem::path path = dir / e.file;
        if (!WriteWav(path, ToPcm(e.make()))) {
            std::fprintf(stderr, "gen_waves: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
