#include "gui/program_text.h"

#include <string>

#include <gtest/gtest.h>

namespace moltra::gui {
namespace {

struct ShownCase {
    const char* name;
    std::string bytes;
    QString shown;
};

TEST(GuiProgramText, ShowsUtf8WhereValidElseWindows1252) {
    const ShownCase cases[] = {
        {"ascii", "Pop 1", QStringLiteral("Pop 1")},
        {"utf-8 two bytes", "Mal\xC3\xA9", QString::fromUtf8("Mal\u00e9")},
        {"utf-8 three bytes", "\xE2\x82\xAC 5", QString::fromUtf8("\u20ac 5")},
        {"latin letter alone is not utf-8", "Mal\xE9", QString::fromUtf8("Mal\u00e9")},
        {"euro sign of 1252", "\x80 5", QString::fromUtf8("\u20ac 5")},
        {"curly quotes of 1252", "\x93x\x94", QString::fromUtf8("\u201cx\u201d")},
        {"unused 1252 code", "a\x81z", QString(QStringLiteral("a")) + QChar(0x81) + QStringLiteral("z")},
        {"truncated utf-8 falls back", "ab\xC3", QString(QStringLiteral("ab")) + QChar(0xC3)},
        {"overlong utf-8 falls back", "\xC0\xAF", QString(QChar(0xC0)) + QChar(0xAF)},
        {"nul kept", std::string("a\0b", 3), QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fromProgramText(c.bytes), c.shown);
    }
}

TEST(GuiProgramText, TypedTextGoesBackAsUtf8) {
    EXPECT_EQ(toProgramText(QString::fromUtf8("Mal\u00e9")), "Mal\xC3\xA9");
    EXPECT_EQ(toProgramText(QStringLiteral("12")), "12");
}

TEST(GuiProgramText, LineBreaks) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("one\rtwo"), QStringLiteral("one\ntwo")},
        {QStringLiteral("one\r\ntwo"), QStringLiteral("one\ntwo")},
        {QStringLiteral("one\ntwo"), QStringLiteral("one\ntwo")},
        {QStringLiteral("one\r\rtwo\r"), QStringLiteral("one\n\ntwo\n")},
        {QStringLiteral("\r\n\r"), QStringLiteral("\n\n")},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(withLineBreaks(in), out) << in.toStdString();
        EXPECT_EQ(withCrLf(in), QString(out).replace(u'\n', QStringLiteral("\r\n"))) << in.toStdString();
    }
}

TEST(GuiProgramText, AccessKeyMarksDropped) {
    EXPECT_EQ(withoutAccessKeys(QStringLiteral("&About")), QStringLiteral("About"));
    EXPECT_EQ(withoutAccessKeys(QStringLiteral("Salt && Pepper")), QStringLiteral("Salt & Pepper"));
    EXPECT_EQ(withoutAccessKeys(QStringLiteral("Trailing &")), QStringLiteral("Trailing &"));
}

TEST(GuiProgramText, PositionsMapBetweenBytesAndShownText) {
    struct Case {
        std::string bytes;
        int byte;
        int shown;
    };
    const Case cases[] = {
        {"abc", 2, 2},
        {"\xC3\xA9t\xC3\xA9", 2, 1},  // after the first two-byte letter
        {"\xC3\xA9t\xC3\xA9", 3, 2},
        {"\xC3\xA9t\xC3\xA9", 5, 3},
        {"\xE9t\xE9", 2, 2},  // Windows-1252: one byte, one character
        {"abc", 9, 3},        // clamped to the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes + " @" + std::to_string(c.byte));
        EXPECT_EQ(shownPosition(c.bytes, c.byte), c.shown);
        EXPECT_EQ(byteOffset(c.bytes, c.shown), std::min<int>(c.byte, static_cast<int>(c.bytes.size())));
    }
    // Inside a character: the position of the character itself.
    EXPECT_EQ(shownPosition("\xC3\xA9t", 1), 0);
}

}  // namespace
}  // namespace moltra::gui
