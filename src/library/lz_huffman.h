// The adaptive Huffman tree of the LZHUF blob codec: 314 symbols (256 literals, then the
// match lengths 3 to 60), rebuilt with halved frequencies when the root reaches 0x8000.
#pragma once

#include <array>
#include <cstdint>

namespace zt {

class TLZHuffman {
  public:
    static constexpr int kSymbols = 314;
    static constexpr int kNodes = 2 * kSymbols - 1;  // 627
    static constexpr int kRoot = kNodes - 1;         // 626
    static constexpr std::uint32_t kMaxFreq = 0x8000;

    // Every frequency 1, the tree built pairwise from the leaves.
    void Start();

    // The code of `symbol` from root to leaf: `length` bits, the first one most significant.
    // Codes are at most 32 bits long: a root frequency below 0x8000 bounds the depth.
    void Code(int symbol, std::uint32_t& bits, int& length) const {
        std::uint32_t code = 0;
        int depth = 0;
        for (int k = parent_[symbol + kNodes]; k != kRoot; k = parent_[k]) {
            code |= static_cast<std::uint32_t>(k & 1) << depth;
            ++depth;
        }
        bits = code;
        length = depth;
    }

    // Counts one more occurrence of `symbol` and keeps the tree ordered by frequency.
    void Update(int symbol);

    // Decoding walks from son(kRoot): a node below kNodes is inner, its children are
    // son(node) for bit 0 and son(node) + 1 for bit 1; a value from kNodes on is a leaf.
    int Son(int node) const { return son_[node]; }

  private:
    void Rebuild();

    std::array<std::uint32_t, kNodes + 1> freq_{};
    // Parents of the nodes; entries kNodes.. map each symbol to its leaf's node.
    std::array<std::int32_t, kNodes + kSymbols> parent_{};
    std::array<std::int32_t, kNodes> son_{};
};

}  // namespace zt
