// Sheets, frames and the caches: trimmed frames in place, replacement of
// frame names by later sheets, purging by use, and missing assets.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Diagnostics.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/support/RenderFixture.h"
#include "engine/scene/Director.h"

namespace eng::test {
namespace {

// Writes small sheets and pictures to a scratch folder, loads them through the frame and texture
// caches, and checks what the caches hold, draw and report as missing. Each test gets its own
// folder as the asset root, so names such as "kept.png" are relative to it. The caches, the log
// sink and the list of missing names are process-wide state: SetUp clears that list, and tests
// which replace the sink put the former one back when they finish.
constexpr Color4B kGreen{0, 255, 0, 255}, kRed{255, 0, 0, 255};

// The geometry is kept as text in the property list's own brace notation, such as {{x,y},{w,h}},
// and is written out unchanged. Names aren't escaped, so they must be plain XML text.
struct FrameSpec {
    std::string name;
    std::string frame, offset, sourceColorRect, sourceSize;
};

// Writes name.png, filled with one colour, and name.plist, which describes its frames. A failed
// assertion here leaves only this helper and the calling test goes on, so a later load fails as
// well. The stream closes on return, which puts the whole list on disk before anyone loads it.
void writeSheet(const std::string& folder, const std::string& name, int w, int h, Color4B fill,
                const std::vector<FrameSpec>& frames) {
    ASSERT_TRUE(writePng(folder + name + ".png", w, h, solidPixels(w, h, fill)));
    std::ofstream out(folder + name + ".plist");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n";
    for (const FrameSpec& f : frames) {
        out << "<key>" << f.name << "</key><dict>\n"
            << "<key>frame</key><string>" << f.frame << "</string>\n"
            << "<key>offset</key><string>" << f.offset << "</string>\n"
            << "<key>rotated</key><false/>\n"
            << "<key>sourceColorRect</key><string>" << f.sourceColorRect << "</string>\n"
            << "<key>sourceSize</key><string>" << f.sourceSize << "</string>\n</dict>\n";
    }
    // The list names its picture without a folder, and the tests later find the texture under that
    // same key, for example "kept.png".
    out << "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>"
        << "<key>textureFileName</key><string>" << name << ".png</string>"
        << "<key>size</key><string>{" << w << "," << h << "}</string></dict>\n</dict></plist>\n";
}

class SheetTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The running test's name keeps the folders apart, and scratchFolder hands each one over
        // empty, so no picture from an earlier test can satisfy a lookup that should fail.
        folder = scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        FileUtils::instance().setAssetRoot(folder);
        FileUtils::instance().setSearchPaths({});
        // Names reported by earlier tests would otherwise stay in the list, which two tests
        // compare as a whole.
        clearMissing();
    }
    std::string folder;
};

