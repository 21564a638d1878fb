// The shop's paint, wheel and upgrade buttons over a two-car showroom: ownership
// read from the store every frame and kept per car, purchases for cash and by
// rewarded ad, the not-enough-money dialog and the buttons' labels.
#include "shop_fixture.h"

#include "garage/color_text.h"
#include "settings/game_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

using Testing::kBlue;
using Testing::kGreen;
using Testing::kRed;

// Written out by hand rather than through ColorText, so a change in how colours are turned into
// key text fails these tests. Ownership saved under the old text would no longer be found after
// such a change.
constexpr const char* kGreenText = "RGBA(0.000, 1.000, 0.000, 1.000)";

class ShopButtons : public Testing::ShopFixture {
 protected:
  // Looks for the exact name, so an event for another level does not count. The list is kept in a
  // local so that begin, end and the search all use the same one.
  bool SentEvent(const std::string& name) const {
    const auto sent = Sent();
    return std::find(sent.begin(), sent.end(), name) != sent.end();
  }
};

// One press on a green colour for Car_1, with the balance and ownership before it and what must
// hold after it.
struct ColourPressCase {
  const char* name;
  int price;
  int cash;
  bool ownedBefore;
  bool owned;  // after the press
  int cashAfter;
  bool popup;
};
// Lets a failing case be reported by its name, since the test framework has no readable form of
// its own for this struct.
std::ostream& operator<<(std::ostream& o, const ColourPressCase& c) {
  return o << c.name;
}
class ColourPress : public ShopButtons, public ::testing::WithParamInterface<ColourPressCase> {};

// The car starts in its factory red, so green on the body shows that the press took effect. Key,
// balance, dialog, mark and label are all checked in each case, because a purchase that updates
// only some of them would leave the shop contradicting itself.
TEST_P(ColourPress, ColourPressesPayWhatTheyMustAndNothingMore) {
  const ColourPressCase& c = GetParam();
  SetCash(c.cash);
  // Ownership is written before the button's first frame, as if the colour had been bought on an
  // earlier visit.
  if (c.ownedBefore) W().Store().SetInt(Owned("Car_1", kGreenText), 1);
  ModificationColor* paint = AddColor(kGreen, c.price);
  // The frame before the press lets the button read ownership from the store; the frame after it
  // lets the mark and label catch up with the result.
  Step();
  paint->OnClick();
  Step();
  EXPECT_EQ(Has(Owned("Car_1", kGreenText)), c.owned);
  EXPECT_EQ(Cash(), c.cashAfter);
  EXPECT_EQ(PopupOpened(), c.popup);
  EXPECT_EQ(ColorText(Shown()->BodyColor()), c.owned ? kGreenText : ColorText(kRed)) << "what the car wears";
  EXPECT_EQ(parts.selected->ActiveSelf(), c.owned);
  EXPECT_EQ(parts.label->Text(), c.owned ? "UNLOCKED" : std::to_string(c.price));
}
// The price limit is tried on both sides: 500 in cash pays 500 and leaves 0, while 499 leaves the
// balance alone and opens the dialog. With a price of -50 a plain subtraction would turn 10 into
// 60, so the expected balance of 10 shows that nothing is added.
INSTANTIATE_TEST_SUITE_P(Cases, ColourPress,
                         ::testing::ValuesIn(std::vector<ColourPressCase>{
                             {"cash exactly equal buys and leaves 0", 500, 500, false, true, 0, false},
                             {"one short opens the dialog and spends nothing", 500, 499, false, false, 499,
                              true},
                             {"an owned colour is worn without paying", 500, 1000, true, true, 1000, false},
                             {"a price below zero is free, never a payout", -50, 10, false, true, 10, false},
                         }));

