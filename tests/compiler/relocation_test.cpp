// Relocation into the final image: word references and code fields, kept words, headers,
// private bits, PASM: bodies, forward references, "LATEST" and "DP", and the map records.
#include <gtest/gtest.h>

#include <algorithm>

#include "optimiser_test_util.h"

namespace zt {

using Lines = std::vector<std::string>;
using test::TLinkFixture;
using test::TOptions;

namespace {
std::vector<Lines> MapRecords(const TZT4Project& project) {
    std::vector<Lines> records;
    for (const std::string& line : BuildMap(project)) {
        Lines fields;
        std::size_t start = 0;
        for (std::size_t sep; (sep = line.find(kMapSeparator, start)) != std::string::npos;
             start = sep + 1)
            fields.push_back(line.substr(start, sep - start));
        fields.push_back(line.substr(start));
        records.push_back(fields);
    }
    return records;
}
}  // namespace

TEST(Relocation, WithEveryOptionOffOnlyReferencesAndCodeFieldsChange) {
    TLinkFixture f;
    f.CompileSnippet(
        "100 CON16 H\n70000 CON32 B\nVAR16 V\nVAR32 W\n8 USER16 U\nCREATE T 1 , 2 H,\n"
        "<PRIVATE\n: P H ;\nPRIVATE>\n: Q IF P ELSE V THEN 10 0 DO LOOP 70000 ;\nIMMEDIATE\n");
    const std::vector<std::uint16_t> memory = f.Project->Memory;
    const std::vector<std::uint8_t> tags = f.Project->Tags;
    const std::int32_t here = f.Project->Here;
    std::vector<std::uint16_t> codeAddresses;
    for (TZT4Word* w : f.Project->WordList) codeAddresses.push_back(w->CodeAddress);
    f.Project->Optimise();
    ASSERT_EQ(f.Sink.ErrorCount, 0) << testing::PrintToString(f.Messages);
    EXPECT_EQ(f.Project->Here, here);
    for (std::size_t k = 0; k < codeAddresses.size(); ++k)
        EXPECT_EQ(f.Project->WordList[k]->CodeAddress, codeAddresses[k]);
    for (std::int32_t i = 1; i < here; ++i) {
        std::uint16_t expected = memory[i];
        if (tags[i] == mtWordRef || tags[i] == mtCodeField) {
            // Code fields hold cog addresses (a kernel word's own one too), references codes.
            const TZT4Word& t = *f.Project->WordList[memory[i]];
            bool ownCode = t.Kind == wkCore && t.CodeAddress == static_cast<std::uint32_t>(i) * 2;
            expected = tags[i] == mtCodeField || ownCode ? t.CogAddress : t.CodeAddress;
        }
        if (i == f.Word("P")->HeaderIndex + 1) expected |= 64;  // the private word's name
        EXPECT_EQ(f.Project->Memory[i], expected) << "memory word " << i;
    }
    EXPECT_EQ(f.Project->Memory[f.Word("Q")->CodeAddress / 2], f.Word("ENTER")->CogAddress);
    EXPECT_EQ(f.Project->Memory[f.Word("V")->CodeAddress / 2], f.Word("(VAR)")->CogAddress);
}

TEST(Relocation, PrivateAndImmediateBitsInTheFinalLengthByte) {
    TLinkFixture g;
    g.Optimise("<PRIVATE\n: Hid 1 ;\nPRIVATE>\n: Pub 2 ;\n: Imm 3 ;\nIMMEDIATE\n");
    auto lengthByte = [&](const char* name) {
        return g.Project->Memory[g.Word(name)->FinalHeaderIndex + 1] & 0xFF;
    };
    EXPECT_EQ(lengthByte("Hid"), 64 + 3);
    EXPECT_EQ(lengthByte("Pub"), 3);
    EXPECT_EQ(lengthByte("Imm"), 128 + 3);
}

TEST(Relocation, RemovingHeadersPacksTheCodeFields) {
    TLinkFixture f;
    f.Optimise(": A 1 ;\n0 0 SPIN\n: B A ;\n", {true, true, true});
    // Kept: ENTER, ;;, (LIT16) (reached from A), A. B is not exported.
    EXPECT_EQ(f.Word("ENTER")->CodeAddress, 2);
    EXPECT_EQ(f.Word(";;")->CodeAddress, 4);
    EXPECT_EQ(f.Word("(LIT16)")->CodeAddress, 6);
    EXPECT_EQ(f.Word("A")->CodeAddress, 8);
    EXPECT_EQ(f.Project->Here, 8);  // A: code field, (LIT16), 1, ;;
    const auto& m = f.Project->Memory;
    EXPECT_EQ((Lines{std::to_string(m[4]), std::to_string(m[5]), std::to_string(m[6]),
                     std::to_string(m[7])}),
              (Lines{"6", "6", "1", "4"}));  // ENTER's cog address, (LIT16), 1, ;;
    EXPECT_EQ(f.Messages, (Lines{"Optimise: ENTER", "Optimise: ;;", "Optimise: (LIT16)",
                                 "Optimise: A", "===== MEMORY MAP ====="}));
    auto records = MapRecords(*f.Project);
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records.front(), (Lines{"2", "-1", "{Zenthra}\\Tiny.pasm"}));
    EXPECT_EQ(records[5], (Lines{"8", "2", "A", "1"}));
    EXPECT_EQ(records.back(), (Lines{"16", "-1", ""}));
}

