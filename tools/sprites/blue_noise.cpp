#include "blue_noise.h"

#include <cmath>

namespace {

// Gaussian energy field on a torus; toggling a pixel adds or removes its kernel.
class EnergyField {
public:
    explicit EnergyField(int size) : size(size), kernel(static_cast<size_t>(size) * size), energy(kernel.size(), 0.0) {
        const double sigma = 1.5;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int dx = std::min(x, size - x), dy = std::min(y, size - y);
                kernel[static_cast<size_t>(y) * size + x] = std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
            }
        }
    }
    void add(int index, double sign) {
        const int px = index % size, py = index / size;
        for (int y = 0; y < size; ++y) {
            const int ky = ((y - py) % size + size) % size;
            for (int x = 0; x < size; ++x) {
                const int kx = ((x - px) % size + size) % size;
                energy[static_cast<size_t>(y) * size + x] += sign * kernel[static_cast<size_t>(ky) * size + kx];
            }
        }
    }
    // The pixel with the highest energy among those with pattern value `want`
    // (a tightest cluster), or the lowest (a largest void). Ties go to the first.
    int extreme(const std::vector<uint8_t>& pattern, uint8_t want, bool highest) const {
        int best = -1;
        for (size_t i = 0; i < energy.size(); ++i) {
            if (pattern[i] != want) continue;
            if (best < 0 || (highest ? energy[i] > energy[best] : energy[i] < energy[best])) best = static_cast<int>(i);
        }
        return best;
    }

private:
    int size;
    std::vector<double> kernel;
    std::vector<double> energy;
};

}  // namespace

std::vector<int> blueNoiseRanks(int size, uint32_t seed) {
    const int count = size * size;
    std::vector<uint8_t> initial(count, 0);
    // Seed pattern: about a tenth of the pixels, placed by a fixed LCG.
    uint32_t state = seed;
    const int initialOnes = count / 10;
    for (int placed = 0; placed < initialOnes;) {
        state = state * 1664525u + 1013904223u;
        const int index = static_cast<int>((state >> 8) % static_cast<uint32_t>(count));
        if (!initial[index]) {
            initial[index] = 1;
            ++placed;
        }
    }
    // Relax the seed pattern: move the tightest cluster into the largest void until
    // stable (the step limit only guards against a pattern that keeps cycling).
    EnergyField field(size);
    for (int i = 0; i < count; ++i)
        if (initial[i]) field.add(i, 1);
    for (int step = 0; step < 4 * count; ++step) {
        const int cluster = field.extreme(initial, 1, true);
        initial[cluster] = 0;
        field.add(cluster, -1);
        const int voidIndex = field.extreme(initial, 0, false);
        if (voidIndex == cluster) {
            initial[cluster] = 1;
            field.add(cluster, 1);
            break;
        }
        initial[voidIndex] = 1;
        field.add(voidIndex, 1);
    }

    std::vector<int> ranks(count, 0);
    // Phase 1: ranks below the seed count, removing tightest clusters.
    {
        std::vector<uint8_t> pattern = initial;
        EnergyField energy(size);
        for (int i = 0; i < count; ++i)
            if (pattern[i]) energy.add(i, 1);
        for (int rank = initialOnes - 1; rank >= 0; --rank) {
            const int cluster = energy.extreme(pattern, 1, true);
            pattern[cluster] = 0;
            energy.add(cluster, -1);
            ranks[cluster] = rank;
        }
    }
    // Phases 2 and 3: fill the largest voids up to half, then the rest, where
    // the minority pixels are the empty ones: filling the tightest cluster of
    // empty pixels is filling the largest void of the inverted pattern.
    {
        std::vector<uint8_t> pattern = initial;
        EnergyField energy(size);
        for (int i = 0; i < count; ++i)
            if (pattern[i]) energy.add(i, 1);
        int rank = initialOnes;
        for (; rank < count / 2; ++rank) {
            const int voidIndex = energy.extreme(pattern, 0, false);
            pattern[voidIndex] = 1;
            energy.add(voidIndex, 1);
            ranks[voidIndex] = rank;
        }
        EnergyField inverse(size);
        for (int i = 0; i < count; ++i)
            if (!pattern[i]) inverse.add(i, 1);
        for (; rank < count; ++rank) {
            const int cluster = inverse.extreme(pattern, 0, true);
            pattern[cluster] = 1;
            inverse.add(cluster, -1);
            ranks[cluster] = rank;
        }
    }
    return ranks;
}
