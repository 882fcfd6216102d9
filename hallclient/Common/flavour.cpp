/*
 * Defines the constant tables that set the two builds apart and the lookups over them. Each
 * flavour holds a span over one of the message arrays; these have static storage, so the span and
 * the entry pointers handed out stay valid. One sub id can mean different messages in the two
 * builds, so a lookup has to go through the flavour in use.
 */
#include "hallclient/Common/flavour.h"

namespace hallclient {
namespace {

// The ids have gaps, 4 for example, so an entry's position says nothing about its sub id.
constexpr ServerMessageInfo kHallServerMessages[] = {
    {1, "DRAVO_MSG_GAMEBEGIN", 25},
    {2, "DRAVO_MSG_USER_PLAYCHESS", 18},
    {3, "DRAVO_MSG_GAMEEND", 14},
    {5, "DRAVO_MSG_USER_CHANGESEAT", 4},
    {6, "DRAVO_MSG_USER_NOT_CHANGESEAT", 4},
    {7, "DRAVO_MSG_USER_AGR_CHANGESEAT", 4},
    {8, "Dravo_S_HQ", 5},
    {9, "DRAVO_MSG_GAMEINFO", 39},
    {10, "DRAVO_MSG_GAMEDATA", 105},
    {64, "DRAVO_MSG_S_SETTIME_RED", 20},
    {65, "DRAVO_MSG_C_SETTIME_BLACK", 20},
    {68, "DRAVO_MSG_S_SETTIMEDISMISS", 4},
    {69, "DRAVO_MSG_S_GAMEBEGINREAL", 21},
    {70, "DRAVO_MSG_GAMEEND20", 114},
    {72, "Dravo_S_LongTimeDoIt", 8},
};

// Shared names can differ in size: sub 1 is 17 bytes here and 25 in the hall table. Sub 8 is
// another message altogether.
constexpr ServerMessageInfo kPellumServerMessages[] = {
    {1, "DRAVO_MSG_GAMEBEGIN", 17},
    {2, "DRAVO_MSG_USER_PLAYCHESS", 9},
    {3, "DRAVO_MSG_GAMEEND", 14},
    {5, "DRAVO_MSG_USER_CHANGESEAT", 4},
    {6, "DRAVO_MSG_USER_NOT_CHANGESEAT", 4},
    {7, "DRAVO_MSG_USER_AGR_CHANGESEAT", 4},
    {8, "DRAVO_MSG_UNDO", 4},
    {9, "DRAVO_MSG_GAMEINFO", 33},
    {10, "DRAVO_MSG_GAMEDATA", 105},
    {11, "DRAVO_MSG_DELAYNAME", 74},
};

}  // namespace

const Flavour kHallFlavour = {
    .build = Build::Hall,
    .name = "hall",
    .redToMove = 0,
    .mainType = 20,
    .notify = NotifyKind::BlockingSend,
    .errors = ErrorChannel::HostError,
    .facingKeepsSide = true,
    .refillStepOnMove = false,
    .undoKeepsSideOnAsk = true,
    .timeNegotiation = true,
    .giveUpNeedsPlayer = true,
    .captureNeedsOpponent = true,
    .checkFromServer = true,
    .beginNotifies = false,
    .agreeAnswer = 1,
    .serverMessages = kHallServerMessages,
};

// The side byte is reversed between the builds: BlackToMove gives 1 - 1 = 0 here and 1 - 0 = 1 for
// hall.
const Flavour kPellumFlavour = {
    .build = Build::Pellum,
    .name = "pellum",
    .redToMove = 1,
    .mainType = 19,
    .notify = NotifyKind::Post,
    .errors = ErrorChannel::VRet,
    .facingKeepsSide = false,
    .refillStepOnMove = true,
    .undoKeepsSideOnAsk = false,
    .timeNegotiation = false,
    .giveUpNeedsPlayer = false,
    .captureNeedsOpponent = false,
    .checkFromServer = false,
    .beginNotifies = true,
    .agreeAnswer = 100,
    .serverMessages = kPellumServerMessages,
};

// Returns null for an id the build does not know: sub 11 finds an entry for pellum but none for
// hall.
const ServerMessageInfo* Flavour::FindServerMessage(uint8_t sub) const {
  for (const auto& info : serverMessages) {
    if (info.sub == sub) return &info;
  }
  return nullptr;
}

const Flavour& FlavourOf(Build build) {
  return build == Build::Hall ? kHallFlavour : kPellumFlavour;
}

}  // namespace hallclient