TEST(Relocation, PasmBodyIsLengthFillerAndOwnLongs) {
    for (const char* name : {"P", "PQ"}) {  // both parities of the length word's index
        TLinkFixture f;
        f.Optimise(std::string("PASM: ") + name +
                   "\n              mov       x, #1\n              nop\n;\n: After 1 ;\n");
        ASSERT_EQ(f.Sink.ErrorCount, 0) << testing::PrintToString(f.Messages);
        const TZT4Word& w = *f.Word(name);
        const auto& m = f.Project->Memory;
        std::int32_t code = w.CodeAddress / 2;
        EXPECT_EQ(m[code], f.Word("(PASM)")->CogAddress);
        EXPECT_EQ(f.Project->Tags[code], mtWordRef);
        EXPECT_EQ(m[code + 1], 2);
        std::int32_t first = code + 2 + (code + 2) % 2;
        if (first != code + 2) {
            EXPECT_EQ(m[code + 2], 0);
        }
        const std::string own = w.PasmImage.substr(f.Project->Kernel->Image.size());
        ASSERT_EQ(own.size(), 8u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(m[first + k], static_cast<std::uint8_t>(own[2 * k]) |
                                        (static_cast<std::uint8_t>(own[2 * k + 1]) << 8));
        // The next word's header follows the longs directly.
        EXPECT_EQ(f.Word("After")->FinalHeaderIndex, first + 4);
    }
}

TEST(Relocation, AnUnassembledPasmWordKeepsAnEmptyBody) {
    TLinkFixture f;
    f.Optimise("PASM: Idle\n              nop\n;\n: After 1 ;\n", {false, false, true});
    ASSERT_EQ(f.Sink.ErrorCount, 0) << testing::PrintToString(f.Messages);
    const TZT4Word& w = *f.Word("Idle");
    EXPECT_EQ(f.Project->Memory[w.CodeAddress / 2], 0);      // "(PASM)" was not assembled
    EXPECT_EQ(f.Project->Memory[w.CodeAddress / 2 + 1], 0);  // no longs
    EXPECT_LE(f.Word("After")->FinalHeaderIndex, w.CodeAddress / 2 + 3);
}

TEST(Relocation, ReferencesToLaterWordsAreFilledInAfterwards) {
    TLinkFixture f;
    f.CompileSnippet(": A 1 ;\n: B 2 ;\n");
    // Make A's (LIT16) reference one to B, a word placed after A.
    std::int32_t at = f.Word("A")->CodeAddress / 2 + 1;
    ASSERT_EQ(f.Project->Tags[at], mtWordRef);
    f.Project->Memory[at] = static_cast<std::uint16_t>(f.Word("B")->Index);
    f.SetOptions({true, false, false});
    f.Project->Optimise();
    ASSERT_EQ(f.Sink.ErrorCount, 0);
    EXPECT_EQ(f.Project->Memory[f.Word("A")->CodeAddress / 2 + 1], f.Word("B")->CodeAddress);
    EXPECT_LT(f.Word("B")->CodeAddress, 2 * at);  // B moved down: the final code was used
}

TEST(Relocation, LatestAndDpHoldTheLastLinkAndTheEnd) {
    const std::string source = "VAR16 LATEST\nVAR16 DP\n: T LATEST DP ;\n0 0 SPIN\n: Last 1 ;\n";
    struct TCase {
        TOptions Options;
        const char* LastKept;  // empty: headers removed, the variables stay 0
    } cases[] = {{{}, "Last"}, {{false, true, true}, "T"}, {{true, false, false}, ""}};
    for (const TCase& c : cases) {
        TLinkFixture f;
        f.Optimise(source, c.Options);
        ASSERT_EQ(f.Sink.ErrorCount, 0) << testing::PrintToString(f.Messages);
        const auto& m = f.Project->Memory;
        std::uint16_t latest = m[f.Word("LATEST")->CodeAddress / 2 + 1];
        std::uint16_t dp = m[f.Word("DP")->CodeAddress / 2 + 1];
        if (*c.LastKept) {
            EXPECT_EQ(latest, f.Word(c.LastKept)->FinalHeaderIndex * 2);
            EXPECT_EQ(dp, f.Project->Here * 2);
        } else {
            EXPECT_EQ(latest, 0);
            EXPECT_EQ(dp, 0);
        }
    }
}

TEST(Relocation, ADictionaryVariableWithoutDataIsLeftAlone) {
    test::TLinkFixture f;
    f.Optimise("CREATE DP\n: Next 2 ;\n");
    // The memory word after DP's code field is Next's link field, and keeps its link.
    ASSERT_EQ(f.Word("Next")->FinalHeaderIndex, f.Word("DP")->CodeAddress / 2 + 1);
    EXPECT_EQ(f.Project->Memory[f.Word("Next")->FinalHeaderIndex],
              f.Word("DP")->FinalHeaderIndex * 2);
}

TEST(Relocation, ADictionaryVariableThatIsNoVariableIsLeftAlone) {
    TLinkFixture f;
    f.Optimise(": LATEST 1 ;\n: Next 2 ;\n");
    std::int32_t body = f.Word("LATEST")->CodeAddress / 2 + 1;
    EXPECT_EQ(f.Project->Memory[body], f.Word("(LIT16)")->CodeAddress);
    EXPECT_EQ(f.Diagnostics(), Lines{"Hint: LATEST is not a variable, so it is left as compiled."});
}

TEST(Relocation, WithoutSpinWordsOnlyTheAlwaysKeptKernelWordsStay) {
    TLinkFixture f;
    f.Optimise(": A 1 ;\n: B A ;\n", {false, true, true});
    Lines names;
    for (const Lines& r : MapRecords(*f.Project))
        if (r.size() == 4) names.push_back(r[2]);
    EXPECT_EQ(names, (Lines{"ENTER", ";;"}));
    EXPECT_EQ(f.Project->Here, 10);  // two headers of 4 and 3 memory words, two code fields
}

TEST(Relocation, MapRecordsAreAscendingAndLineRecordsSkipLineZero) {
    TLinkFixture f;
    f.Folder.CopyFixture("compiler/Tiny.pasm", "Tiny.pasm");
    f.Folder.Write("Lib.zt4", ": L1 1 ;\n\n: L2\n  2\n  L1 ;\n");
    f.CompileTop("KERNEL Tiny\nNEEDS Lib\n: Top L2 ;\n");
    f.Project->Optimise();
    ASSERT_EQ(f.Sink.ErrorCount, 0) << testing::PrintToString(f.Messages);
    auto records = MapRecords(*f.Project);
    for (std::size_t k = 1; k < records.size(); ++k) {
        int previous = std::stoi(records[k - 1][0]);
        int address = std::stoi(records[k][0]);
        bool fileRecord = records[k - 1].size() == 3 && records[k - 1][1] == "-1";
        // Only a file record shares its address, with the word record right after it.
        if (fileRecord)
            EXPECT_EQ(address, previous);
        else
            EXPECT_GT(address, previous);
        if (records[k][1] == "0") {
            EXPECT_NE(records[k][2], "0");
        }
    }
    Lines lib;  // the records from L1's file record on
    bool in = false;
    for (const Lines& r : records) {
        if (r.size() == 3 && r[2] == "{Zenthra}\\Lib.zt4") in = true;
        if (r.size() == 3 && r[2] == "{Zenthra}\\Top.zt4" && in) break;
        if (in) lib.push_back(r[1] + ":" + r[2]);
    }
    // L1 on line 0, L2's header on line 2, its body on lines 3 and 4.
    // Then Top's header on its line 2, before Top's file record at its code field.
    EXPECT_EQ(lib, (Lines{"-1:{Zenthra}\\Lib.zt4", "2:L1", "0:2", "2:L2", "0:3", "0:4", "0:2"}));
    EXPECT_EQ(records.back(), (Lines{std::to_string(f.Project->Here * 2), "-1", ""}));
    for (const Lines& r : records)
        if (r[1] == "-1") {  // the first file record: at the first kernel word
            EXPECT_EQ(r, (Lines{std::to_string(f.Word("ENTER")->CodeAddress), "-1",
                                "{Zenthra}\\Tiny.pasm"}));
            break;
        }
}

}  // namespace zt

