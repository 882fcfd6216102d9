// The connection of a dravo-hall or dravo-pellum seat to the table server, as the host's
// network core holds it: a thread receives every frame and hands it to the host's network
// thread (and so to the plug-in's game module); what the module sends goes out on the same
// link. Beside that, the link reads what passes with the clients' own message readers, so the
// seat knows whose turn it is, what was relayed and how the game ended. As the host makes the
// table's window as soon as it learns its seat, before it handles anything more, the frames
// after the seat wait until the seat says the window is up (a window made later would reset
// a board that already holds moves). With pictures, the frames after one that makes a
// pictured ply wait until the seat has taken that picture (picture_hold.h).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hallclient/Common/flavour.h"
#include "hosts/hall/kerrow25/sim/table_sim.h"
#include "hosts/table/core/vocabulary.h"
#include "hosts/table/transport/connection.h"
#include "tools/dravo-table/picture_hold.h"

namespace dravo_table {

struct LinkState {
  bool seated = false;   // the host told the client its seat
  bool playing = false;  // play runs (dravo-hall: the rules are settled)
  bool negotiating = false;
  bool dismissed = false;
  bool ended = false;    // a GAMEEND came (or the negotiation was dismissed)
  bool closed = false;   // the server ended the connection
  uint8_t endKind = 0, endParam = 0;
  int plies = 0;                          // moves of the game as they passed (both ways)
  std::vector<table::Move> moves;         // the same moves
  std::vector<table::Side> movers;
  std::string problem;                    // a message the clients' readers refused (the first)
  size_t refused = 0;                     // how many they refused
  std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
  size_t received = 0;
};

class Kerrow25Link {
 public:
  Kerrow25Link(table::ClientLink& link, kerrow25::sim::TableSim& sim, const hallclient::Flavour& flavour);
  ~Kerrow25Link();

  // The module's messages go out on the link from now on; frames that come go to it.
  void Start();
  void Stop();
  // Sent by the seat itself (the host's join).
  bool Send(const std::vector<uint8_t>& frame);
  // The game window is made: the frames held since the seat came go on to the host.
  void WindowUp();
  // The plies to picture (set before Start), and the seat's word that it has looked at `ply`.
  void HoldAtPlies(std::function<bool(size_t ply)> pictured);
  void Looked(size_t ply);
  LinkState State() const;

 private:
  void Receive();
  void WaitForWindow();
  void WaitForPictures();
  void Observe(const std::vector<uint8_t>& frame, bool sent);
  bool ObserveGame(const std::vector<uint8_t>& frame, bool sent);

  table::ClientLink& m_Link;
  kerrow25::sim::TableSim& m_Sim;
  const hallclient::Flavour& m_Flavour;
  mutable std::mutex m_Mutex;
  std::condition_variable m_WindowChanged;
  bool m_WindowUp = false;
  std::unique_ptr<PictureHold> m_Hold;  // with pictures
  LinkState m_State;
  std::atomic<bool> m_Stop{false};
  std::thread m_Thread;
};

}  // namespace dravo_table
