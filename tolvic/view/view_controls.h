// The control ids of the table view's template (102) and the view's timers.
#pragma once

namespace tolvic {

constexpr unsigned kViewTemplateId = 102;

enum ViewControl : int {
  kBoardControl = 1057,
  kOwnNameLabel = 1028,
  kOpponentNameLabel = 1027,
  kGameTimeLabel = 1087,
  kStepTimeLabel = 1088,
  kByoyomiLabel = 1089,
  kFourthRuleLabel = 1139,
  kScoreLabel = 1097,
  kPliesLabel = 1098,
  kCounterLabel = 1110,
  kSidesLabel = 1136,
  kRefereeButton = 1037,
  kDrawButton = 1017,
  kStartButton = 1003,
  kSaveButton = 1023,
  kLoadButton = 1020,
  kResignButton = 1018,
  kUndoButton = 1065,
  kRulesButton = 1071,
  kPlaybackButton = 1095,
  kSnapshotButton = 1115,
};

// The ten labels in the order the view keeps them.
constexpr int kViewLabels[10] = {kOwnNameLabel, kOpponentNameLabel, kGameTimeLabel,
                                 kStepTimeLabel, kByoyomiLabel,      kFourthRuleLabel,
                                 kScoreLabel,    kPliesLabel,        kCounterLabel,
                                 kSidesLabel};

constexpr unsigned kClockTimer = 2;
constexpr unsigned kCountdownTimer = 3;

}  // namespace tolvic
