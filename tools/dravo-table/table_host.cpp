/*
 * Runs the table server inside the tool and lets the run reach into it from other threads. Impl
 * wires clock, core, protocol end, judge and server together; Start makes the table and puts a
 * queue or TCP transport in front, with the soak injector between when a soak seed is set. Robots
 * are seated, and watchers and results looked up, through OnServerThread, which keeps that work
 * from running beside the core's own. Start has to come before all of these.
 */
#include "tools/dravo-table/table_host.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <iostream>
#include <thread>

#include "hosts/table/table_server.h"
#include "hosts/table/transport/queue_transport.h"
#include "hosts/table/transport/tcp_client.h"
#include "hosts/table/transport/tcp_server.h"
#include "tools/dravo-table/kv2_legal_moves.h"
#include "tools/dravo-table/soak_injector.h"
#include "tools/dravo-table/protocol_ends.h"

namespace dravo_table {

// Members are destroyed in reverse order of declaration: the transports go before the injector and
// server they call, and the clocks and the robots' move sources outlive the core that uses them.
struct TableHost::Impl {
  explicit Impl(const HostSettings& s)
      : settings(s),
        clock(s.steadyClock ? static_cast<table::ClockSource&>(steady) : fixed),
        core(clock, [this](std::string_view line) { Log(line); }),
        end(MakeEnd(s.client)),
        judge(MakeJudge(s.client)),
        server(core, *end, [this](std::string_view line) { Log(line); }) {
    core.SetJudge(judge.get());
    if (!settings.logFile.empty()) file.open(settings.logFile, std::ios::app);
    if (settings.soakSeed)
      soak = std::make_unique<SoakInjector>(server, *settings.soakSeed, [this](std::string_view line) { Log(line); });
  }

  // Lines come from several threads, the rogue's among them, hence the lock. onLog runs while it
  // is held, so that callback must not log or ask for LogTail. Each line is flushed because
  // RunSoak counts lines in the file while the host still has it open.
  void Log(std::string_view line) {
    std::lock_guard lock(logLock);
    if (settings.echoLog) std::cerr << "dravo-table server: " << line << std::endl;
    if (file.is_open()) file << line << '\n' << std::flush;
    if (settings.onLog) settings.onLog(line);
    tail.emplace_back(line);
    if (tail.size() > 40) tail.pop_front();
  }

