// Instruction results, flags, shadow registers, pipeline and timing: the chip's checked test
// vectors, each run as a small PASM program in cog 1 (as measured), results read back by label.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "chip_test_util.h"
#include "pasm/pasm_tables.h"

namespace zt {

namespace {

using sim_test::TProgram;
using sim_test::TRig;

// ExpectVector skips any expected value equal to this. A and B are 64-bit, so -1 cannot clash with
// any 32-bit result a vector expects.
constexpr std::int64_t kAny = -1;

// One case: hub and register presets, a body of PASM lines, and the expected registers a and b
// with the C and Z flags left after the body.
struct TVector {
    const char* Id;
    const char* Presets;  // "a=$FFFFFFFF b=5 k=... cz=10" (cz = C then Z before the body)
    const char* Body;     // instructions separated by " / "
    // Held as 64-bit so that every 32-bit value and kAny fit.
    std::int64_t A, B;
    // Compared against bits 0 and 1 of the program's fl register.
    int C, Z;  // kAny when not checked
};

// clang-format off
const TVector kVectors[] = {
    {"T01", "", "mov a,#1 / sub a,#2 wc,wz", 0xFFFFFFFF, 0, 1, 0},
    {"T02", "a=$FFFFFFFF", "add a,#1 wc,wz", 0, kAny, 1, 1},
    {"T03", "a=$FFFFFFFF b=5", "add a,#1 wc,wz / addx b,#0 wc,wz", 0, 6, 0, 0},
    {"T04", "cz=00", "addx b,#0 wc,wz", kAny, 0, 0, 0},
    {"T05", "", "sub a,#1 wc,wz / subx b,#0 wc,wz", 0xFFFFFFFF, 0xFFFFFFFF, 1, 0},
    {"T06", "cz=11 k=$FFFFFFFF", "cmpx b,k wc,wz", kAny, 0, 1, 1},
    {"T07", "a=$FFFFFFFF", "cmp a,#1 wc / muxnc b,#1 / cmps a,#1 wc,wz", 0xFFFFFFFF, 1, 1, 0},
    {"T08", "b=$FFFFFFFF", "cmp a,#1 wc,wz / cmpsx b,#0 wc,wz", 0, 0xFFFFFFFF, 1, 0},
    {"T09", "a=$80000000", "subs a,#1 wc,wz", 0x7FFFFFFF, kAny, 1, 0},
    {"T10", "a=$7FFFFFFF", "adds a,#1 wc,wz", 0x80000000, kAny, 1, 0},
    {"T11", "a=10 cz=10", "sumc a,#3 wc,wz", 7, kAny, 0, 0},
    {"T12", "cz=10", "negc a,#5 wc,wz", 0xFFFFFFFB, kAny, 0, 0},
    {"T13", "k1=$80000000 k2=$FFFFFFFB", "abs b,k1 / abs a,k2 wc,wz", 5, 0x80000000, 1, 0},
    {"T14", "a=$FFFFFFFD k=$FFFFFFFF", "addabs a,k wc,wz", 0xFFFFFFFE, kAny, 1, 0},
    {"T15", "b=3 k=$FFFFFFFD", "subabs b,k wc,wz", kAny, 0, 1, 1},
    {"T16", "a=5 b=5", "max a,#3 / min b,#0 wc,wz", 3, 5, 0, 1},
    {"T17", "a=$FFFFFFFF b=$FFFFFFFF", "mins b,#1 / maxs a,#1 wc,wz", 0xFFFFFFFF, 1, 1, 0},
    {"T18", "a=7 b=2", "cmpsub a,#3 / cmpsub b,#3 wc,wz", 4, 2, 0, 0},
    {"T19", "a=7 b=6", "and a,#$1F wc,wz / test b,#1 wz", 7, 6, 1, 1},
    {"T20", "b=$FFFFFFFF cz=10", "muxc a,#$F0 / muxz b,#$0F", 0xF0, 0xFFFFFFF0, 1, 0},
    {"T21", "a=$80000001 b=$80000001", "shr b,#1 / sar a,#4 wc,wz", 0xF8000000, 0x40000000, 1, 0},
    {"T22", "a=$40000000 cz=10", "rcl a,#2 wc,wz", 3, kAny, 0, 0},
    {"T23", "a=3 b=$80000001 cz=00", "rol b,#4 / rcr a,#1 wc,wz", 1, 0x18, 1, 0},
    {"T24", "a=1 b=1", "rev b,#0 / rev a,#24 wc,wz", 0x80, 0x80000000, 1, 0},
    {"T25", "a=$FFFFFFFF", "movd b,#$1FF / movi b,#$1FF / movs a,#0 wc,wz", 0xFFFFFE00, 0xFF83FE00, 0, 0},
    {"T28", "b=2", "mov t0,cnt / djnz b,#d28 / d28 mov a,cnt / sub a,t0", 8, 1, kAny, kAny},
    {"T29", "b=1", "mov t0,cnt / djnz b,#d29 wc,wz / d29 mov a,cnt / sub a,t0", 12, 0, 0, 1},
    {"T30", "b=0", "djnz b,#d30 wc,wz / d30 nop", kAny, 0xFFFFFFFF, 1, 0},
    {"T31", "cz=01", "if_c mov a,#5 wc,wz / if_nc_and_z mov b,#6", 0, 6, 0, 1},
    {"T32", "", "mov t0,cnt / if_never rdlong b,scr / mov a,cnt / sub a,t0", 8, 0, kAny, kAny},
    {"T33", "", "rdlong b,scr / mov t0,cnt / rdlong b,scr / mov a,cnt / sub a,t0", 16, kAny, kAny, kAny},
    {"T34", "", "rdlong b,scr / mov t0,cnt / rdlong b,scr / rdlong b,scr / mov a,cnt / sub a,t0", 32, kAny, kAny, kAny},
    {"T35", "", "rdlong b,scr / mov t0,cnt / nop / rdlong b,scr / mov a,cnt / sub a,t0", 16, kAny, kAny, kAny},
    {"T36", "k=$12345678", "wrlong k,scr / mov t,scr / add t,#3 / rdword a,t / mov t,scr / add t,#1 / rdbyte b,t wz",
     0x1234, 0x56, kAny, 0},
    {"T37", "k1=$12345678 k2=$10000", "wrlong k1,scr / mov t,scr / add t,#2 / mov b,#$AB / wrbyte b,t / "
     "mov t,scr / add t,k2 / rdlong a,t wz", 0x12AB5678, 0xAB, kAny, 0},
    {"T42", "", "mov a,par / sub a,scr / cmp par,#0 wz / mov par,#5 / mov b,par / sub b,scr", 0, 0, kAny, 1},
    {"T43", "", "mov cnt,#100 / mov t,cnt / mov b,cnt / sub b,t / cmp cnt,#100 wz", kAny, 4, kAny, 1},
    {"T44", "", "movs s1,#7 / s1 mov a,#1 / movs s2,#7 / nop / s2 mov b,#1", 1, 7, kAny, kAny},
    {"T45", "", "mov t0,cnt / mov t,t0 / add t,#40 / waitcnt t,#16 wc,wz / mov a,cnt / sub a,t0 / "
     "mov b,t / sub b,t0", 45, 56, 0, 0},
    {"T46", "", "mov t,cnt / add t,#9 / waitcnt t,#0 / mov a,cnt / sub a,t", 5, kAny, kAny, kAny},
    {"T47", "cz=10", "mov t0,cnt / tjnz b,#x47 wc,wz / x47 mov a,cnt / sub a,t0", 12, 0, 0, 1},
    {"T48", "a=3 k=$80000000", "sub a,#3 nr,wz / mov b,k wc", 3, 0x80000000, 1, 1},
    {"T49", "", "mov t0,cnt / jmp #j49 / j49 mov a,cnt / sub a,t0", 8, kAny, kAny, kAny},
    {"T51", "b=1 cz=11", "or outa,#1 / or dira,#1 / waitpeq b,b wc,wz / andn dira,#1 / andn outa,#1", kAny, 1, 0, 0},
    {"T58", "a=1 b=$80000000", "sar b,#33 / shl a,#32 wc,wz", 1, 0xC0000000, 0, 0},
    // Silicon values where the reference simulator differs.
    // cogid a wc,wz
    {"T40", "cz=11", "long $0FFC0201", 1, kAny, 0, 0},
};

// Further cases worked out from the instruction reference for what the vectors leave out.
const TVector kDerived[] = {
    {"SUMNC", "a=10 cz=00", "sumnc a,#3 wc,wz", 7, kAny, 0, 0},
    {"SUMZ", "a=10 cz=01", "sumz a,#3 wc,wz", 7, kAny, 0, 0},
    {"SUMNZ", "a=$7FFFFFFF cz=01", "sumnz a,#1 wc,wz", 0x80000000, kAny, 1, 0},
    {"NEG", "k=5", "neg a,k wc,wz", 0xFFFFFFFB, kAny, 0, 0},
    {"ABSNEG", "k=$FFFFFFFB", "absneg a,k wc,wz", 0xFFFFFFFB, kAny, 1, 0},
    {"NEGNC", "cz=00", "negnc a,#5 wc", 0xFFFFFFFB, kAny, 0, kAny},
    {"NEGZ", "cz=01", "negz a,#5 wz / negnz b,#5", 0xFFFFFFFB, 0xFFFFFFFB, kAny, 0},
    {"ROR", "a=$80000001", "ror a,#1 wc,wz", 0xC0000000, kAny, 1, 0},
    {"SHL", "a=$80000001", "shl a,#1 wc,wz", 2, kAny, 1, 0},
    {"RCR", "a=$80000000 cz=10", "rcr a,#4 wc", 0xF8000000, kAny, 0, kAny},
    {"RCL", "a=1 cz=10", "rcl a,#4 wc", 0x1F, kAny, 0, kAny},
    {"SUBSX", "a=$80000000 cz=10", "subsx a,#0 wc,wz", 0x7FFFFFFF, kAny, 1, 0},
    {"ADDSX", "a=$7FFFFFFF b=$FFFFFFFF cz=11", "addsx a,#0 wc,wz / mov fin,#3 / call #setf / "
     "addsx b,#0 wc,wz", 0x80000000, 0, 0, 1},
    {"parity", "a=6 b=6", "xor a,#3 wc / muxc b,#1 / or a,#2 wc,wz", 7, 6, 1, 0},
    {"MUXNZ", "b=$FF cz=01", "muxnz b,#$F0", kAny, 0x0F, 0, 1},
    {"MAXS", "a=5 b=$FFFFFFFF", "maxs a,#3 / mins b,#3 wc", 3, 3, 1, kAny},
    {"TJZ", "", "mov t0,cnt / tjz b,#x1 / x1 mov a,cnt / sub a,t0 / mov b,#1 / mov t0,cnt / "
     "tjz b,#x2 / x2 mov t,cnt / sub t,t0 / mov b,t", 8, 12, kAny, kAny},
    {"WRWORD", "k=$12345678 k1=$ABCD", "wrlong k,scr / wrword k1,scr / rdlong a,scr", 0x1234ABCD,
     kAny, kAny, kAny},
    {"WAITPNE", "b=1 cz=11", "or dira,#1 / waitpne b,b wc,wz / andn dira,#1", kAny, 1, 0, 0},
};
// clang-format on

// Registers a (at 1), b, k, k0, k1, k2, t, t0 (presets from the vector), scr = PAR, fl = flags
// after.
std::vector<std::string> VectorProgram(const std::string& presets, const std::string& body) {
    // std::map iterates in sorted key order, so "a" is emitted first and lands at register 1,
    // right after the jmp at 0. The hand-written `long` encodings that name register a as 1 depend
    // on this. Any other preset name is inserted into the map by operator[] and becomes a register
    // of its own.
    std::map<std::string, std::string> values = {{"a", "0"},  {"b", "0"},  {"k", "0"},
                                                 {"k0", "0"}, {"k1", "0"}, {"k2", "0"}};
    // Stays empty when no cz preset is given; fin is then 0 and setf is never called before the
    // body.
    std::string cz;
    std::istringstream in(presets);
    for (std::string item; in >> item;) {
        auto eq = item.find('=');
        if (item.substr(0, eq) == "cz")
            cz = item.substr(eq + 1);
        else
            values[item.substr(0, eq)] = item.substr(eq + 1);
    }
    std::vector<std::string> lines = {"        jmp #start"};
    for (const auto& [name, value] : values) lines.push_back(name + " long " + value);
    // Packs C into bit 0 and Z into bit 1 of fin. For example, "cz=10" gives 1 and "cz=01" gives
    // 2. A cz preset must have two digits, since cz[1] is read.
    const int fin = cz.empty() ? 0 : (cz[0] - '0') + 2 * (cz[1] - '0');
    // scr takes PAR, the hub mailbox address, so body lines can read and write hub memory through
    // it.
    lines.insert(lines.end(), {"t long 0", "t0 long 0", "scr long 0", "fl long 0",
                               "fin long " + std::to_string(fin), "start mov scr, par"});
    // Called before the body, so the body starts with the preset flags.
    if (!cz.empty()) lines.push_back("        call #setf");
    // Splits the body on " / ". When find returns npos, substr takes the rest of the string and
    // the loop ends.
    for (std::size_t at = 0; at < body.size();) {
        std::size_t slash = body.find(" / ", at);
        lines.push_back(body.substr(at, slash - at));
        at = slash == std::string::npos ? body.size() : slash + 3;
    }
    // muxc and muxz without effects leave the flags unchanged, so fl records the flags as the body
    // left them. setf and sub27 sit after the endless jmp at done and run only when called. setf
    // traced for fin = 2: shr gives C = 0 and fin = 1, xor gives 0, and test gives Z = 1. setf
    // consumes fin, so a second call must reload it, as the ADDSX case does with mov fin,#3.
    lines.insert(lines.end(),
                 {"        mov fl, #0", "        muxc fl, #1", "        muxz fl, #2",
                  "done    jmp #done", "setf    shr fin, #1 wc", "        xor fin, #1",
                  "        test fin, #1 wz", "setf_ret ret", "sub27   mov a, #7", "sub27_ret ret"});
    return lines;
}

// Cog 0 idles so that the vector's cog is 1, as in the measured runs.
struct TVectorRig : TRig {
    // Placed at $2000, clear of the vector program at TRig::kCode.
    TProgram Idle{{"idle jmp #idle"}};
    // The TRig base is built first, so it places the program and starts cog 1 before the idle loop
    // is placed and started in cog 0.
    TVectorRig(const std::vector<std::string>& lines) : TRig(lines, 1) {
        Idle.Place(Chip, 0x2000);
        Chip.CogInit(0, 0x2000, 0);
    }
};

// An ASSERT failure returns only from this helper. The calling loop then goes on to the next
// vector.
void ExpectVector(TRig& rig, const std::string& id, std::int64_t a, std::int64_t b, int c, int z) {
    ASSERT_TRUE(rig.RunTo("done")) << id << ": " << rig.Chip.ErrorText();
    std::uint32_t fl = rig.Reg("fl");
    if (a != kAny) {
        EXPECT_EQ(rig.Reg("a"), static_cast<std::uint32_t>(a)) << id << " a";
    }
    if (b != kAny) {
        EXPECT_EQ(rig.Reg("b"), static_cast<std::uint32_t>(b)) << id << " b";
    }
    if (c != kAny) {
        EXPECT_EQ(fl & 1, static_cast<std::uint32_t>(c)) << id << " C";
    }
    if (z != kAny) {
        // fl holds at most bits 0 and 1, so shifting right by one leaves just Z.
        EXPECT_EQ(fl >> 1, static_cast<std::uint32_t>(z)) << id << " Z";
    }
}

}  // namespace

// Each vector gets a fresh chip, so no registers, flags or hub contents carry over from one vector
// to the next.
TEST(ChipVectors, ResultsFlagsAndTimingMatchTheCheckedVectors) {
    for (const TVector& v : kVectors) {
        TVectorRig rig(VectorProgram(v.Presets, v.Body));
        ExpectVector(rig, v.Id, v.A, v.B, v.C, v.Z);
    }
}

TEST(ChipVectors, FurtherCasesFromTheInstructionReference) {
    for (const TVector& v : kDerived) {
        TVectorRig rig(VectorProgram(v.Presets, v.Body));
        ExpectVector(rig, v.Id, v.A, v.B, v.C, v.Z);
    }
}

// JMPRET writes its return address into a, which was 0. Because j26 directly follows the JMPRET,
// that address equals the label j26, the same value mov b,#j26 stores.
TEST(ChipVectors, JmpretStoresTheReturnAddressAndCallPatchesRet) {
    TVectorRig jmpret(VectorProgram("", "jmpret a,#j26 wc,wz / j26 mov b,#j26"));
    ExpectVector(jmpret, "T26", jmpret.Program.Label("j26"), jmpret.Program.Label("j26"), 1, 0);

    // CALL patches sub27_ret with the return address r27 and sub27 sets a to 7. b reads the
    // patched RET: its low 9 bits must equal r27, which gives Z = 1. andn then clears those bits,
    // leaving the rest of the instruction, $5C7C0000.
    TVectorRig call(VectorProgram("",
                                  "call #sub27 / r27 mov b,sub27_ret / mov t,b / and t,#$1FF / cmp "
                                  "t,#r27 wz / andn b,#$1FF"));
    ExpectVector(call, "T27", 7, 0x5C7C0000, kAny, 1);
}

// T54-T57: for each flag state, 16 x (shl a,#1 / <condition> or a,#1) from CON 15 down to 0.
TEST(ChipVectors, EveryConditionCodeForEveryFlagState) {
    // Codes run from 15 down, each shifting a left before its conditional OR. Code k's outcome
    // therefore ends in bit k, and a starts at 0, so bits above 15 stay clear. For flags 00, the
    // expected $AAAA has exactly the odd-numbered codes true.
    const std::pair<const char*, std::uint32_t> kStates[] = {
        {"cz=00", 0xAAAA}, {"cz=01", 0xCCCC}, {"cz=10", 0xF0F0}, {"cz=11", 0xFF00}};
    // The leading nop gives the body a first line before the 16 shift/OR pairs.
    std::string body = "nop";
    for (int code = 15; code >= 0; --code)
        body += " / shl a,#1 / " + std::string(TPasmTables::ConditionName(code)) + " or a,#1";
    for (const auto& [presets, expected] : kStates) {
        TVectorRig rig(VectorProgram(presets, body));
        ExpectVector(rig, presets, expected, kAny, kAny, kAny);
    }
}

// Each lock test gets a fresh chip, so the first LOCKNEW is expected to return id 0 in a.
TEST(ChipVectors, LocksGoToTheLowestFreeIdAndReportTheirPreviousState) {
    // T39, with the one-operand effects written as longs (register a is 1): locknew a wc /
    // lockset a wc (twice) / lockclr a wc,wz.
    TVectorRig rig(VectorProgram("",
                                 "long $0DFC0204 / long $0D7C0206 / long $0D7C0206 / "
                                 "muxc b,#1 / long $0F7C0207 / lockret a"));
    // Expects a = 0 after LOCKRET. b = 1 because the MUXC comes after the second LOCKSET, whose C
    // reports the lock already set. The final C = 1 is the LOCKCLR reporting the lock was still
    // set.
    ExpectVector(rig, "T39", 0, 1, 1, 1);
}

}  // namespace zt
