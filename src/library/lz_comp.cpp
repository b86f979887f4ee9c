// The LZHUF codec: LZSS matching over a 4096-byte ring, literals and match lengths coded with
// the adaptive Huffman tree, match positions with the fixed table for their upper six bits.
#include "library/lz_comp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "util/files.h"

namespace zt {

namespace {

constexpr int N = TLZMatchTree::kRingSize;
constexpr int F = TLZMatchTree::kMaxMatch;
constexpr int kThreshold = TLZMatchTree::kThreshold;
constexpr int kNodes = TLZHuffman::kNodes;
constexpr int kRoot = TLZHuffman::kRoot;
constexpr std::size_t kHeaderSize = 4;
// A valid stream may end up to two bytes before the decoder's last read; past that it is
// corrupt.
constexpr std::uint64_t kSlackBytes = 2;

// Codes of the upper six bits of a match position: lengths 3 to 8, left-aligned in a byte.
constexpr std::array<std::uint8_t, 64> kPositionLength = {
    3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
constexpr std::array<std::uint8_t, 64> kPositionCode = {
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// For decoding: the upper six bits and the code length for each possible leading byte.
struct TPositionDecodeTable {
    std::array<std::uint8_t, 256> upper{};
    std::array<std::uint8_t, 256> length{};
};
constexpr TPositionDecodeTable MakePositionDecodeTable() {
    TPositionDecodeTable t;
    for (int i = 0; i < 64; ++i) {
        int span = 1 << (8 - kPositionLength[i]);
        for (int b = kPositionCode[i]; b < kPositionCode[i] + span; ++b) {
            t.upper[b] = static_cast<std::uint8_t>(i);
            t.length[b] = kPositionLength[i];
        }
    }
    return t;
}
constexpr TPositionDecodeTable kPositionDecode = MakePositionDecodeTable();

// Calls the progress hook each time `done` passes a further 1/128 of `total`.
class TProgressMarks {
  public:
    TProgressMarks(const std::function<void()>& hook, std::uint64_t total)
        : hook_(hook), total_(total), next_(hook ? Mark(1) : UINT64_MAX) {}
    void Reached(std::uint64_t done) {
        while (done >= next_) {
            hook_();
            next_ = step_ < 128 ? Mark(++step_ + 1) : UINT64_MAX;
        }
    }

  private:
    std::uint64_t Mark(std::uint64_t k) const { return (total_ * k + 127) / 128; }
    const std::function<void()>& hook_;
    std::uint64_t total_;
    std::uint64_t step_ = 0;
    std::uint64_t next_;
};

constexpr std::uint64_t ByteSwap(std::uint64_t x) {
    x = ((x & 0x00FF00FF00FF00FFull) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFull);
    x = ((x & 0x0000FFFF0000FFFFull) << 16) | ((x >> 16) & 0x0000FFFF0000FFFFull);
    return (x << 32) | (x >> 32);
}

// Reads the code stream most significant bit first; bits past its end are zero.
class TBitReader {
  public:
    explicit TBitReader(std::string_view code) : code_(code) {}

    // At least 57 bits buffered afterwards: enough for one symbol and its position.
    void Fill() {
        if (count_ > 56) return;
        if (pos_ + 8 <= code_.size()) {
            // Bits beyond the whole bytes taken are ORed again, unchanged, by the next fill.
            std::uint64_t word;
            std::memcpy(&word, code_.data() + pos_, 8);
            if constexpr (std::endian::native == std::endian::little) word = ByteSwap(word);
            bits_ |= word >> count_;
            int take = (63 - count_) >> 3;
            pos_ += static_cast<std::uint64_t>(take);
            count_ += take * 8;
            return;
        }
        while (count_ <= 56) {
            std::uint64_t byte = 0;
            if (pos_ < code_.size()) byte = static_cast<std::uint8_t>(code_[pos_]);
            ++pos_;
            bits_ |= byte << (56 - count_);
            count_ += 8;
        }
    }
    std::uint64_t Peek(int n) const { return bits_ >> (64 - n); }
    void Skip(int n) {
        bits_ <<= n;
        count_ -= n;
    }
    int TopBit() const { return static_cast<int>(bits_ >> 63); }
    // Bits taken so far lie beyond the stream and its allowed slack.
    bool Overrun() const {
        std::uint64_t taken = pos_ * 8 - static_cast<std::uint64_t>(count_);
        return taken > (code_.size() + kSlackBytes) * 8;
    }
    // Whole bytes of the stream that no code used.
    bool HasUnusedBytes() const {
        std::uint64_t taken = pos_ * 8 - static_cast<std::uint64_t>(count_);
        return code_.size() > (taken + 7) / 8;
    }

  private:
    std::string_view code_;
    std::uint64_t pos_ = 0;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

bool gDecodeBusy = false;  // a decompression is running (see Decompress)

class TDecodeBusyGuard {
  public:
    TDecodeBusyGuard() { gDecodeBusy = true; }
    ~TDecodeBusyGuard() { gDecodeBusy = false; }
    TDecodeBusyGuard(const TDecodeBusyGuard&) = delete;
    TDecodeBusyGuard& operator=(const TDecodeBusyGuard&) = delete;
};

}  // namespace

std::uint32_t TLZ::StatedLength(std::string_view blob) {
    if (blob.size() < kHeaderSize) return 0;
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < kHeaderSize; ++i) n = (n << 8) | static_cast<std::uint8_t>(blob[i]);
    return n;
}

void TLZ::PutBits(int length, std::uint32_t bits) {
    putBuffer_ = (putBuffer_ << length) | bits;
    putLength_ += length;
    while (putLength_ >= 8) {
        putLength_ -= 8;
        code_->push_back(static_cast<char>(putBuffer_ >> putLength_));
    }
}

void TLZ::EncodeSymbol(int symbol) {
    std::uint32_t bits;
    int length;
    huffman_.Code(symbol, bits, length);
    PutBits(length, bits);
    huffman_.Update(symbol);
}

void TLZ::EncodePosition(int position) {
    int upper = position >> 6;
    int length = kPositionLength[upper];
    PutBits(length, kPositionCode[upper] >> (8 - length));
    PutBits(6, static_cast<std::uint32_t>(position & 0x3F));
}

void TLZ::Compress(std::string_view in, std::string& out) {
    out.clear();
    if (in.size() > kMaxLength) throw ELZError("Data too large to compress");
    std::uint32_t size = static_cast<std::uint32_t>(in.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(size >> shift));
    if (size == 0) return;
    out.reserve(kHeaderSize + in.size() / 2 + 16);
    code_ = &out;
    putBuffer_ = 0;
    putLength_ = 0;
    huffman_.Start();
    tree_.Start();
    TProgressMarks progress(Progress, size);
    std::uint8_t* text = tree_.Text();

    std::size_t next = 0;  // next input byte to enter the ring
    int s = 0;
    int r = N - F;
    int len = 0;
    for (; len < F && next < in.size(); ++len)
        text[r + len] = static_cast<std::uint8_t>(in[next++]);
    for (int i = 1; i <= F; ++i) tree_.Insert(r - i);
    tree_.Insert(r);
    do {
        if (tree_.MatchLength() > len) tree_.SetMatchLength(len);
        int matched = tree_.MatchLength();
        if (matched <= kThreshold) {
            matched = 1;
            EncodeSymbol(text[r]);
        } else {
            EncodeSymbol(255 - kThreshold + matched);
            EncodePosition(tree_.MatchPosition());
        }
        int i = 0;
        for (; i < matched && next < in.size(); ++i) {
            tree_.Delete(s);
            auto c = static_cast<std::uint8_t>(in[next++]);
            text[s] = c;
            if (s < F - 1) text[s + N] = c;
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            tree_.Insert(r);
        }
        for (; i < matched; ++i) {
            tree_.Delete(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--len) tree_.Insert(r);
        }
        progress.Reached(next);
    } while (len > 0);
    if (putLength_ > 0) out.push_back(static_cast<char>(putBuffer_ << (8 - putLength_)));
    code_ = nullptr;
}

bool TLZ::Decompress(std::string_view in, std::string& out) {
    out.clear();
    if (gDecodeBusy) {
        out = ReadFileBytes("NoRef.BMP").value_or(std::string());
        return false;
    }
    TDecodeBusyGuard busy;
    Decode(in, out);
    return true;
}

void TLZ::Decode(std::string_view in, std::string& out) {
    if (in.size() < kHeaderSize) throw ELZError("Corrupt data: the length header is missing");
    const std::uint64_t size = StatedLength(in);
    if (size == 0) {
        if (in.size() > kHeaderSize)
            throw ELZError("Corrupt data: bytes after the end of the data");
        return;
    }
    if (size > kMaxLength) throw ELZError("Corrupt data: the stated length is beyond any file");
    std::string_view code = in.substr(kHeaderSize);
    // A literal takes at least 1 bit for 1 byte, a match at least 1 + 9 bits for F bytes.
    const std::uint64_t reachable = (code.size() + kSlackBytes) * 8 * (F / 10);
    if (size > reachable) throw ELZError("Corrupt data: the stated length does not fit the data");
    // The output grows as it is produced, in doubling steps that keep room for one match.
    out.resize(std::min<std::uint64_t>(size, code.size() * 2 + F));
    char* dst = out.data();
    auto makeRoom = [&](std::uint64_t count) {
        if (out.size() - count >= static_cast<std::uint64_t>(F) || out.size() == size) return;
        out.resize(std::min<std::uint64_t>(size, out.size() * 2 + F));
        dst = out.data();
    };

    huffman_.Start();
    std::array<std::uint8_t, N> ring;
    std::fill(ring.begin(), ring.begin() + (N - F), std::uint8_t{' '});
    std::fill(ring.begin() + (N - F), ring.end(), std::uint8_t{0});
    int r = N - F;
    TBitReader bits(code);
    TProgressMarks progress(Progress, size);

    std::uint64_t count = 0;
    while (count < size) {
        makeRoom(count);
        bits.Fill();
        int c = huffman_.Son(kRoot);
        while (c < kNodes) {
            c = huffman_.Son(c + bits.TopBit());
            bits.Skip(1);
        }
        c -= kNodes;
        huffman_.Update(c);
        if (c < 256) {
            dst[count++] = static_cast<char>(c);
            ring[r] = static_cast<std::uint8_t>(c);
            r = (r + 1) & (N - 1);
        } else {
            auto lead = static_cast<std::uint8_t>(bits.Peek(8));
            int width = kPositionDecode.length[lead] + 6;
            int position =
                (kPositionDecode.upper[lead] << 6) | static_cast<int>(bits.Peek(width) & 0x3F);
            bits.Skip(width);
            // The F ring bytes behind the window are the coder's look-ahead, unknown here:
            // no coder refers to them.
            if (position >= N - F)
                throw ELZError("Corrupt data: a match reaches beyond the window");
            int from = (r - position - 1) & (N - 1);
            int length = c - 255 + kThreshold;
            if (static_cast<std::uint64_t>(length) > size - count)
                throw ELZError("Corrupt data: a match runs past the stated length");
            for (int k = 0; k < length; ++k) {
                std::uint8_t b = ring[(from + k) & (N - 1)];
                dst[count++] = static_cast<char>(b);
                ring[r] = b;
                r = (r + 1) & (N - 1);
            }
        }
        if (bits.Overrun()) throw ELZError("Corrupt data: the code stream ends too early");
        progress.Reached(count);
    }
    if (bits.HasUnusedBytes()) throw ELZError("Corrupt data: bytes after the end of the data");
}

}  // namespace zt
