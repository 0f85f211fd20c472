/*
 * Opens the program's full main window on a simulated bench for widget tests. It works inside a
 * scratch folder that the data, runtime and machine-settings environment variables point into. A
 * "sim" backend is registered that records programs the window would start and keeps a pointer to
 * the bench. Helpers read the message log as lines prefixed "E " or "I ", read the first tool's
 * simulated state, and drive the window by chip choice, named buttons and actions, and typing into
 * the fuse box. Settle moves the manual clock 300 ms between two event passes. The destructor
 * closes the program before deleting the folder.
 */
#include "tests/app/WindowRig.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <atomic>

#include "app/FuseStringEdit.h"
#include "app/MessageListView.h"
#include "session/Backend.h"
#include "sim/SimBench.h"
#include "tests/app/SelectionClicks.h"

namespace otpix::app::testing {
namespace {

// The process id keeps concurrent test processes apart, and the counter separates rigs within one
// process.
std::filesystem::path ScratchFolder() {
  static std::atomic<int> counter{0};
  return std::filesystem::temp_directory_path() /
         ("otpix-window-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// Notes the programs the window starts instead of starting them.
class NotingProgramStarter final : public workflows::ProgramStarter {
 public:
  // Holds a reference to the rig's started_, which must outlive this starter.
  explicit NotingProgramStarter(std::vector<std::string>& started) : started_(started) {}
  // The arguments are ignored and every start reports success.
  bool StartProgram(const std::string& program, const std::vector<std::string>&) override {
    started_.push_back(program);
    return true;
  }

 private:
  std::vector<std::string>& started_;
};

// The simulated bench of the "sim" backend, kept where the test can look at the tools.
class InspectableBench final : public session::Backend {
 public:
  InspectableBench(std::unique_ptr<sim::SimBench> bench, std::vector<std::string>& started,
                   bool builtInFirmwareMinimums)
      : bench_(std::move(bench)),
        starter_(started),
        builtInFirmwareMinimums_(builtInFirmwareMinimums) {}
  toollink::HidController& Controller() override { return bench_->Controller(); }
  workflows::ProgramStarter& Starter() override { return starter_; }
  bool BuiltInFirmwareMinimums() const override { return builtInFirmwareMinimums_; }
  base::Status SaveState() override { return bench_->SaveState(); }

 private:
  std::unique_ptr<sim::SimBench> bench_;
  NotingProgramStarter starter_;
  bool builtInFirmwareMinimums_;
};

}  // namespace

WindowRig::WindowRig(const std::string& setup,
                     const std::function<void(const std::filesystem::path&)>& beforeOpen,
                     bool builtInFirmwareMinimums)
    : folder_(ScratchFolder()) {
  std::filesystem::create_directories(folder_ / "data");
  std::filesystem::create_directories(folder_ / "run");
  // Set before WindowProgram::Open, so anything the program reads from these paths lands in the
  // scratch folder.
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((folder_ / "data").string()));
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((folder_ / "run").string()));
  // No machine settings: no firmware-update program, no update address.
  qputenv("KELVRA_SOFTWARE_INI", QByteArray::fromStdString((folder_ / "software.ini").string()));
  registry_.Register(
      {"sim", session::TimeKind::Simulated,
       [this, builtInFirmwareMinimums](
           const session::BackendOptions& options, base::Clock& time,
           base::Dispatcher& dispatcher) -> base::Result<std::unique_ptr<session::Backend>> {
         std::string error;
         auto bench = sim::SimBench::Create(options.setup, time, dispatcher, {}, error);
         if (!bench) return base::Failure{error};
         // Raw pointer to the bench owned by the backend inside program_. It stays null until the
         // backend is created, and Tool() relies on it.
         bench_ = bench.get();
         return std::unique_ptr<session::Backend>(std::make_unique<InspectableBench>(
             std::move(bench), started_, builtInFirmwareMinimums));
       }});
  // Lets a test place files in the run folder before the window opens.
  if (beforeOpen) beforeOpen(folder_ / "run");
  WindowArguments arguments;
  arguments.simulate = setup;
  base::Result<std::unique_ptr<WindowProgram>> opened =
      WindowProgram::Open(arguments, clock, dialogs, registry_);
  // qFatal ends the whole test run, since no test can go on without the window.
  if (!opened) qFatal("the window did not open: %s", opened.Reason().c_str());
  program_ = std::move(opened).Value();
  Window().show();
  QCoreApplication::processEvents();  // the first activation
}

// The program goes first so nothing still uses the folder. The error_code overload keeps a failed
// removal from throwing in a destructor.
WindowRig::~WindowRig() {
  program_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> WindowRig::Lines() const {
  std::vector<std::string> lines;
  const workflows::MessageLog& log = program_->Window().Messages().Log();
  for (std::size_t k = 0; k < log.Lines().size(); ++k) {
    const bool error = log.Lines()[k].kind == workflows::MessageKind::Error;
    lines.push_back((error ? "E " : "I ") + log.CopyText(static_cast<int>(k)));
  }
  return lines;
}

bool WindowRig::HasLine(const std::string& line) const {
  const auto lines = Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const sim::ToolState& WindowRig::Tool() const {
  return bench_->Device(0)->Tool()->State();
}

void WindowRig::Choose(const QString& chip) {
  ClickChipButton(Window().Selection(), chip);
  Settle();
}

void WindowRig::Click(const char* button) {
  auto* found = Window().findChild<QPushButton*>(button);
  if (!found) qFatal("no button %s", button);
  QTest::mouseClick(found, Qt::LeftButton);
}

void WindowRig::Trigger(const char* action) {
  auto* found = Window().findChild<QAction*>(action);
  if (!found) qFatal("no menu entry %s", action);
  found->trigger();
}

void WindowRig::Type(const QString& text) {
  FuseStringEdit& box = Window().FuseBox();
  box.setFocus();
  // Selecting all makes the typed text replace what the box already holds.
  box.selectAll();
  QTest::keyClicks(&box, text);
}

void WindowRig::Settle() {
  QCoreApplication::processEvents();
  // Advancing the manual clock lets work scheduled on it become due. The event pass before it
  // delivers pending events, and the pass after it delivers what that work posted.
  clock.Advance(std::chrono::milliseconds(300));
  QCoreApplication::processEvents();
}

}  // namespace otpix::app::testing
