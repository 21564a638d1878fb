// ----- AUTO GENERATED CODE ----- //
#pragma once

// Holds the clip names as compile-time constants, so that a mistyped constant fails to compile
// instead of finding no entry at run time. GameAudioEditor::ClipsLibraryText produces this layout
// from the players' catalogues, so an edit made by hand is lost at the next generation; change the
// entry names in the catalogue instead. The class serves only as a scope for the constants.
class ClipsLibrary
{
public:
	static constexpr const char* NPC_Death = "NPC_Death";
	static constexpr const char* Car_Explosion = "Car_Explosion";
	static constexpr const char* Enter_Point = "Enter_Point";
	static constexpr const char* Back_Btn = "Back_Btn";
	static constexpr const char* Buy_Btn = "Buy_Btn";
	static constexpr const char* Claim_Cash_Btn = "Claim_Cash_Btn";
	static constexpr const char* Claim_Gold_Btn = "Claim_Gold_Btn";
	static constexpr const char* Menu_Selection = "Menu_Selection";
	// Each value equals its constant's name, which is the name of the catalogue entry. Changing
	// the spelling here alone would make a lookup by this value miss the entry.
	static constexpr const char* Insifficint_Funds = "Insifficint_Funds";
	static constexpr const char* Notification_Bell = "Notification_Bell";
	static constexpr const char* Pistol_Selection = "Pistol_Selection";
	static constexpr const char* Rifle_Selection = "Rifle_Selection";
	static constexpr const char* Bazooka_Selection = "Bazooka_Selection";
	static constexpr const char* Shutgun_Selection = "Shutgun_Selection";
	static constexpr const char* Melee_Selection = "Melee_Selection";
	static constexpr const char* Car_Repair_Btn = "Car_Repair_Btn";
	static constexpr const char* Foot_Step = "Foot_Step";
	static constexpr const char* Environment_Wind = "Environment_Wind";
	static constexpr const char* Barber_Shop_Ambiant = "Barber_Shop_Ambiant";
	static constexpr const char* Car_Customization_Ambiant = "Car_Customization_Ambiant";
	static constexpr const char* Car_Dealer_Ambiant = "Car_Dealer_Ambiant";
	static constexpr const char* Outfit_Store_Ambiant = "Outfit_Store_Ambiant";
	static constexpr const char* Main_Menu_Ambiant = "Main_Menu_Ambiant";
	static constexpr const char* Foot_Step_1 = "Foot_Step_1";
	static constexpr const char* Foot_Step_2 = "Foot_Step_2";
	static constexpr const char* Foot_Step_3 = "Foot_Step_3";
	static constexpr const char* Foot_Step_4 = "Foot_Step_4";
	static constexpr const char* Foot_Step_5 = "Foot_Step_5";
	static constexpr const char* Foot_Step_6 = "Foot_Step_6";
	static constexpr const char* Ui_Selector = "Ui_Selector";
	static constexpr const char* Healing_Effect = "Healing_Effect";
	static constexpr const char* Health_Kit_Collect = "Health_Kit_Collect";

	// With static members only, an object of this class would have no use, so none can be
	// constructed.
	ClipsLibrary() = delete;
};
