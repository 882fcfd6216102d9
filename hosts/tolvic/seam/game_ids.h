// The numbers of the table's game traffic: events the server sends the client
// (IGameClient::OnGameEvent), plain site commands the client sends (IGameSite::SendCmd) and
// scrambled link commands (CGameLinkSender::Send). Payloads: game_records.h.
#pragma once

namespace tolvic {

enum GameEvent : int {
  kEventRemoteMove = 1,          // RemoteMove, then uint32 ms the mover used (9 bytes)
  kEventDrawOffered = 2,         // uint8 seat of the offerer
  kEventDrawAnswer = 3,          // uint8 agree, uint8 seat
  kEventResigned = 4,            // uint8 seat
  kEventPerpetualCheckLoss = 5,  // uint8 seat
  kEventRepetitionDraw = 6,      // none
  kEventTimeoutLoss = 7,         // uint8 seat
  kEventDataError = 10,          // uint8 (not read), uint8 seat
  kEventRuleProposal = 11,       // RuleProposal, exactly 24 bytes
  kEventRulesRefused = 12,       // none
  kEventRulesSet = 13,           // RuleProposal, at least 24 bytes
  kEventTimeLimits = 14,         // TimeLimits, exactly 16 bytes
  kEventExitRule = 16,           // uint32, exactly 4 bytes
  kEventUndoRequested = 17,      // uint8 seat of the requester
  kEventUndoAnswer = 18,         // uint8 agree, uint8 seat
  kEventTimeoutCheck = 19,       // none used
  kEventMoveLimitDraw = 20,      // uint8 which limit
  kEventIgnored = 21,            // any
  kEventMate = 23,               // uint8 seat of the mated player
  kEventRulesOpen = 24,          // none
  kEventLimitReached = 25,       // uint32 which limit
  kEventRulesLocked = 26,        // none
  kEventTableSettings = 27,      // TableSettings (28 bytes)
};

enum SiteCmd : int {
  kSiteDrawOffer = 2,        // none
  kSiteDrawAnswer = 3,       // uint8: 1 agree, 0 refuse
  kSiteResign = 4,           // none
  kSiteRepetitionDraw = 6,   // none
  kSiteTimeUp = 7,           // none
  kSiteRulesRefused = 12,    // none
  kSiteRuleProposal = 13,    // RuleProposal (24)
  kSiteRefereeVerdict = 15,  // uint8: 0 red wins, 1 black wins, 2 draw
  kSiteUndoRequest = 17,     // none
  kSiteUndoAnswer = 18,      // uint8: 1 agree, 0 refuse
  kSiteMoveLimitDraw = 20,   // uint8: 1 total plies, 2 plies without capture
  kSiteIllegalMove = 22,     // none
  kSiteMated = 23,           // none
  kSiteRulesAccepted = 24,   // none
};

enum LinkCmd : int {
  kLinkReady = 11,      // none
  kLinkMove = 18,       // sub-type byte first: 1 move (10 bytes), 4 own king lost, 10 data error
  kLinkErrorText = 26,  // the text with its terminator
};

// Sub-types of link command 18 (its first byte).
enum LinkMoveKind : int {
  kLinkMoveReport = 1,
  kLinkKingLost = 4,
  kLinkDataError = 10,
};

}  // namespace tolvic
