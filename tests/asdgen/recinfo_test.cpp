/*
 * Pins the byte layout of the recinfo index in its short and long forms: two little-endian 32-bit
 * header values, then one label byte per file number, then two zero bytes.
 */
#include "le_bytes.h"
#include "recinfo_writer.h"

#include <gtest/gtest.h>

namespace {

using asdgen::RecInfoEvent;
using asdgen::RecInfoForm;

TEST(RecInfo, BothFormsLaidOutAsTheRecorderWritesThem) {
    // The flag sets the top bit and the last value fills the low seven, so {5, true, 3} becomes
    // 0x83 and {89, false, 127} becomes 0x7F.
    const RecInfoEvent events[] = {{5, true, 3}, {89, false, 127}, {90, true, 1}, {700, false, 12}};
    struct Case {
        RecInfoForm form;
        std::size_t size;
        int lastNumber;
    };
    // The sizes are header, entries and trailing zeros: 8 + 90 + 2 = 100 and 8 + 750 + 2 = 760.
    for (const Case& c : {Case{RecInfoForm::Short, 100, 89}, Case{RecInfoForm::Long, 760, 749}}) {
        SCOPED_TRACE(c.size);
        const auto bytes = asdgen::MakeRecInfo(c.form, 750, 200, events);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_EQ(U32At(bytes, 0), 750u);
        EXPECT_EQ(U32At(bytes, 4), 200u);
        EXPECT_EQ(bytes[8 + 5], 0x83);
        EXPECT_EQ(bytes[8 + 89], 0x7F);
        int labelled = 0;
        for (std::size_t i = 8; i < bytes.size(); ++i) {
            labelled += bytes[i] != 0 ? 1 : 0;
        }
        // The short form has no entry for file numbers 90 and 700.
        EXPECT_EQ(labelled, c.form == RecInfoForm::Short ? 2 : 4);
        if (c.form == RecInfoForm::Long) {
            EXPECT_EQ(bytes[8 + 90], 0x81);
            EXPECT_EQ(bytes[8 + 700], 0x0C);
        }
        EXPECT_EQ(bytes[bytes.size() - 2], 0);
        EXPECT_EQ(bytes[bytes.size() - 1], 0);
    }
}

TEST(RecInfo, HeaderValuesPastTheLimitsAreWrittenAsGiven) {
    const auto bytes = asdgen::MakeRecInfo(RecInfoForm::Short, 751, 0x01020304, {});
    EXPECT_EQ(U32At(bytes, 0), 751u);
    EXPECT_EQ(bytes[4], 0x04);
    EXPECT_EQ(bytes[7], 0x01);
}

} // namespace
