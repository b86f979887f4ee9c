// The adaptive Huffman tree of the LZHUF blob codec, as the published coder keeps it.
#include "library/lz_huffman.h"

#include <algorithm>

namespace zt {

void TLZHuffman::Start() {
    for (int i = 0; i < kSymbols; ++i) {
        freq_[i] = 1;
        son_[i] = i + kNodes;
        parent_[i + kNodes] = i;
    }
    for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
        freq_[j] = freq_[i] + freq_[i + 1];
        son_[j] = i;
        parent_[i] = parent_[i + 1] = j;
    }
    freq_[kNodes] = 0xFFFF;  // a sentinel above every real frequency
    parent_[kRoot] = 0;
}

// Gathers the leaves with halved frequencies (rounded up), then joins pairs again, each new
// inner node placed where its frequency keeps the table in ascending order.
void TLZHuffman::Rebuild() {
    int j = 0;
    for (int i = 0; i < kNodes; ++i) {
        if (son_[i] >= kNodes) {
            freq_[j] = (freq_[i] + 1) / 2;
            son_[j] = son_[i];
            ++j;
        }
    }
    for (int i = 0, n = kSymbols; n < kNodes; i += 2, ++n) {
        std::uint32_t f = freq_[i] + freq_[i + 1];
        int k = n - 1;
        while (f < freq_[k]) --k;
        ++k;
        std::copy_backward(freq_.begin() + k, freq_.begin() + n, freq_.begin() + n + 1);
        freq_[k] = f;
        std::copy_backward(son_.begin() + k, son_.begin() + n, son_.begin() + n + 1);
        son_[k] = i;
    }
    for (int i = 0; i < kNodes; ++i) {
        int k = son_[i];
        if (k >= kNodes)
            parent_[k] = i;
        else
            parent_[k] = parent_[k + 1] = i;
    }
}

void TLZHuffman::Update(int symbol) {
    if (freq_[kRoot] >= kMaxFreq) Rebuild();
    int c = parent_[symbol + kNodes];
    do {
        std::uint32_t k = ++freq_[c];
        int l = c + 1;
        if (k > freq_[l]) {
            // Swap c with the last node of lower frequency, so the order holds again.
            while (k > freq_[++l]) {
            }
            --l;
            freq_[c] = freq_[l];
            freq_[l] = k;

            int i = son_[c];
            parent_[i] = l;
            if (i < kNodes) parent_[i + 1] = l;

            int j = son_[l];
            son_[l] = i;
            parent_[j] = c;
            if (j < kNodes) parent_[j + 1] = c;
            son_[c] = j;

            c = l;
        }
        c = parent_[c];
    } while (c != 0);
}

}  // namespace zt
