// The sliding window of the LZHUF coder and its binary search trees, one per first byte,
// which find the longest earlier match for the bytes at the current position.
#pragma once

#include <array>
#include <cstdint>

namespace zt {

class TLZMatchTree {
  public:
    static constexpr int kRingSize = 4096;  // N
    static constexpr int kMaxMatch = 60;    // F
    static constexpr int kThreshold = 2;    // longer matches than this are coded as matches
    static constexpr int kNil = kRingSize;

    // Empties the trees and the window: blanks before the first position, zeros after it.
    void Start();

    // The ring with a copy of its first F-1 bytes kept beyond its end, so that a match can be
    // compared without wrapping. The copy is written only as bytes enter the ring.
    std::uint8_t* Text() { return text_.data(); }

    // Inserts the string at `r` into its tree, and finds the longest match among the nodes
    // on the search path (the nearest one of equal length). A match of F replaces its node.
    void Insert(int r);
    // Removes the string at `p` from its tree (no-op when it is not in one).
    void Delete(int p);

    int MatchLength() const { return matchLength_; }
    void SetMatchLength(int length) { matchLength_ = length; }
    // The distance back from the current position, minus 1.
    int MatchPosition() const { return matchPosition_; }

  private:
    // 8 spare bytes let the match comparison read whole words near the end.
    std::array<std::uint8_t, kRingSize + kMaxMatch - 1 + 8> text_{};
    // Children: [0] the left (smaller) one, [1] the right one; entries N+1.. of [1] are the
    // roots of the 256 trees. Indexing by the comparison keeps the descent free of branches.
    std::array<std::array<std::int16_t, kRingSize + 257>, 2> child_{};
    std::array<std::int16_t, kRingSize + 1> parent_{};
    int matchPosition_ = 0;
    int matchLength_ = 0;
};

}  // namespace zt
