// The catalogue asset and the clip-name constants written from it.
#include "audio/audio_clips.h"
#include "audio/game_audio_editor.h"

#include "common/world_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using ::testing::ElementsAre;

class AudioCatalogsTest : public Testing::WorldFixture {};

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string, which shows up as a mismatch in the calling test.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Ties the checked-in header to the catalogue: adding, renaming or reordering a clip changes the
// generated text, and this fails until the header is written again with the command in the
// message.
TEST_F(AudioCatalogsTest, CheckedInClipsLibraryIsWhatTheBuiltInCatalogueWrites) {
  std::string text, problem;
  ASSERT_TRUE(GameAudioEditor::ClipsLibraryText(AudioCatalogs::Get().ClipNames(), text, problem)) << problem;
  EXPECT_EQ(ReadFile(std::filesystem::path(MOTORWAY_SOURCE_DIR) / "src/audio/clips_library.h"), text)
      << "run: motorway audio clips-library --out src/audio/clips_library.h";
  EXPECT_FALSE(log.Contains("[AudioCatalogs]"));
}

TEST_F(AudioCatalogsTest, BuiltInCatalogueHoldsTheMenuPlayersAndHorns) {
  const AudioCatalogs& c = AudioCatalogs::Get();
  const PlayerCatalog* ui = c.Find("UIAudio", "MainMenu");
  // Fatal on null, because the next check dereferences the player.
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->Clips.front().Name, "Back_Btn");
  ASSERT_NE(c.Find("EnvironmentAudio", "MainMenu"), nullptr);
  EXPECT_EQ(c.Find("CharacterAudio", "Race")->Clips.size(), 6u);
  EXPECT_EQ(c.ClipNames().size(), 32u);
  EXPECT_EQ(c.Horns.size(), 4u);
}

// Each bad entry sits beside good ones, to show that only the entry itself is dropped: of the six
// UIAudio clips just "Good" survives, and the Radio player goes as a whole.
TEST_F(AudioCatalogsTest, MalformedEntriesAreNamedAndLeftOut) {
  const AudioCatalogs c = AudioCatalogs::FromText(R"({
    "Players": [
      {"Player": "UIAudio", "Clips": [
        {"Name": "Good", "Length": 0.2, "Tone": 440, "Volume": 0.5, "Pitch": 1.5,
         "Secondary": {"Name": "Good_Alt", "Length": 0.3}},
        {"Length": 0.2},
        {"Name": "Negative", "Length": -1},
        {"Name": "Text", "Volume": "loud"},
        {"Name": "BadSecondary", "Secondary": 3},
        7
      ]},
      {"Player": "Radio", "Clips": []},
      {"Player": "EnvironmentAudio", "Scene": 5, "Clips": [{"Name": "Wind"}]}
    ],
    "Horns": [{"Name": "H", "HornType": "Bus"}, {"Name": "S", "HornType": "Smallcar"}]
  })",
                                                  "test");
  // With Radio left out, EnvironmentAudio moves from place 1 + 1 in the text to index 1 in the
  // result.
  ASSERT_EQ(c.Players.size(), 2u);
  ASSERT_EQ(c.Players[0].Clips.size(), 1u);
  const AudioClips& good = c.Players[0].Clips[0];
  EXPECT_EQ(good.Clip->Name(), "Good");
  EXPECT_FLOAT_EQ(good.Clip->Tone(), 440);
  EXPECT_FLOAT_EQ(good.Volume, 0.5f);
  EXPECT_FLOAT_EQ(good.Pitch, 1.5f);
  EXPECT_EQ(good.ClipSecondary->Name(), "Good_Alt");
  EXPECT_FLOAT_EQ(good.ClipSecondary->Length(), 0.3f);
  EXPECT_EQ(c.Players[1].Scene, "MainMenu");  // not a text: the default
  // "Bus" names no horn type and is dropped; "Smallcar" stays.
  EXPECT_EQ(c.Horns.size(), 1u);
  // The reported places count positions in the text, not in the result: the bare 7 is Clips[5]
  // although only one clip was kept.
  for (const char* place :
       {"Players[0].Clips[1].Name", "Players[0].Clips[2].Length", "Players[0].Clips[3].Volume",
        "Players[0].Clips[4].Secondary", "Players[0].Clips[5]", "Players[1].Player", "Horns[0].HornType"})
    EXPECT_TRUE(log.Contains(std::string("test: ") + place)) << place;
}

// The text breaks off after an unquoted word, so parsing fails. The log must name the source it
// was given, but not repeat any of its content.
TEST_F(AudioCatalogsTest, AnAssetThatIsNotJsonReadsAsEmptyWithoutQuotingIt) {
  const AudioCatalogs c = AudioCatalogs::FromText("{\"Players\": [secret-word", "Audio-Clips.json");
  EXPECT_TRUE(c.Players.empty());
  EXPECT_TRUE(log.Contains("[AudioCatalogs] Audio-Clips.json:"));
  EXPECT_FALSE(log.Contains("secret-word"));
}

class ClipsLibraryWriterTest : public Testing::WorldFixture {
 protected:
  // The test's name is part of the path, so the tests of this class do not share a directory.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("clips-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  // Runs after a failed assertion too, so the directory does not pile up. The base call has to
  // stay, since it destroys the world while this fixture's members still exist.
  void TearDown() override {
    std::filesystem::remove_all(dir);
    WorldFixture::TearDown();
  }
  std::filesystem::path dir;
};

// The third name repeats the first, so two constants come out, in the order of first appearance.
TEST_F(ClipsLibraryWriterTest, RepeatedNamesAreWrittenOnceAtTheirFirstPlace) {
  std::string problem;
  ASSERT_TRUE(
      GameAudioEditor::WriteClipsLibrary({"Back_Btn", "Foot_Step", "Back_Btn"}, dir / "c.h", problem));
  EXPECT_EQ(ReadFile(dir / "c.h"),
            "// ----- AUTO GENERATED CODE ----- //\n#pragma once\n\nclass ClipsLibrary\n{\npublic:\n"
            "\tstatic constexpr const char* Back_Btn = \"Back_Btn\";\n"
            "\tstatic constexpr const char* Foot_Step = \"Foot_Step\";\n"
            "\n\tClipsLibrary() = delete;\n};\n");
}

TEST_F(ClipsLibraryWriterTest, NameThatIsNotAnIdentifierLeavesTheOldFileAndNoPartialOne) {
  { std::ofstream(dir / "c.h") << "old"; }
  std::string problem;
  // "Good" comes before the bad name, so a writer that replaced the file before checking the whole
  // list would be caught by the "old" comparison below.
  EXPECT_FALSE(GameAudioEditor::WriteClipsLibrary({"Good", "Two words"}, dir / "c.h", problem));
  EXPECT_THAT(problem, ::testing::HasSubstr("\"Two words\" is not a C++ identifier"));
  EXPECT_EQ(ReadFile(dir / "c.h"), "old");
  // The names are fine here, but the target's directory does not exist, so the write itself has to
  // fail.
  EXPECT_FALSE(GameAudioEditor::WriteClipsLibrary({"Good"}, dir / "missing" / "c.h", problem));
  // The listing covers both failed writes: neither left a temporary file behind, and the second
  // did not create the directory.
  EXPECT_THAT(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(dir), {}),
              ElementsAre(dir / "c.h"));
}

}  // namespace
