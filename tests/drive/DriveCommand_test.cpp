/*
 * Feeds single text lines to drive::parseCommand and checks what comes back: a typed command for a
 * good line, a reason for a bad one. The command is a variant, so the tests pick the expected
 * alternative with std::get, which throws if the parser chose another. The remaining tests cover
 * the clock's time zone and the form of an error reply.
 */
#include "DriveCommand.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"

namespace {

drive::Command parseOk(const std::string& line) {
    auto r = drive::parseCommand(line);
    EXPECT_TRUE(r.command) << line << ": " << r.error;
    // EXPECT_TRUE does not stop the helper, so a refused line still needs a command to return.
    // State stands in for it, and a caller asking for another alternative then fails by exception.
    return r.command ? *r.command : drive::Command{drive::State{}};
}

TEST(DriveCommand, ParsesEveryVerb) {
    auto set = parseOk("set SoundSetting false");
    ASSERT_TRUE(std::holds_alternative<drive::SetValue>(set));
    EXPECT_EQ(std::get<drive::SetValue>(set).key, "SoundSetting");
    // The value is a variant too: "false" must arrive as a bool and "-12" as an int.
    EXPECT_EQ(std::get<bool>(std::get<drive::SetValue>(set).value), false);
    EXPECT_EQ(std::get<int>(std::get<drive::SetValue>(parseOk("set Coin_0 -12")).value), -12);

    EXPECT_EQ(std::get<drive::Frames>(parseOk("frames 120")).count, 120);

    auto down = std::get<drive::TouchEvent>(parseOk("down 320.5 100 2"));
    EXPECT_EQ(down.phase, drive::TouchPhase::down);
    EXPECT_FLOAT_EQ(down.x, 320.5f);
    EXPECT_EQ(down.id, 2);
    // A touch without an id gets id 0.
    EXPECT_EQ(std::get<drive::TouchEvent>(parseOk("cancel 1 2")).id, 0);
    EXPECT_EQ(std::get<drive::TouchEvent>(parseOk("up 1 2")).phase, drive::TouchPhase::up);

    auto scene = std::get<drive::ReplaceScene>(parseOk("scene ChallengeScene 3"));
    EXPECT_EQ(scene.className, "ChallengeScene");
    EXPECT_EQ(scene.stageIndex, 3);
    EXPECT_FALSE(std::get<drive::ReplaceScene>(parseOk("scene HomeScene")).stageIndex);

    EXPECT_EQ(std::get<drive::HostReport>(parseOk("host rewardStart")).method, "rewardStart");
    EXPECT_EQ(std::get<drive::Shot>(parseOk("shot /tmp/a.png")).file, "/tmp/a.png");
    EXPECT_TRUE(std::holds_alternative<drive::State>(parseOk("  state  ")));
}

TEST(DriveCommand, RejectsBadLinesWithAReason) {
    // Among the refusals are a missing field, a word too many ("state now"), a negative count and
    // month 13.
    for (const char* line :
         {"", "jump 1 2", "set Key", "set Key maybe", "frames -1", "frames x", "down 1", "down a b", "down 1 2 -3",
          "tap 1", "scene", "scene A x", "clock tomorrow", "clock 2026-13-01T00:00", "state now", "host"}) {
        auto r = drive::parseCommand(line);
        EXPECT_FALSE(r.command) << line;
        EXPECT_FALSE(r.error.empty()) << line;
    }
}

TEST(DriveCommand, ClockIsLocalTime) {
    // Converting back through toLocal keeps the expected 08:30 independent of the machine's time
    // zone.
    auto t = std::get<drive::SetClock>(parseOk("clock 2026-05-02T08:30")).time;
    auto local = eng::Clock::toLocal(t);
    EXPECT_EQ(local.year, 2026);
    EXPECT_EQ(local.month, 5);
    EXPECT_EQ(local.day, 2);
    EXPECT_EQ(local.hour, 8);
    EXPECT_EQ(local.minute, 30);
}

TEST(DriveCommand, ErrorIsOneJsonLine) { EXPECT_EQ(drive::errorJson("bad \"x\"\n"), R"({"error":"bad \"x\"\n"})"); }

}  // namespace
