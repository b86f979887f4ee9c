// The LZHUF blob codec: the reference vectors bit for bit, round trips, corrupt blobs.
#include "library/lz_comp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "library/lz_huffman.h"
#include "support/temp_folder.h"
#include "util/files.h"

namespace zt {

using test::TTempFolder;

namespace {

// A missing fixture is recorded as a failure but returns an empty string, so the rest of the test
// still runs.
std::string Fixture(const std::string& name) {
    auto bytes = ReadFileBytes(std::string(ZENTHRA_FIXTURES) + "/lzhuf/" + name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

std::string Compressed(std::string_view in) {
    TLZ lz;
    std::string out;
    lz.Compress(in, out);
    return out;
}

std::string Decompressed(std::string_view blob) {
    TLZ lz;
    std::string out;
    EXPECT_TRUE(lz.Decompress(blob, out));
    return out;
}

// The same seed gives the same bytes, so a failing case can be reproduced; each byte is the low 8
// bits of one draw.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

// Text with Forth-like words, so that matches of every length and distance occur.
std::string SampleText(std::size_t n, unsigned seed) {
    static const char* const words[] = {
        ": ",     "; ",     "DUP ", "SWAP ", "OVER ",    "IF ",       "THEN ",     "\r\n",
        "BEGIN ", "UNTIL ", "1+ ",  "CELL ", "\\ note ", "( n -- ) ", "VARIABLE ", "0 "};
    // One of 16 words is picked per draw, and about one word in five is followed by a number from
    // 0 to 999.
    std::mt19937 rng(seed);
    std::string s;
    while (s.size() < n) {
        s += words[rng() % 16];
        if (rng() % 5 == 0) s += std::to_string(rng() % 1000) + " ";
    }
    // The last word is cut so the text is exactly n bytes long.
    s.resize(n);
    return s;
}

}  // namespace

class LZFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(LZFixture, MatchesTheReferenceCoderBitForBit) {
    std::string name = GetParam();
    // Every vector must decode to its input.
    std::string in = Fixture(name + ".in");
    std::string blob = Fixture(name + ".lzh");
    EXPECT_EQ(Decompressed(blob), in);
    // trunc_four is checked only by decoding; for the others our output must also match the
    // reference blob in size and then in every byte.
    if (name != "trunc_four") {
        std::string ours = Compressed(in);
        ASSERT_EQ(ours.size(), blob.size());
        EXPECT_TRUE(ours == blob);
    }
}

// The fourth argument uses each vector name as its test name.
INSTANTIATE_TEST_SUITE_P(Vectors, LZFixture,
                         ::testing::Values("empty", "one", "four", "trunc_four", "rep200_A",
                                           "bytes256", "forth_lf", "forth_crlf", "blanks",
                                           "stale_short", "stale_mirror", "tiebreak", "positions",
                                           "big_60k"),
                         [](const auto& info) { return std::string(info.param); });

TEST(LZCodec, RoundTripsAnyInput) {
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"one byte", "x"},
        {"two bytes", "ab"},
        {"200 equal bytes", std::string(200, 'Z')},
        {"zero bytes", std::string(5000, '\0')},
        {"blanks", std::string(9000, ' ')},
        {"random", RandomBytes(70000, 1)},
        {"large text", SampleText(300000, 2)},
    };
    // Lengths 1 to 129, each seeded with its own length.
    for (int len = 1; len < 130; ++len) cases.push_back({"short random", RandomBytes(len, len)});
    TLZ lz;  // one instance for every run, as the help viewer keeps one
    for (const auto& [what, in] : cases) {
        std::string blob, back;
        lz.Compress(in, blob);
        ASSERT_TRUE(lz.Decompress(blob, back));
        // StatedLength reads the blob's length header, which must equal the input size.
        EXPECT_EQ(TLZ::StatedLength(blob), in.size()) << what;
        EXPECT_TRUE(back == in) << what << " of " << in.size() << " bytes";
    }
}

TEST(LZCodec, RepeatsCompressToMatchesAndShortTextToLiterals) {
    // 200 equal bytes shrink to fewer than 20 bytes.
    EXPECT_LT(Compressed(std::string(200, 'A')).size(), 20u);
    std::string two = Compressed("ab");
    EXPECT_EQ(Decompressed(two), "ab");
    // Empty input gives only the four-byte length header, here 0, and no code.
    EXPECT_EQ(Compressed(""), std::string(4, '\0'));
}

TEST(LZCodec, ReportsProgressIn128Steps) {
    std::string text = SampleText(100000, 3);
    TLZ lz;
    int calls = 0;
    lz.Progress = [&] { ++calls; };
    std::string blob, back;
    lz.Compress(text, blob);
    // For this 100000-byte text, compressing and decompressing each call Progress 128 times.
    EXPECT_EQ(calls, 128);
    calls = 0;
    lz.Decompress(blob, back);
    EXPECT_EQ(calls, 128);
}

// Runs the test body in a temporary working folder, where the placeholder picture lies.
class TWorkingFolder {
  public:
    // The current directory is switched for the object's lifetime and restored in the destructor,
    // because NoRef.BMP is found relative to it.
    explicit TWorkingFolder(const std::string& path) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~TWorkingFolder() { std::filesystem::current_path(saved_); }

