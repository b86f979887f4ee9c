// TLZ: the LZHUF codec of the library database's blobs. A blob is the uncompressed length
// (4 bytes, most significant first) followed by the LZHUF code stream, padded with zero bits.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "library/lz_huffman.h"
#include "library/lz_match_tree.h"

namespace zt {

// A blob that cannot be decoded: too short, or a code stream that does not fit its header.
class ELZError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TLZ {
  public:
    // The largest content a blob may hold: far beyond any library file or help page, and a
    // bound on what a corrupt header can make the decoder produce.
    static constexpr std::uint32_t kMaxLength = 64u << 20;

    // Called each time a further 1/128 of the data has been handled; in the program it lets
    // the user interface process pending events.
    std::function<void()> Progress;

    // Replaces `out` with the blob of `in`; raises ELZError beyond kMaxLength.
    void Compress(std::string_view in, std::string& out);

    // Replaces `out` with the content of the blob `in`; raises ELZError for a corrupt blob.
    // The stated length is checked first against kMaxLength and against what the code can
    // produce (at most 6 bytes per bit); the output then grows only as it is decoded, and
    // decoding stops at the first code no coder can write.
    // A call made while another decompression runs (re-entered through Progress) does not
    // decode: it yields the placeholder picture "NoRef.BMP" of the working folder (empty when
    // absent) and answers false. Library files must never be stored from such a result.
    bool Decompress(std::string_view in, std::string& out);

    // The length a blob's header states (0 for a blob shorter than its header).
    static std::uint32_t StatedLength(std::string_view blob);

  private:
    void Decode(std::string_view in, std::string& out);
    void EncodeSymbol(int symbol);
    void EncodePosition(int position);
    void PutBits(int length, std::uint32_t bits);

    TLZHuffman huffman_;
    TLZMatchTree tree_;
    std::string* code_ = nullptr;  // the blob being written
    std::uint64_t putBuffer_ = 0;
    int putLength_ = 0;
};

}  // namespace zt