namespace zt {

TEST(Relocation, ImagesThatCannotBePlacedFailWithoutMap) {
    struct TCase {
        const char* Source;
        const char* Message;
    } cases[] = {
        // A negative ALLOT puts B's header where A's was.
        {": A 1 ;\n-3 ALLOT\n: B 2 ;\n",
         "Fatal Error: The word B lies below the words defined before it in the image, so it "
         "cannot be placed! Line 3 : {Zenthra}\\Top.zt4"},
        {"CREATE Big 17000 ALLOT\n: After 1 ;\n",
         "Fatal Error: The program needs 34140 memory words after optimisation, more than the "
         "32768 that 16-bit byte addresses can reach!"},
    };
    for (const TCase& c : cases) {
        test::TLinkFixture f;
        f.Optimise(c.Source);
        EXPECT_EQ(f.Diagnostics(), Lines{c.Message});
        EXPECT_FALSE(FileExists(f.File("Top.map")));
    }
}

}  // namespace zt

namespace zt {

TEST(Relocation, AnImpossibleTagIsAFatalErrorAndTheWalkGoesOn) {
    test::TLinkFixture f;
    f.CompileSnippet(": A 1 2 ;\n: B 3 ;\n");
    f.Project->Tags[f.Word("A")->CodeAddress / 2 + 2] = mtName;  // where the 1 is
    f.Project->Optimise();
    EXPECT_EQ(f.Diagnostics(), Lines{"Fatal Error: How did we get here in the optimiser."});
    EXPECT_NE(std::find(f.Messages.begin(), f.Messages.end(), "  --  ERROR --"), f.Messages.end());
    // The word is one memory word shorter and B follows it.
    EXPECT_EQ(f.Word("B")->FinalHeaderIndex, f.Word("A")->CodeAddress / 2 + 5);
    EXPECT_TRUE(FileExists(f.File("Top.map")));
}

}  // namespace zt
