// Match search of the LZHUF coder. Which match wins among equal lengths decides the exact
// bytes of a blob, so this follows the published coder's search path step by step.
#include "library/lz_match_tree.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zt {

void TLZMatchTree::Start() {
    std::fill(text_.begin(), text_.end(), std::uint8_t{0});
    std::fill(text_.begin(), text_.begin() + (kRingSize - kMaxMatch), std::uint8_t{' '});
    std::fill(child_[1].begin() + kRingSize + 1, child_[1].end(), std::int16_t{kNil});
    std::fill(parent_.begin(), parent_.begin() + kRingSize, std::int16_t{kNil});
    matchPosition_ = 0;
    matchLength_ = 0;
}

namespace {

inline std::uint64_t Load64(const std::uint8_t* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
}

// The byte index of the first difference of two unequal words.
inline int FirstDifference(std::uint64_t x, std::uint64_t y) {
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(x ^ y) / 8;
    else
        return std::countl_zero(x ^ y) / 8;
}

// The shift that brings the first differing byte of two unequal words to the bottom.
inline int FirstDifferenceBit(std::uint64_t x, std::uint64_t y) {
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(x ^ y) & ~7;
    else
        return 56 - (std::countl_zero(x ^ y) & ~7);
}

// The index (9 to F) of the first byte from 9 on where a and b differ, F when none does
// within the first F bytes; the difference a[i] - b[i] goes to `cmp`.
inline int MatchedLengthFrom9(const std::uint8_t* a, const std::uint8_t* b, int& cmp) {
    constexpr int F = TLZMatchTree::kMaxMatch;
    for (int i = 9; i < F; i += 8) {
        std::uint64_t x = Load64(a + i), y = Load64(b + i);
        if (x != y) {
            int at = i + FirstDifference(x, y);
            if (at >= F) break;
            cmp = a[at] - b[at];
            return at;
        }
    }
    cmp = 0;
    return F;
}

}  // namespace

void TLZMatchTree::Insert(int r) {
    const std::uint8_t* text = text_.data();
    const std::uint8_t* key = text + r;
    const std::uint64_t head = Load64(key + 1);  // key bytes 1 to 8, compared first
    int cmp = 1;
    int p = kRingSize + 1 + key[0];
    int next = child_[1][p];
    child_[1][r] = child_[0][r] = kNil;
    int bestLength = 0;
    int bestPosition = matchPosition_;
    for (;;) {
        if (next == kNil) {
            child_[cmp >= 0][p] = static_cast<std::int16_t>(r);
            parent_[r] = static_cast<std::int16_t>(p);
            matchLength_ = bestLength;
            matchPosition_ = bestPosition;
            return;
        }
        p = next;
        // Both children are fetched while the comparison runs; it only picks one of them.
        const int left = child_[0][p];
        const int right = child_[1][p];
        const std::uint8_t* other = text + p;
        const std::uint64_t word = Load64(other + 1);
        int i;
        if (word != head) {
            int shift = FirstDifferenceBit(head, word);
            i = 1 + shift / 8;
            cmp =
                static_cast<int>((head >> shift) & 0xFF) - static_cast<int>((word >> shift) & 0xFF);
        } else {
            i = MatchedLengthFrom9(key, other, cmp);
        }
        next = cmp >= 0 ? right : left;
        if (i > kThreshold) {
            int position = ((r - p) & (kRingSize - 1)) - 1;
            if (i > bestLength) {
                bestPosition = position;
                bestLength = i;
                if (i >= kMaxMatch) break;
            } else if (i == bestLength && position < bestPosition) {
                bestPosition = position;
            }
        }
    }
    matchLength_ = bestLength;
    matchPosition_ = bestPosition;
    // A full-length match: r takes p's place in the tree, p leaves it.
    parent_[r] = parent_[p];
    child_[0][r] = child_[0][p];
    child_[1][r] = child_[1][p];
    parent_[child_[0][p]] = static_cast<std::int16_t>(r);
    parent_[child_[1][p]] = static_cast<std::int16_t>(r);
    if (child_[1][parent_[p]] == p)
        child_[1][parent_[p]] = static_cast<std::int16_t>(r);
    else
        child_[0][parent_[p]] = static_cast<std::int16_t>(r);
    parent_[p] = kNil;
}

void TLZMatchTree::Delete(int p) {
    if (parent_[p] == kNil) return;
    int q;
    if (child_[1][p] == kNil) {
        q = child_[0][p];
    } else if (child_[0][p] == kNil) {
        q = child_[1][p];
    } else {
        // Replace p by its in-order predecessor q.
        q = child_[0][p];
        if (child_[1][q] != kNil) {
            do {
                q = child_[1][q];
            } while (child_[1][q] != kNil);
            child_[1][parent_[q]] = child_[0][q];
            parent_[child_[0][q]] = parent_[q];
            child_[0][q] = child_[0][p];
            parent_[child_[0][p]] = static_cast<std::int16_t>(q);
        }
        child_[1][q] = child_[1][p];
        parent_[child_[1][p]] = static_cast<std::int16_t>(q);
    }
    parent_[q] = parent_[p];
    if (child_[1][parent_[p]] == p)
        child_[1][parent_[p]] = static_cast<std::int16_t>(q);
    else
        child_[0][parent_[p]] = static_cast<std::int16_t>(q);
    parent_[p] = kNil;
}

}  // namespace zt
