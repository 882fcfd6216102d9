// Template and control ids of the tolvic dialogs.
#pragma once

namespace tolvic::dialog_ids {

// Templates.
constexpr unsigned kResultDlg = 416;
constexpr unsigned kSettingsDlg = 170;
constexpr unsigned kRequestDlg = 439;
// Both modes of the rule dialog, editable and answer, use this one template.
constexpr unsigned kRuleDlg = 298;
constexpr unsigned kRefereeDlg = 168;
constexpr unsigned kSaveRecordDlg = 328;

// Result dialog.
constexpr int kResultLine = 1105;
constexpr int kResultName1 = 1106;
constexpr int kResultName2 = 1107;
constexpr int kResultNote = 1141;

// Settings dialog.
constexpr int kSettingSound = 1039;
constexpr int kSettingNewBoard = 1140;
// Same number as kResultNote. An id has to be unique only within its own dialog, so compare a new
// one with the controls of that template.
constexpr int kSettingFlash = 1141;
constexpr int kSettingAnimate = 1142;
constexpr int kSaveAlwaysAsk = 1075;
// Checked for a stored save option of 1; kSaveNever stores 2. The save dialog's radios write the
// same values.
constexpr int kSaveAlways = 1076;
constexpr int kSaveNever = 1077;

// Request dialog.
constexpr int kRequestAgree = 1116;
constexpr int kRequestRefuse = 1117;
constexpr int kRequestText = 1118;

// Rule dialog.
constexpr int kGameHours = 1007;
constexpr int kGameMinutes = 1008;
constexpr int kGameSeconds = 1009;
constexpr int kStepMinutes = 1011;
constexpr int kStepSeconds = 1012;
constexpr int kByoyomi = 1086;
constexpr int kIAmRed = 1101;
constexpr int kIAmBlack = 1134;
constexpr int kSwapEveryGame = 1102;
constexpr int kKeepSides = 1103;
constexpr int kExplainGame = 1129;
constexpr int kExplainStep = 1130;
constexpr int kExplainByoyomi = 1131;
constexpr int kRuleWarning = 1072;
// Not IDOK, which is what Enter sends when a dialog has no default button, so Enter does not
// confirm the rules.
constexpr int kRuleOk = 1104;
// The rule dialog's captions, units and group frames (statics without a function of their own).
constexpr int kRuleGameCaption = 1190;
constexpr int kRuleStepCaption = 1191;
constexpr int kRuleByoyomiCaption = 1192;
constexpr int kRuleHoursUnit = 1193;
constexpr int kRuleMinutesUnit = 1194;
constexpr int kRuleSecondsUnit = 1195;
constexpr int kRuleStepMinutesUnit = 1196;
constexpr int kRuleStepSecondsUnit = 1197;
constexpr int kRuleByoyomiUnit = 1198;
constexpr int kSidesFrame = 1180;
constexpr int kSwapFrame = 1181;

// Referee dialog.
constexpr int kRedWins = 1038;
// Shares 1039 with kSettingSound, which sits in another dialog.
constexpr int kBlackWins = 1039;
constexpr int kDrawn = 1040;

// Save dialog.
constexpr int kSaveQuestion = 1135;
constexpr int kSaveOptionAsk = 1081;
constexpr int kSaveOptionAuto = 1082;
constexpr int kSaveOptionNever = 1083;
// Equal to the standard IDABORT; the other two buttons of the save dialog are IDOK (1) and
// IDCANCEL (2).
constexpr int kSaveApply = 3;

}  // namespace tolvic::dialog_ids