// The check before Step shows that building the button stores nothing; the key appears during the
// first frame, without any OnClick.
TEST_F(ShopButtons, AFreeColourIsOwnedOnItsFirstFrameWithoutAPress) {
  AddColor(kGreen, 0);
  EXPECT_FALSE(Has(Owned("Car_1", kGreenText)));
  Step();
  EXPECT_TRUE(Has(Owned("Car_1", kGreenText)));
  EXPECT_EQ(parts.label->Text(), "UNLOCKED");
  EXPECT_FALSE(parts.lock->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(parts.price->ActiveSelf());
}

TEST_F(ShopButtons, TheDialogsConfirmOpensTheCashPanel) {
  // The title is compared as literal text, so the language has to be fixed before the dialog is
  // filled in.
  Marlo::GameSettings::SetSelectedLanguage(Marlo::Language::English);
  ModificationColor* paint = AddColor(kGreen, 500);
  Step();
  // No cash was set, so the balance reads as 0 and a price of 500 must end in the dialog.
  paint->OnClick();
  ASSERT_TRUE(PopupOpened());
  EXPECT_EQ(popups->Title->Text(), "Not Enough Cash") << "the translation as written, not upper-cased";
  EXPECT_FALSE(cashPanel->ActiveSelf());
  // Confirming is what opens the panel: it was still inactive with the dialog already up.
  popups->OkOnClick();
  EXPECT_TRUE(cashPanel->ActiveSelf());
}

// The car's name is part of the ownership key. 800 pays for Car_1 and leaves 300; after the switch
// the same button must drop its unlocked state within one frame and ask 500 again.
TEST_F(ShopButtons, AColourBoughtForOneCarStaysLockedForTheOther) {
  SetCash(800);
  ModificationColor* paint = AddColor(kGreen, 500);
  Step();
  paint->OnClick();
  ASSERT_TRUE(Has(Owned("Car_1", kGreenText)));
  showroom->ShowCar(1);
  Step();
  EXPECT_FALSE(paint->unlocked);
  EXPECT_FALSE(Has(Owned("Car_2", kGreenText)));
  EXPECT_EQ(parts.label->Text(), "500");
  paint->OnClick();  // 300 left: not enough for the second car
  EXPECT_TRUE(PopupOpened());
  EXPECT_EQ(Cash(), 300);
}

// Two greens that differ slightly, and whether owning the first unlocks a button for the second.
struct ColourKeyCase {
  const char* name;
  float owned;    // the green of the colour bought before
  float pressed;  // the green of the button
  bool shared;
};
std::ostream& operator<<(std::ostream& o, const ColourKeyCase& c) {
  return o << c.name;
}
class ColourKey : public ShopButtons, public ::testing::WithParamInterface<ColourKeyCase> {};

// The first colour is stored straight under its key and the button is built with the second, so
// unlocked turns true only if both give the same text.
TEST_P(ColourKey, ColoursShareAKeyExactlyWhenTheyAgreeToThreeDecimals) {
  const ColourKeyCase& c = GetParam();
  W().Store().SetInt("Car_1OwnedColor" + ColorText(Engine::Color(0, c.owned, 0, 1)), 1);
  ModificationColor* paint = AddColor(Engine::Color(0, c.pressed, 0, 1), 500);
  Step();
  EXPECT_EQ(paint->unlocked, c.shared);
}
// 0.5 and 0.5004 both print as 0.500 and share a key, while 0.501 prints as 0.501 and does not.
// 0.2504 and 0.2496 meet at 0.250 from either side, which shows rounding rather than cutting off:
// cut off, the second would be 0.249.
INSTANTIATE_TEST_SUITE_P(Cases, ColourKey,
                         ::testing::ValuesIn(std::vector<ColourKeyCase>{
                             {"differ in the fourth decimal", 0.5f, 0.5004f, true},
                             {"differ in the third decimal", 0.5f, 0.501f, false},
                             {"round to the same third decimal", 0.2504f, 0.2496f, true},
                         }));

TEST_F(ShopButtons, TheFactoryColourLeavesTheListAndStaysOutAfterASwitch) {
  // The slot is built green, a colour neither car has from the factory, so red and later blue on
  // it can only have come from the shown car.
  ModificationColor* slot = AddColor(kGreen, 0, false, true);
  ModificationColor* red = AddColor(kRed, 100);
  ModificationColor* blue = AddColor(kBlue, 100);
  auto* root = list->AddComponent<ColorModsRoot>();
  root->ColorButtons = {slot, red, blue};
  Step(2);
  EXPECT_TRUE(slot->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(red->GetSceneObject()->ActiveSelf()) << "Car_1 is red";
  EXPECT_TRUE(blue->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(ColorText(slot->PreviewImage->GetColor()), ColorText(kRed));
  // After the switch both swatches are hidden: blue because it is now the factory colour, red
  // because it was hidden for Car_1. Only the slot still offers a factory colour, and it must have
  // changed from red to blue.
  showroom->ShowCar(1);
  Step(2);
  EXPECT_FALSE(red->GetSceneObject()->ActiveSelf()) << "nothing brings it back during the visit";
  EXPECT_FALSE(blue->GetSceneObject()->ActiveSelf()) << "Car_2 is blue";
  EXPECT_EQ(ColorText(slot->pickedColor), ColorText(kBlue));
}

// The default slot used to key its free first frame with the colour it held
// before: white on opening, the previous car's factory colour after a switch.
TEST_F(ShopButtons, TheDefaultSlotGivesAwayOnlyTheShownCarsFactoryColour) {
  // Green is only what the slot holds before its first frame. The key checks below would catch it
  // being stored for Car_1 in place of red.
  AddColor(kGreen, 0, false, /*defaultSlot=*/true);
  Step();
  EXPECT_TRUE(Has(Owned("Car_1", "RGBA(1.000, 0.000, 0.000, 1.000)")));
  EXPECT_FALSE(Has(Owned("Car_1", "RGBA(1.000, 1.000, 1.000, 1.000)")));
  EXPECT_FALSE(Has(Owned("Car_1", kGreenText)));
  showroom->ShowCar(1);
  Step(2);  // the first frame finds Car_2 without the key, the second stores it
  EXPECT_TRUE(Has(Owned("Car_2", "RGBA(0.000, 0.000, 1.000, 1.000)")));
  EXPECT_FALSE(Has(Owned("Car_2", "RGBA(1.000, 0.000, 0.000, 1.000)"))) << "Car_1's red, free for Car_2";
  EXPECT_TRUE(parts.selected->ActiveSelf()) << "Car_2 wears its factory colour";
}

// Both colours cost 0, so an empty balance is enough and only the marks are under test.
TEST_F(ShopButtons, OnlyTheColourTheCarWearsKeepsItsMark) {
  SetCash(0);
  ModificationColor* green = AddColor(kGreen, 0);
  // Adding the next button overwrites parts, so the mark has to be saved here.
  Engine::SceneObject* greenMark = parts.selected;
  ModificationColor* blue = AddColor(kBlue, 0);
  Engine::SceneObject* blueMark = parts.selected;
  Step();
  green->OnClick();
  Step();
  EXPECT_TRUE(greenMark->ActiveSelf());
  EXPECT_FALSE(blueMark->ActiveSelf());
  blue->OnClick();
  // Checked before the next Step: the old mark goes during the press itself, while the new one is
  // only looked for after a frame.
  EXPECT_FALSE(greenMark->ActiveSelf()) << "the press hides every other mark at once";
  Step();
  EXPECT_TRUE(blueMark->ActiveSelf());
  // The worn colour is saved as plain comma-separated components, a different text from the RGBA
  // form in the ownership keys.
  EXPECT_EQ(W().Store().GetString("Car_1BodyColor", ""), "0,0,1,1");
}

// The watched flag matters only when load is true, since without a loaded ad there is nothing to
// end.
struct AdColourCase {
  const char* name;
  bool load;
  bool watched;
  bool owned;
};
std::ostream& operator<<(std::ostream& o, const AdColourCase& c) {
  return o << c.name;
}
class AdColour : public ShopButtons, public ::testing::WithParamInterface<AdColourCase> {};

// The balance of 5000 is far above the price of 100, so a button that fell back to cash would show
// up as 4900.
TEST_P(AdColour, AnAdColourNeedsALoadedAdAndPaysOnlyForAWatchedOne) {
  const AdColourCase& c = GetParam();
  SetCash(5000);
  // This case scripts the network to have no ad and also skips LoadAd, so the press finds nothing
  // to show.
  if (!c.load) Network().Script().All().fill = false;
  ModificationColor* paint = AddColor(kGreen, 100, /*watchAd=*/true);
  Engine::SceneObject* watchLabel = paint->WatchAdLabel.Get();
  if (c.load) LoadAd();
  Step();
  EXPECT_TRUE(watchLabel->ActiveSelf());
  EXPECT_FALSE(parts.price->ActiveSelf());
  paint->OnClick();
  Step();
  EXPECT_EQ(SentEvent("rewarded_ad_show"), c.load);
  if (c.load) Network().EndShownAd(c.watched);
  // A few frames are left for the ad's result to travel back to the button before ownership is
  // read.
  Step(5);
  EXPECT_EQ(Has(Owned("Car_1", kGreenText)), c.owned);
  EXPECT_EQ(Cash(), 5000) << "an ad colour never takes cash";
  EXPECT_FALSE(PopupOpened());
}
INSTANTIATE_TEST_SUITE_P(Cases, AdColour,
                         ::testing::ValuesIn(std::vector<AdColourCase>{
                             {"no loaded ad: the press does nothing", false, false, false},
                             {"closed early: nothing is stored", true, false, false},
                             {"watched to the end: the colour is owned and worn", true, true, true},
                         }));

// Covers the three ways a wheel set can stand: free, for sale, and priced but given. The pieces of
// the second and third buttons are copied because each AddWheel replaces parts.
TEST_F(ShopButtons, WheelsFollowTheStoreOrTheCatalogue) {
  ModificationWheel* free = AddWheel(0);
  (void)free;
  ModificationWheel* locked = AddWheel(1);
  const Parts lockedParts = parts;
  AddWheel(2);  // 500, but the catalogue gives it away
  const Parts givenParts = parts;
  Step();
  EXPECT_EQ(givenParts.label->Text(), "UNLOCKED");
  EXPECT_FALSE(givenParts.price->ActiveSelf());
  EXPECT_FALSE(Has("Car_1OwnedWheel2")) << "given by the catalogue, not stored";
  EXPECT_FALSE(Has("Car_1OwnedWheel0")) << "the catalogue's own free set needs no key";
  EXPECT_EQ(lockedParts.label->Text(), "300");
  EXPECT_TRUE(lockedParts.price->ActiveSelf());
  EXPECT_TRUE(lockedParts.lock->GetSceneObject()->ActiveSelf());

  SetCash(299);
  locked->OnClick();
  EXPECT_TRUE(PopupOpened());
  EXPECT_EQ(Cash(), 299);
  EXPECT_FALSE(Has("Car_1OwnedWheel1"));

  // Now exactly the price of set 1, so the purchase ends at 0. The dialog left by the refused
  // press is reset by hand first.
  SetCash(300);
  popups->Title->SetText("");
  popups->UIContainer->SetActive(false);
  locked->OnClick();
  Step();
  EXPECT_EQ(Cash(), 0);
  EXPECT_TRUE(Has("Car_1OwnedWheel1"));
  EXPECT_EQ(Shown()->WheelIndex(), 1);
  EXPECT_TRUE(lockedParts.selected->ActiveSelf());
  EXPECT_FALSE(givenParts.selected->ActiveSelf());
  EXPECT_EQ(lockedParts.label->Text(), "UNLOCKED");
}

// The catalogue has sets 0 to 2 only. Cash of 1000 rules out a refusal for lack of money, and the
// single log line after three frames and a press shows that the problem is reported once, not
// every frame.
TEST_F(ShopButtons, AWheelSetOutsideTheCatalogueIsInertAndNeverFree) {
  ModificationWheel* wheel = AddWheel(7);
  Step(3);
  SetCash(1000);
  wheel->OnClick();
  EXPECT_FALSE(Has("Car_1OwnedWheel7"));
  EXPECT_EQ(Cash(), 1000);
  EXPECT_EQ(log.Count("[ModificationWheel] the wheel catalogue has no set 7; the button is inert"), 1);
}

// One press on an upgrade priced 400, starting from a stored state of Car_1.
struct UpgradeStepCase {
  const char* name;
  UpgradeClass kind;
  const char* storedKey;  // the car's state before, as the racing package stores it
  int storedValue;
  int cash;
  int cashAfter;
  const char* afterKey;
  int afterValue;
  const char* event;  // "" for none
  bool popup;
};
std::ostream& operator<<(std::ostream& o, const UpgradeStepCase& c) {
  return o << c.name;
}
class UpgradeStep : public ShopButtons, public ::testing::WithParamInterface<UpgradeStepCase> {};

TEST_P(UpgradeStep, UpgradeStepsPayOnceAndReportTheirLevel) {
  const UpgradeStepCase& c = GetParam();
  SetCash(c.cash);
  // Stored before the first frame, because a car reads its state when it first appears.
  W().Store().SetInt(c.storedKey, c.storedValue);
  ModificationUpgrade* upgrade = AddUpgrade(c.kind, 400);
  Step();
  // Relies on the order of UpgradeClass: kinds up to Brake have five levels, later ones are either
  // owned or not. A stored 1 is therefore full for the siren but not for speed.
  const bool full = c.storedValue == (c.kind <= UpgradeClass::Brake ? 5 : 1);
  EXPECT_EQ(upgrade->fullyUpgraded, full);
  EXPECT_EQ(parts.label->Text(), full ? "UPGRADED" : "400");
  EXPECT_EQ(upgrade->limitReached->ActiveSelf(), full);
  upgrade->OnClick();
  Step();
  EXPECT_EQ(Cash(), c.cashAfter);
  EXPECT_EQ(W().Store().GetInt(c.afterKey, 0), c.afterValue);
  EXPECT_EQ(PopupOpened(), c.popup);
  if (*c.event) {
    EXPECT_TRUE(SentEvent(c.event)) << c.event;
  }
  const auto sent = Sent();
  // Counting by prefix also catches a second event or one with the wrong level, which the exact
  // search above would miss.
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [](const std::string& n) { return n.rfind("bttn_upgrade_", 0) == 0; }),
            *c.event ? 1 : 0);
}
// Speed at level 2 with 1000 pays 400, keeps 600 and reports the level reached, 3, as two digits.
// Turbo pays the same but expects no event. A full upgrade ends in neither payment nor dialog,
// even with an empty balance.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeStep,
    ::testing::ValuesIn(std::vector<UpgradeStepCase>{
        {"speed from level 2", UpgradeClass::Speed, "Car_1SpeedLevel", 2, 1000, 600, "Car_1SpeedLevel", 3,
         "bttn_upgrade_speed_level03", false},
        {"brake from 0", UpgradeClass::Brake, "Car_1BrakeLevel", 0, 400, 0, "Car_1BrakeLevel", 1,
         "bttn_upgrade_brake_level01", false},
        {"handling at level 5 takes no cash", UpgradeClass::Handling, "Car_1HandlingLevel", 5, 1000, 1000,
         "Car_1HandlingLevel", 5, "", false},
        {"at level 5 without cash: no dialog", UpgradeClass::Speed, "Car_1SpeedLevel", 5, 0, 0,
         "Car_1SpeedLevel", 5, "", false},
        {"an owned siren takes no cash", UpgradeClass::Siren, "Car_1Siren", 1, 1000, 1000, "Car_1Siren", 1,
         "", false},
        {"turbo bought", UpgradeClass::Turbo, "Car_1Turbo", 0, 1000, 600, "Car_1Turbo", 1, "", false},
        {"one short", UpgradeClass::Speed, "Car_1SpeedLevel", 1, 399, 399, "Car_1SpeedLevel", 1, "", true},
    }));

