// What the request senders hand to the hall.
#include <gtest/gtest.h>

#include "kv2/client/game_messages.h"
#include "kv2/client/game_msg_senders.h"
#include "kv2/client/testing/game_services_stub.h"

namespace {

using kv2::testing::GameServicesStub;
using kv2::testing::SentGameMessage;

TEST(GameMsgSenders, PayloadOfEachRequest) {
  GameServicesStub services;
  SendGameType(&services, GAME_TYPE_NORMAL);
  SendRepentRequest(&services);
  SendRepentAnswer(&services, true);
  SendRepentAnswer(&services, false);
  SendDrawRequest(&services);
  SendDrawAnswer(&services, true);
  SendDrawAnswer(&services, false);
  SendResign(&services);
  // The order of the list matters as well as the bytes. A repent answer is the flag byte followed
  // by four zero bytes for the count of 0, so it is five bytes long; a draw answer is the flag
  // byte alone.
  const std::vector<SentGameMessage> expected = {
      {303, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {310, {}},
      {312, {1, 0, 0, 0, 0}},
      {312, {0, 0, 0, 0, 0}},
      {315, {}},
      {317, {1}},
      {317, {0}},
      {319, {}},
  };
  EXPECT_EQ(services.sent, expected);
}

TEST(GameMsgSenders, NothingWithoutServices) {
  // Must simply return: there is no hall to send to.
  SendGameType(nullptr, GAME_TYPE_QUICK);
  // There is no result to check here: the test passes by getting through the calls without
  // dereferencing the null pointer.
  SendRepentRequest(nullptr);
  SendRepentAnswer(nullptr, true);
  SendDrawRequest(nullptr);
  SendDrawAnswer(nullptr, true);
  SendResign(nullptr);
}

}  // namespace
