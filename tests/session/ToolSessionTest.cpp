/*
 * Tests for the tool session: which backends the built-in registry offers, how the session opens
 * on the simulated bench and lists its tools, tracing of reports, tool locks shared through
 * differently named state files, and how an attached main window model judges firmware. Each test
 * builds a Headless environment with the right kind of time, fills SessionOptions and opens a
 * ToolSession from it. Most go through OpenSim, which picks the "sim" backend. Serials turns the
 * session's tool list into plain serials so gmock matchers can compare it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/Headless.h"
#include "session/ReportTracer.h"
#include "session/ToolSession.h"
#include "tests/workflows/ScriptedUi.h"

namespace otpix::session {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The bench setup that the parameterised cases read as two tools with serials A1 and B2; the
// EveryTool case expects both to be listed in this order.
constexpr const char* kBench = "UT540#A1:KSC420D;UT520#B2";

// Opens a session on the "sim" backend with the given setup. An empty serial pins no tool, and a
// null trace turns tracing off; the result carries either the session or the reason it was
// refused.
base::Result<std::unique_ptr<ToolSession>> OpenSim(Headless& headless, std::string setup,
                                                   std::string serial = {},
                                                   std::ostream* trace = nullptr) {
  SessionOptions options;
  options.backend = "sim";
  options.backendOptions.setup = std::move(setup);
  options.toolSerial = std::move(serial);
  options.trace = trace;
  return ToolSession::Open(options, headless.Injected());
}

// Collects the serial of each listed tool in the session's own order, so that ElementsAreArray
// checks the order as well as the members.
std::vector<std::string> Serials(ToolSession& session) {
  std::vector<std::string> serials;
  for (const ToolSummary& tool : session.Tools()) serials.push_back(tool.serial);
  return serials;
}

// Checks that the built-in registry finds the machine backend and "sim", and reports their time
// kinds. "serial" reports real time, yet opening it must fail with a reason that quotes the name.
TEST(BackendRegistry, OffersTheRealAndTheSimulatedToolsUnderTheirNames) {
  const BackendRegistry& builtin = BackendRegistry::Builtin();
  ASSERT_NE(builtin.Find(MachineBackendName()), nullptr);
  ASSERT_NE(builtin.Find("sim"), nullptr);
  EXPECT_EQ(builtin.TimeOf(MachineBackendName()), TimeKind::Real);
  EXPECT_EQ(builtin.TimeOf("sim"), TimeKind::Simulated);
  EXPECT_EQ(builtin.TimeOf("serial"), TimeKind::Real);

  Headless headless(TimeKind::Real);
  SessionOptions options;
  options.backend = "serial";
  const auto opened = ToolSession::Open(options, headless.Injected());
  EXPECT_FALSE(opened.Ok());
  EXPECT_THAT(opened.Reason(), HasSubstr("'serial'"));
}

// One case of opening the sim bench with an optional pinned serial. An empty error means the open
// must succeed and list exactly the listed serials.
struct PinCase {
  const char* name;
  std::string setup;
  std::string serial;
  std::vector<std::string> listed;  // the serials the session lists
  std::string error;                // a part of the refusal; empty: the session opens
};

// Prints only the case name, so failures read as EveryTool and not as a byte dump.
void PrintTo(const PinCase& c, std::ostream* out) {
  *out << c.name;
}

class ToolSessionOnSim : public ::testing::TestWithParam<PinCase> {};

TEST_P(ToolSessionOnSim, ListsOnlyThePinnedTool) {
  const PinCase& c = GetParam();
  // Simulated time matches the "sim" backend, as BackendRegistry reports it.
  Headless headless(TimeKind::Simulated);
  const auto opened = OpenSim(headless, c.setup, c.serial);
  if (!c.error.empty()) {
    EXPECT_FALSE(opened.Ok());
    EXPECT_THAT(opened.Reason(), HasSubstr(c.error));
    return;
  }
  ASSERT_TRUE(opened.Ok()) << opened.Reason();
  const auto& session = opened.Value();
  EXPECT_EQ(session->ToolCount(), c.listed.size());
  EXPECT_THAT(Serials(*session), ElementsAreArray(c.listed));
}

// AbsentTool shows that pinning an unknown serial still opens the session but lists no tool, while
// a bad setup refuses the open with a reason naming the bad part.
INSTANTIATE_TEST_SUITE_P(Session, ToolSessionOnSim,
                         ::testing::Values(PinCase{"EveryTool", kBench, "", {"A1", "B2"}, ""},
                                           PinCase{"PinnedTool", kBench, "B2", {"B2"}, ""},
                                           PinCase{"AbsentTool", kBench, "C3", {}, ""},
                                           PinCase{"BadSetup", "UT999", "", {}, "UT999"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToolSession, TracesEveryReportExchanged) {
  // TraceLine is expected to give a direction mark and hex bytes. In both cases the trailing zero
  // bytes after the fourth byte or after the last non-zero byte are dropped.
  EXPECT_EQ(TraceLine(true, std::vector<std::uint8_t>{0x01, 0x2A, 0, 0, 0, 0}), "> 01 2A 00 00");
  EXPECT_EQ(TraceLine(false, std::vector<std::uint8_t>{0xAB, 0, 0, 0, 5, 0, 0}),
            "< AB 00 00 00 05");

  Headless headless(TimeKind::Simulated);
  std::ostringstream trace;
  // Pins A1 and traces into a string; the first traced line must be an outgoing report and some
  // later line an incoming one.
  const auto opened = OpenSim(headless, kBench, "A1", &trace);
  ASSERT_TRUE(opened.Ok()) << opened.Reason();
  const auto& session = opened.Value();
  ASSERT_EQ(session->Tools().at(0).status, "ready");
  EXPECT_THAT(trace.str(), HasSubstr("\n< "));
  EXPECT_EQ(trace.str().substr(0, 2), "> ");
}

// Two sessions open the same state file, one through a symbolic link. The second must be refused
// the lock on tool A1, which shows that locks follow the file and not the name given.
TEST(ToolSession, ProgramsNamingOneStateFileDifferentlyShareItsToolLocks) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "otpix-session-state-names";
  // Clears anything left by an earlier run before the file and the link are made.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path state = folder / "bench.json";
  // A minimal state file with no chips, so the sim backend can load it.
  std::ofstream(state) << R"({"format": "otpix-sim-state", "version": 1, "chips": []})";
  std::error_code noLinks;
  std::filesystem::create_symlink(state, folder / "link.json", noLinks);
  // Some systems or accounts cannot make symbolic links, so the test skips rather than fails
  // there.
  if (noLinks) GTEST_SKIP() << "no symbolic link can be made here: " << noLinks.message();

  Headless first(TimeKind::Simulated);
  Headless second(TimeKind::Simulated);
  SessionOptions options;
  options.backend = "sim";
  options.backendOptions = {"UT540#A1:KSC420D", state};
  const auto holding = ToolSession::Open(options, first.Injected());
  ASSERT_TRUE(holding.Ok()) << holding.Reason();
  const auto& holder = holding.Value();
  // The first session holds the locks, so it has no refusals to report.
  EXPECT_THAT(holder->TakeLockRefusals(), ::testing::IsEmpty());
  // Only the state file's name changes; the setup stays the same for the second session.
  options.backendOptions.stateFile = folder / "link.json";
  const auto opened = ToolSession::Open(options, second.Injected());
  ASSERT_TRUE(opened.Ok()) << opened.Reason();
  const auto& other = opened.Value();
  EXPECT_THAT(
      other->TakeLockRefusals(),
      ElementsAreArray({"Configuration tool 'A1' is not used: another program is using it"}));
  // Runs only when every assertion above passed; a failed ASSERT leaves the folder, and the next
  // run clears it at the start.
  std::filesystem::remove_all(folder);
}

// A backend that opens the simulated bench but, like real tools without the firmware-update
// program, has no built-in minimum versions.
class WithoutMinimums final : public Backend {
 public:
  explicit WithoutMinimums(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}
  toollink::HidController& Controller() override { return inner_->Controller(); }
  workflows::ProgramStarter& Starter() override { return inner_->Starter(); }
  // The only behaviour that differs from the wrapped backend; everything else is forwarded to
  // inner_.
  bool BuiltInFirmwareMinimums() const override { return false; }
  base::Status SaveState() override { return inner_->SaveState(); }

 private:
  std::unique_ptr<Backend> inner_;
};

TEST(ToolSession, AnAttachedModelHearsOfTheToolsAndJudgesTheirFirmwareAsTheBackendSays) {
  // A copy of the built-in registry, so registering "bench" leaves the shared built-in one
  // unchanged.
  BackendRegistry registry = BackendRegistry::Builtin();
  // The "bench" factory opens the built-in sim backend with the same options, clock and
  // dispatcher, then wraps it so it reports no built-in firmware minimums.
  registry.Register({"bench", TimeKind::Simulated,
                     [](const BackendOptions& options, base::Clock& clock,
                        base::Dispatcher& dispatcher) -> base::Result<std::unique_ptr<Backend>> {
                       auto inner =
                           BackendRegistry::Builtin().Find("sim")->open(options, clock, dispatcher);
                       // A failed sim open is passed on as this factory's error.
                       if (!inner) return inner.Error();
                       return std::unique_ptr<Backend>(
                           std::make_unique<WithoutMinimums>(std::move(inner).Value()));
                     }});
  // The same model check runs on both backends. Only "sim" keeps its built-in minimums, so only it
  // judges the firmware as valid.
  for (const std::string backend : {"sim", "bench"}) {
    SCOPED_TRACE(backend);
    Headless headless(TimeKind::Simulated);
    SessionOptions options;
    options.backend = backend;
    options.backendOptions.setup = "UT540";
    const auto opened = ToolSession::Open(options, headless.Injected(), registry);
    ASSERT_TRUE(opened.Ok()) << opened.Reason();
    const auto& session = opened.Value();
    workflows::testing::ScriptedUi ui;
    const workflows::WorkflowContext context = session->Context(ui);
    // An environment whose machine ini lists no software, so no firmware updater program is found.
    const base::FixedEnvironment noUpdater(
        {.dataFolder = {},
         .executable = {},
         .machineIni = std::filesystem::path(OTPIX_TEST_DATA_DIR) / "no-software.ini"});
    workflows::MainWindowModel model({context.ui, context.tool, context.components, context.clock,
                                      context.starter, context.timer, noUpdater});
    session->Attach(model);
    // Simulates a device change, which makes the model look at the tools and check their firmware.
    model.KelvraDevList1DeviceChange();
    // With "sim" the chip choice is enabled and valid firmware is logged. With "bench" the check
    // fails, and chip choice stays disabled.
    const bool judged = backend == "sim";
    EXPECT_EQ(ui.enabled[workflows::UiAction::ChipChoice], judged);
    EXPECT_THAT(ui.Lines(), Contains(judged ? "I:Valid firmware version detected: V02.00"
                                            : "E:Error checking USB Dongle firmware version!"));
    // Detached while model is still alive; model is declared after session, so it is destroyed
    // first when the iteration ends.
    session->Detach();
  }
}

}  // namespace
}  // namespace otpix::session