TEST_F(SheetTest, TrimmedFrameDrawsInsideItsUntrimmedBox) {
    // A 4 x 4 box cut from a 20 x 10 picture, 12 from its left and 1 from its top.
    writeSheet(folder, "sheet", 16, 8, kGreen, {{"dot.png", "{{2,2},{4,4}}", "{4,2}", "{{12,1},{4,4}}", "{20,10}"}});
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    auto sprite = Sprite::createWithSpriteFrameName("dot.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    // With the anchor in the corner, points equal pixels of the untrimmed picture. The box covers
    // x 12..16 and, counted from the bottom, y 10 - 1 - 4 = 5 up to 9.
    sprite->setAnchorPoint({0, 0});
    PixelImage frame = drawFrame(*sprite);
    EXPECT_PIXEL(frame, 12, 5, kGreen);  // bottom-left of the box, y up
    EXPECT_PIXEL(frame, 15, 8, kGreen);
    EXPECT_PIXEL(frame, 11, 6, kBlack);
    EXPECT_PIXEL(frame, 13, 4, kBlack);
    EXPECT_PIXEL(frame, 13, 9, kBlack);

    // Flipped, the box mirrors inside the same untrimmed size.
    sprite->setFlippedX(true);
    frame = drawFrame(*sprite);
    EXPECT_PIXEL(frame, 5, 6, kGreen);
    EXPECT_PIXEL(frame, 13, 6, kBlack);
}

TEST_F(SheetTest, LaterSheetsReplaceFramesOfTheSameName) {
    auto& frames = SpriteFrameCache::instance();
    // The two versions of face0.png differ in size, 8 against 4, so the original size tells which
    // sheet the name currently belongs to.
    writeSheet(folder, "morning", 8, 8, kGreen, {{"face0.png", "{{0,0},{8,8}}", "{0,0}", "{{0,0},{8,8}}", "{8,8}"}});
    writeSheet(folder, "night", 4, 4, kRed,
               {{"face0.png", "{{0,0},{4,4}}", "{0,0}", "{{0,0},{4,4}}", "{4,4}"},
                {"moon.png", "{{0,0},{2,2}}", "{0,0}", "{{0,0},{2,2}}", "{2,2}"}});
    ASSERT_TRUE(frames.addSpriteFramesWithFile("morning.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("night.plist"));
    EXPECT_EQ(frames.getSpriteFrameByName("face0.png")->getOriginalSize(), Size(4, 4));
    // Loading a sheet a second time must take its names back, even though it was loaded before and
    // never removed.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("morning.plist"));
    EXPECT_EQ(frames.getSpriteFrameByName("face0.png")->getOriginalSize(), Size(8, 8));

    // Removing a sheet takes only the frames it still owns.
    frames.removeSpriteFramesFromFile("night.plist");
    EXPECT_FALSE(frames.hasSpriteFrame("moon.png"));
    EXPECT_TRUE(frames.hasSpriteFrame("face0.png"));
}

TEST_F(SheetTest, PurgeDropsOnlySheetsAndTexturesNothingDrawsFrom) {
    auto& frames = SpriteFrameCache::instance();
    auto& textures = TextureCache::instance();
    writeSheet(folder, "kept", 8, 8, kGreen,
               {{"a.png", "{{0,0},{4,4}}", "{0,0}", "{{0,0},{4,4}}", "{4,4}"},
                {"b.png", "{{4,4},{4,4}}", "{0,0}", "{{0,0},{4,4}}", "{4,4}"}});
    writeSheet(folder, "dropped", 8, 8, kRed, {{"c.png", "{{0,0},{4,4}}", "{0,0}", "{{0,0},{4,4}}", "{4,4}"}});
    ASSERT_TRUE(writePng(folder + "loose.png", 2, 2, solidPixels(2, 2, kRed)));
    ASSERT_TRUE(writePng(folder + "unused.png", 2, 2, solidPixels(2, 2, kRed)));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("kept.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("dropped.plist"));
    // Only a.png is in use; b.png shares its sheet and has no sprite of its own, which makes it
    // the test of whether sheets are dropped whole or frame by frame.
    auto user = Sprite::createWithSpriteFrameName("a.png");
    auto picture = Sprite::create("loose.png");
    // The returned pointer isn't stored: holding it would count as a use and keep unused.png
    // through the purge.
    ASSERT_NE(textures.addImage("unused.png"), nullptr);
    // Two sheet pictures and two loose ones; frames of one sheet share a texture.
    ASSERT_EQ(textures.size(), 4u);

    purgeUnusedRenderCaches();
    EXPECT_TRUE(frames.hasSpriteFrame("a.png"));
    EXPECT_TRUE(frames.hasSpriteFrame("b.png")) << "a sheet in use stays whole";
    EXPECT_FALSE(frames.hasSpriteFrame("c.png"));
    EXPECT_TRUE(frames.isSheetLoaded("kept.plist"));
    EXPECT_FALSE(frames.isSheetLoaded("dropped.plist"));
    EXPECT_NE(textures.getTextureForKey("kept.png"), nullptr);
    EXPECT_NE(textures.getTextureForKey("loose.png"), nullptr);
    EXPECT_EQ(textures.getTextureForKey("dropped.png"), nullptr);
    EXPECT_EQ(textures.getTextureForKey("unused.png"), nullptr);

    // Once the sprites are gone, so is everything; the director's purge runs the same.
    user.reset();
    picture.reset();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(frames.size(), 0u);
    EXPECT_EQ(textures.size(), 0u);
}

TEST_F(SheetTest, PrefetchedPicturesAreTheOnesLaterLookupsGet) {
    auto& textures = TextureCache::instance();
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("pre" + std::to_string(i) + ".png");
        ASSERT_TRUE(writePng(folder + names.back(), 3, 2, solidPixels(3, 2, kRed)));
    }
    // Loaded before the prefetch, so that the batch meets one name that is already cached.
    auto earlier = textures.addImage(names[0]);
    // A name without a file must neither stop the batch nor leave an entry behind.
    names.push_back("nowhere.png");
    textures.prefetch(names);
    // The pointer comparison shows that the prefetch did not replace the texture which earlier
    // callers already hold.
    EXPECT_EQ(textures.addImage(names[0]), earlier);  // a cached picture is not decoded again
    for (int i = 1; i < 12; ++i) {
        // Looked up by key first, because addImage would load a missing picture by itself and hide
        // a prefetch that did nothing.
        auto cached = textures.getTextureForKey(names[static_cast<size_t>(i)]);
        ASSERT_NE(cached, nullptr) << names[static_cast<size_t>(i)];
        EXPECT_EQ(cached->getPixelsWide(), 3);
        EXPECT_EQ(textures.addImage(names[static_cast<size_t>(i)]), cached);
    }
    EXPECT_EQ(textures.getTextureForKey("nowhere.png"), nullptr);
}

TEST_F(SheetTest, MissingOrBrokenAssetsYieldNullAndOneReport) {
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    {
        // The inner scope closes the file, so its text is on disk before the cache tries to decode
        // it.
        std::ofstream broken(folder + "broken.png");
        broken << "not a picture";
    }
    EXPECT_EQ(TextureCache::instance().addImage("nowhere.png"), nullptr);
    // The second request for the same name fails again but must add no second report.
    EXPECT_EQ(TextureCache::instance().addImage("nowhere.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage("broken.png"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("nosheet.plist"));
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrameByName("noframe.png"), nullptr);

    // Sprites of missing pictures exist, have no size and draw nothing.
    auto fromFile = Sprite::create("nowhere.png");
    // Both names have been reported above, so creating these sprites adds nothing to the list or
    // to the log.
    auto fromFrame = Sprite::createWithSpriteFrameName("noframe.png");
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize(), Size(0, 0));
    fromFrame->setSpriteFrame("noframe.png");  // leaves it as it was
    auto root = Node::create();
    root->addChild(fromFile);
    root->addChild(fromFrame);
    drawFrame(*root);
    EXPECT_EQ(renderer().drawCallsLastFrame(), 0);
    // The sink writes into the local vector, so the former one returns before that vector goes
    // away.
    setLogSink(previous);

    // The entries stand in the order of the first failure, each with a prefix for its kind. A
    // picture that can't be decoded is listed just like one that doesn't exist.
    EXPECT_EQ(missingSinceStart(), (std::vector<std::string>{"picture:nowhere.png", "picture:broken.png",
                                                             "sheet:nosheet.plist", "frame:noframe.png"}));
    EXPECT_EQ(lines.size(), 4u) << "one line per missing name";
}

// A file whose header declares the given size and holds nothing more: a
// decoder that trusted it would ask for width × height × 4 bytes.
void writeDeclaredPng(const std::string& path, uint32_t w, uint32_t h) {
    const uint8_t head[] = {0x89,
                            'P',
                            'N',
                            'G',
                            '\r',
                            '\n',
                            0x1a,
                            '\n',
                            0,
                            0,
                            0,
                            13,
                            'I',
                            'H',
                            'D',
                            'R',
                            static_cast<uint8_t>(w >> 24),
                            static_cast<uint8_t>(w >> 16),
                            static_cast<uint8_t>(w >> 8),
                            static_cast<uint8_t>(w),
                            static_cast<uint8_t>(h >> 24),
                            static_cast<uint8_t>(h >> 16),
                            static_cast<uint8_t>(h >> 8),
                            static_cast<uint8_t>(h),
                            8,
                            6,
                            0,
                            0,
                            0};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(head), sizeof head);
}

// Here the height comes before the width, and each has two bytes, so 65535 is the largest side
// that can be declared.
void writeDeclaredJpeg(const std::string& path, uint16_t w, uint16_t h) {
    const uint8_t head[] = {0xff,
                            0xd8,
                            0xff,
                            0xe0,
                            0,
                            16,
                            'J',
                            'F',
                            'I',
                            'F',
                            0,
                            1,
                            1,
                            0,
                            0,
                            1,
                            0,
                            1,
                            0,
                            0,
                            0xff,
                            0xc0,
                            0,
                            11,
                            8,
                            static_cast<uint8_t>(h >> 8),
                            static_cast<uint8_t>(h),
                            static_cast<uint8_t>(w >> 8),
                            static_cast<uint8_t>(w),
                            1,
                            1,
                            0x11,
                            0,
                            0xff,
                            0xd9};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(head), sizeof head);
}

// A picture larger than the renderer takes is refused from its header, before
// any pixel is decoded, on every path that loads pictures; it is then missing
// like any other picture.
TEST_F(SheetTest, PicturesLargerThanTheRendererTakesAreRefusedFromTheirHeader) {
    // The limit in force at run time, which may be below the fixed upper bound; the files below
    // are built from it so that they fit whatever the machine allows.
    const uint32_t side = static_cast<uint32_t>(Texture::largestSide());
    ASSERT_LE(side, static_cast<uint32_t>(Texture::kLargestSide));
    writeDeclaredPng(folder + "huge.png", 60000, 60000);
    // One past the limit on a single side and 1 on the other, so the total size is tiny: a check
    // of the area or byte count alone would let these two through.
    writeDeclaredPng(folder + "wide.png", side + 1, 1);
    writeDeclaredPng(folder + "high.png", 1, side + 1);
    // Read as a signed 32-bit number this side would be -1 and slip under a simple upper limit.
    // The zero width of the next file tests the lower end.
    writeDeclaredPng(folder + "outsized.png", 0xffffffffu, 0xffffffffu);
    writeDeclaredPng(folder + "empty.png", 0, 10);
    writeDeclaredJpeg(folder + "huge.jpg", 60000, 60000);
    // The good picture among the bad ones: it shows that header reading works and, later, that
    // refusals don't stop a batch.
    ASSERT_TRUE(writePng(folder + "small.png", 3, 2, solidPixels(3, 2, kRed)));
    EXPECT_EQ(Texture::declaredSize(folder + "small.png"), (std::pair{3, 2}));
    EXPECT_EQ(Texture::declaredSize(folder + "huge.jpg"), (std::pair{60000, 60000}));

    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    const std::vector<std::string> refused = {"huge.png",     "wide.png",  "high.png",
                                              "outsized.png", "empty.png", "huge.jpg"};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // Emptied in each round, so the count below belongs to this one file. The message has to
        // contain the full path that was passed in.
        lines.clear();
        EXPECT_EQ(Texture::createFromFile(folder + name), nullptr);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(folder + name), std::string::npos) << lines[0];
    }
    std::vector<std::string> batch = refused;
    batch.push_back("small.png");
    TextureCache::instance().prefetch(batch);
    for (const std::string& name : refused) EXPECT_EQ(TextureCache::instance().getTextureForKey(name), nullptr) << name;
    EXPECT_NE(TextureCache::instance().getTextureForKey("small.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage("huge.png"), nullptr);
    writeSheet(folder, "sheet", 4, 4, kGreen, {{"dot.png", "{{0,0},{4,4}}", "{0,0}", "{{0,0},{4,4}}", "{4,4}"}});
    // Must follow writeSheet, which has just written a valid picture under this name; the list
    // stays good and only its picture is refused.
    writeDeclaredPng(folder + "sheet.png", 60000, 60000);
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    setLogSink(previous);
    // Only addImage and the sheet load leave an entry. The direct loads and the prefetch of the
    // same files add none, and the sheet's picture is listed by its full path.
    EXPECT_EQ(missingSinceStart(), (std::vector<std::string>{"picture:huge.png", "picture:" + folder + "sheet.png"}));
}

}  // namespace
}  // namespace eng::test
