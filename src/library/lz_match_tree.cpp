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

// The index (1 to F) of the first byte where a and b differ within the first F bytes, F when
// none does; the difference a[i] - b[i] of that byte goes to `cmp`. Compares a word at a time.
inline int MatchedLength(const std::uint8_t* a, const std::uint8_t* b, int& cmp) {
    constexpr int F = TLZMatchTree::kMaxMatch;
    for (int i = 1; i < F; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) {
            int at = i;
            if constexpr (std::endian::native == std::endian::little)
                at += std::countr_zero(x ^ y) / 8;
            else
                at += std::countl_zero(x ^ y) / 8;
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
    const std::uint8_t* key = &text_[r];
    int cmp = 1;
    int p = kRingSize + 1 + key[0];
    child_[1][r] = child_[0][r] = kNil;
    matchLength_ = 0;
    for (;;) {
        std::int16_t& next = child_[cmp >= 0][p];
        if (next == kNil) {
            next = static_cast<std::int16_t>(r);
            parent_[r] = static_cast<std::int16_t>(p);
            return;
        }
        p = next;
        int i = MatchedLength(key, &text_[p], cmp);
        if (i > kThreshold) {
            int position = ((r - p) & (kRingSize - 1)) - 1;
            if (i > matchLength_) {
                matchPosition_ = position;
                matchLength_ = i;
                if (i >= kMaxMatch) break;
            } else if (i == matchLength_ && position < matchPosition_) {
                matchPosition_ = position;
            }
        }
    }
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