  // The log first: the server's sessions still log while they are destroyed.
  HostSettings settings;
  mutable std::mutex logLock;
  std::ofstream file;
  std::deque<std::string> tail;
  std::vector<std::unique_ptr<table::MoveSource>> sources;  // the robots' moves
  table::SteadyClockSource steady;
  table::FixedThinkClockSource fixed{kHeadlessThinkMs};
  table::ClockSource& clock;
  table::TableCore core;
  std::unique_ptr<table::ProtocolEnd> end;
  std::unique_ptr<table::GameJudge> judge;
  table::TableServer server;
  std::unique_ptr<SoakInjector> soak;
  std::unique_ptr<table::QueueTransport> queue;
  std::unique_ptr<table::TcpServer> tcp;
  std::mutex coreLock;  // the queue transport: the core runs under it, on whichever thread
};

TableHost::TableHost(HostSettings settings) : m_Impl(std::make_unique<Impl>(settings)) {}

TableHost::~TableHost() { Stop(); }

bool TableHost::Start(std::string* error) {
  Impl& m = *m_Impl;
  auto log = [&m](std::string_view line) { m.Log(line); };
  m.core.EnsureTable(kTable, TableOptionsFor(m.settings.client));
  // In a soak a frame comes in by transport, injector, server and goes out by server, injector,
  // transport; SetSender and SetTransport make the way out.
  table::ConnectionSink& sink = m.soak ? static_cast<table::ConnectionSink&>(*m.soak) : m.server;
  if (m.soak) m.server.SetSender(*m.soak);
  if (m.settings.transport == TransportKind::Queue) {
    m.queue = std::make_unique<table::QueueTransport>(sink, table::QueueLimits{256, m.end->MaxFrame()}, log);
    if (m.soak) m.soak->SetTransport(*m.queue);
    else m.server.SetSender(*m.queue);
    return true;
  }
  table::TcpOptions options;
  options.port = m.settings.port;
  options.maxFrame = m.end->MaxFrame();
  options.tick = std::chrono::milliseconds(m.settings.steadyClock ? 50 : 10);
  m.tcp = std::make_unique<table::TcpServer>(sink, options, log);
  if (m.soak) m.soak->SetTransport(*m.tcp);
  else m.server.SetSender(*m.tcp);
  // Started last, when the way out is set, so the first client can be answered.
  return m.tcp->Start(error);
}

// Stops TCP alone and keeps Impl, so the log tail and soak counts can still be read. The
// destructor calls it again.
void TableHost::Stop() {
  if (m_Impl->tcp) m_Impl->tcp->Stop();
}

std::uint16_t TableHost::Port() const { return m_Impl->tcp ? m_Impl->tcp->Port() : 0; }

std::unique_ptr<table::ClientLink> TableHost::Connect(std::string* error) {
  if (m_Impl->queue) return m_Impl->queue->Connect();
  return table::TcpClientLink::Connect(Port(), m_Impl->end->MaxFrame(), error);
}

// With the queue, `work` runs on the caller's thread under coreLock, which Pump holds too, so a
// call from inside Pump or another `work` would deadlock. Over TCP it is posted and waited for up
// to five seconds. After that it may still run later, so it must hold its data by value or shared
// pointer, as Seat and LastResult do.
void TableHost::OnServerThread(const std::function<void()>& work) {
  Impl& m = *m_Impl;
  if (!m.tcp) {
    std::lock_guard lock(m.coreLock);
    work();
    return;
  }
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  m.tcp->Post([work, done] {
    work();
    done->set_value();
  });
  finished.wait_for(std::chrono::seconds(5));  // a stopped server never runs it
}

namespace {

table::RobotOptions RobotFor(table::Role role, table::MoveSource* moves) {
  table::RobotOptions options;
  const bool red = role == table::Role::Red;
  options.name = red ? "robot red" : "robot black";
  options.userId = red ? 2001 : 2002;
  options.moves = moves;
  return options;
}

}  // namespace

void TableHost::Seat(const table::RobotOptions& options, table::Role role) {
  Impl& m = *m_Impl;
  OnServerThread([&m, options, role] {
    const table::ParticipantId robot = m.core.AddRobot(options);
    m.core.Join(robot, kTable, role);
    m.core.Ready(robot);
  });
}

void TableHost::AddRobot(table::Role role, const GameScript& game, EndMode end, int paceTicks) {
  // The robot gets a raw pointer to the source, which stays valid as `sources` grows: only the
  // unique_ptrs move.
  m_Impl->sources.push_back(std::make_unique<table::ScriptedMoveSource>(game.moves));
  table::RobotOptions options = RobotFor(role, m_Impl->sources.back().get());
  // It agrees to a draw only when the run ends in one; the table's time rules always.
  options.answers = table::AnswerPolicy(1, end == EndMode::Draw ? 1000 : 0, 0, 1000);
  options.end = end == EndMode::Draw ? table::RobotOptions::WhenOutOfMoves::OfferDraw
                                     : table::RobotOptions::WhenOutOfMoves::Resign;
  options.paceTicks = paceTicks;
  Seat(options, role);
}

void TableHost::AddLiveRobot(table::Role role, std::uint32_t seed) {
  m_Impl->sources.push_back(std::make_unique<Kv2LegalMoveSource>(seed));
  table::RobotOptions options = RobotFor(role, m_Impl->sources.back().get());
  options.answers = table::AnswerPolicy(seed, 500, 500, 1000);
  options.end = table::RobotOptions::WhenOutOfMoves::Resign;
  options.paceTicks = 10;  // half a second on the live server's ticks: a person sees it come
  Seat(options, role);
}

// Asks about every 5 ms; false means that a stop was requested before a watcher was seen.
bool TableHost::WaitForWatcher(std::stop_token stop) {
  Impl& m = *m_Impl;
  while (!stop.stop_requested()) {
    auto seen = std::make_shared<std::atomic<bool>>(false);
    OnServerThread([&m, seen] {
      if (const table::TableState* t = m.core.FindTable(kTable)) *seen = !t->watchers.empty();
    });
    if (*seen) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// For the queue transport only; over TCP it returns at once.
void TableHost::Pump() {
  Impl& m = *m_Impl;
  if (!m.queue) return;
  std::lock_guard lock(m.coreLock);
  m.queue->Pump();
  m.queue->Tick();
}

// The result and its mutex are shared with the posted work, which may still write after the wait
// has run out, while the caller copies.
std::optional<table::GameResult> TableHost::LastResult() {
  auto result = std::make_shared<std::optional<table::GameResult>>();
  auto lock = std::make_shared<std::mutex>();
  Impl& m = *m_Impl;
  OnServerThread([&m, result, lock] {
    std::lock_guard guard(*lock);
    if (const table::TableState* t = m.core.FindTable(kTable)) *result = t->lastResult;
  });
  std::lock_guard guard(*lock);
  return *result;
}

void TableHost::Log(std::string_view line) { m_Impl->Log(line); }

SoakInjector* TableHost::Soak() { return m_Impl->soak.get(); }

std::vector<std::string> TableHost::LogTail() const {
  std::lock_guard lock(m_Impl->logLock);
  return {m_Impl->tail.begin(), m_Impl->tail.end()};
}

}  // namespace dravo_table
