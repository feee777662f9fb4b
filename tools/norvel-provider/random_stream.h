#pragma once

#include <cstdint>
#include <initializer_list>

// Deterministic numbers (splitmix64): the same seed and keys give the same
// sequence on every machine and build, so a catalogue item can be made on its
// own from (seed, kind, index) without making the items before it.
class RandomStream {
public:
    RandomStream(uint64_t seed, std::initializer_list<uint64_t> keys) : m_state(mix(seed ^ 0x6a09e667f3bcc909ULL))
    {
        for (uint64_t key : keys)
            m_state = mix(m_state ^ mix(key + 0x9e3779b97f4a7c15ULL));
    }

    uint64_t next()
    {
        m_state += 0x9e3779b97f4a7c15ULL;
        return mix(m_state);
    }
    // 0 <= result < n; n > 0.
    int below(int n) { return int(next() % uint64_t(n)); }
    // lo <= result <= hi.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return unit() < p; }
    template <typename T, std::size_t N> const T &pick(const T (&items)[N]) { return items[below(int(N))]; }

    static uint64_t mix(uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    uint64_t m_state;
};