class AdUpgrade : public ShopButtons, public ::testing::WithParamInterface<bool> {};

// No separate Step is needed before the press, since LoadAd already runs frames. The nitro must
// appear on the car and in the store together, or not at all when the ad is closed early, with the
// 1000 untouched either way.
TEST_P(AdUpgrade, StepsOnlyForAWatchedAd) {
  const bool watched = GetParam();
  SetCash(1000);
  ModificationUpgrade* nitro = AddUpgrade(UpgradeClass::NOS, 400, /*byAd=*/true);
  LoadAd();
  nitro->OnClick();
  Step();
  Network().EndShownAd(watched);
  Step(5);
  EXPECT_EQ(Shown()->HasNitro(), watched);
  EXPECT_EQ(W().Store().HasKey("Car_1Nitro"), watched);
  EXPECT_EQ(Cash(), 1000);
}
INSTANTIATE_TEST_SUITE_P(WatchedOrClosed, AdUpgrade, ::testing::Bool());

// Car_1 is full at level 5 while Car_2 has nothing stored, so the same button must become buyable
// after the switch. Its press then raises Car_2 to level 1 and takes 400 from 1000, checked
// without another frame.
TEST_F(ShopButtons, UpgradesFollowTheCarTheShowroomShows) {
  SetCash(1000);
  W().Store().SetInt("Car_1SpeedLevel", 5);
  ModificationUpgrade* speed = AddUpgrade(UpgradeClass::Speed, 400);
  Step();
  ASSERT_TRUE(speed->fullyUpgraded);
  showroom->ShowCar(1);
  Step();
  EXPECT_FALSE(speed->fullyUpgraded);
  speed->OnClick();
  EXPECT_EQ(W().Store().GetInt("Car_2SpeedLevel", 0), 1);
  EXPECT_EQ(Cash(), 600);
}

}  // namespace

namespace {

class ShopPrices : public Testing::ShopFixture {};

// Cash minus a negative price would raise the balance.
TEST_F(ShopPrices, AnUpgradePricedBelowZeroStepsWithoutPayingOut) {
  // With a price of -100 an unguarded subtraction would give 150, so the balance must still be 50
  // while the brake goes up a level.
  SetCash(50);
  ModificationUpgrade* brake = AddUpgrade(UpgradeClass::Brake, -100);
  Step();
  brake->OnClick();
  EXPECT_EQ(Cash(), 50);
  EXPECT_EQ(Shown()->BrakeLevel(), 1);
}

}  // namespace