  private:
    std::filesystem::path saved_;
};

// A decode started from inside another decode's Progress callback does not decode; it returns
// false and hands back the placeholder file's bytes.
TEST(LZCodec, NestedDecompressionYieldsThePlaceholderNotTheContent) {
    TTempFolder tmp;
    ASSERT_TRUE(WriteFileBytes(tmp / "NoRef.BMP", "BM placeholder"));
    TWorkingFolder here(tmp.Path());
    std::string blob = Compressed(SampleText(50000, 4));
    std::string inner = Compressed("inner");
    TLZ outer, nested;
    bool nestedDecoded = true;
    std::string nestedOut = "stale";
    outer.Progress = [&] {
        // The check on "stale" limits the nested attempt to the first callback.
        if (nestedOut == "stale") nestedDecoded = nested.Decompress(inner, nestedOut);
    };
    std::string out;
    EXPECT_TRUE(outer.Decompress(blob, out));
    EXPECT_FALSE(nestedDecoded);
    EXPECT_EQ(nestedOut, "BM placeholder");
    // The guard ends with the outer run, also after an error.
    EXPECT_THROW(outer.Decompress("\0\0\0", out), ELZError);
    EXPECT_EQ(Decompressed(inner), "inner");
}

TEST(LZCodec, CorruptBlobsRaiseAnError) {
    std::string good = Compressed(SampleText(20000, 5));
    std::vector<std::pair<std::string, std::string>> cases = {
        {"no header", "\0\0"},
        {"header says more", std::string("\0\x10\0\0", 4) + good.substr(4)},
        {"header says far more", std::string("\xFF\xFF\xFF\xFF", 4) + good.substr(4)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"header says less", std::string("\0\0\x01\0", 4) + good.substr(4)},
        {"header 0 with code", std::string(4, '\0') + "abc"},
    };
    for (const auto& [what, blob] : cases) {
        TLZ lz;
        std::string out;
        EXPECT_THROW(lz.Decompress(blob, out), ELZError) << what;
    }
}

// A corrupt blob that states more than a library file can hold, or more than its code can
// produce, is refused from its header; one that passes grows its output only as it decodes.
TEST(LZCodec, StatedLengthsAreBoundedBeforeAnythingIsReserved) {
    // Builds a four-byte big-endian length header: shifts 24, 16, 8 and 0 each give one byte.
    auto header = [](std::uint32_t n) {
        std::string h;
        for (int shift = 24; shift >= 0; shift -= 8) h += static_cast<char>(n >> shift);
        return h;
    };
    // 9 << 20 random bytes, about 9 MiB, behind a header that states 0xFFFFFFFF bytes.
    const std::string bomb = header(0xFFFFFFFF) + RandomBytes(9 << 20, 1);  // 9 MB states 4 GiB
    // States 1 MiB from only 20000 bytes of code.
    const std::string beyondCode = header(1 << 20) + RandomBytes(20000, 2);
    const std::string beyondLimit = header(TLZ::kMaxLength + 1) + RandomBytes(2 << 20, 3);
    for (const std::string* blob : {&bomb, &beyondCode, &beyondLimit}) {
        TLZ lz;
        std::string out;
        EXPECT_THROW(lz.Decompress(*blob, out), ELZError);
        // The capacity equals an empty string's, so nothing was reserved before the blob was
        // refused.
        EXPECT_EQ(out.capacity(), std::string().capacity());
    }
    // 8 MiB stated over 1 MiB of garbage gets past the header checks and fails while decoding; a
    // capacity below 8 MiB shows the output grew only as far as it got.
    std::string garbage = header(8 << 20) + RandomBytes(1 << 20, 4);
    TLZ lz;
    std::string out;
    EXPECT_THROW(lz.Decompress(garbage, out), ELZError);
    EXPECT_LT(out.capacity(), std::size_t{8} << 20);
    // Compression refuses input longer than kMaxLength as well.
    EXPECT_THROW(lz.Compress(std::string(TLZ::kMaxLength + 1, 'x'), out), ELZError);
}

// A match further back than the window (into the coder's look-ahead) cannot come from any
// coder: it ends the decoding at once.
TEST(LZCodec, AMatchBeyondTheWindowIsRefused) {
    // A blob is built by hand from the tree's code for the first match, with a position no coder
    // can produce.
    TLZHuffman tree;
    tree.Start();
    std::uint32_t bits = 0;
    int length = 0;
    tree.Code(256, bits, length);  // the first code: a match of 3, coded from a fresh tree
    // Position 4095 (upper six bits 63: code 0xFF, 8 bits), then six 1 bits.
    std::uint64_t stream = (std::uint64_t{bits} << 14) | (0xFFull << 6) | 0x3F;
    // 14 more bits hold the position: 8 for code 0xFF and 6 low bits.
    int total = length + 14;
    // The header states 3 bytes, the length of that one match.
    std::string blob = std::string("\0\0\0\x03", 4);
    // The bits are shifted to the top of the 64-bit word, so the first code bit becomes the most
    // significant.
    stream <<= 64 - total;
    // Emits (total + 7) / 8 bytes, top byte first, with zero bits as padding; a total of 23 bits
    // would give 3 bytes.
    for (int i = 0; i < (total + 7) / 8; ++i) blob += static_cast<char>(stream >> (56 - 8 * i));
    TLZ lz;
    std::string out;
    try {
        lz.Decompress(blob, out);
        ADD_FAILURE() << "decoded";
    } catch (const ELZError& e) {
        EXPECT_STREQ(e.what(), "Corrupt data: a match reaches beyond the window");
    }
}

// Over 200 rounds, 1 to 4 bits are flipped, never in the header, and each result must either throw
// ELZError or decode to exactly the stated length.
TEST(LZCodec, FlippedBitsNeverCrashTheDecoder) {
    const std::string good = Compressed(SampleText(30000, 7));
    std::mt19937 rng(8);
    TLZ lz;
    for (int round = 0; round < 200; ++round) {
        std::string blob = good;
        for (int flips = 1 + round % 4; flips > 0; --flips)
            blob[4 + rng() % (blob.size() - 4)] ^= static_cast<char>(1 << (rng() % 8));
        std::string out;
        try {
            lz.Decompress(blob, out);
            EXPECT_EQ(out.size(), TLZ::StatedLength(blob));
        } catch (const ELZError&) {
        }
    }
}

TEST(LZCodec, RandomBytesNeverCrashTheDecoder) {
    std::mt19937 rng(6);
    TLZ lz;
    for (int round = 0; round < 300; ++round) {
        std::string blob = RandomBytes(4 + rng() % 400, round);
        // Odd rounds clear the top two header bytes, so the stated length stays below 65536 and
        // decoding goes on into the random body.
        if (round % 2) blob[0] = blob[1] = 0;  // plausible lengths too
        std::string out;
        try {
            lz.Decompress(blob, out);
            EXPECT_EQ(out.size(), TLZ::StatedLength(blob));
        } catch (const ELZError&) {
        }
    }
}

}  // namespace zt
